// Every registered movie against the rows its table declares: each stop frame is a frame where
// the built movie halts, on each road through the page; the bar is wired on the bar frame; each
// label stands on its frame and each clip on the frames its row says; a resume clip is the one
// declared and reaches its R while the page waits at one of its stops (or jumps to a label the
// page has); each question of a quiz halts at its wait and, answered right or wrong, goes on to
// the next question's wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/choice/pagina_escucha.hpp"
#include "activities/choice/pagina_lapiz.hpp"
#include "activities/choice/pagina_vestir.hpp"
#include "activities/choice/preguntas_eleccion.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "activities/words/armado/armado.hpp"
#include "activities/words/armado/palabras_L6P4.hpp"
#include "activities/words/escritas/escritas.hpp"
#include "activities/words/escritas/paginas_escritas.hpp"
#include "activities/words/sopa/sopa.hpp"
#include "activities/words/sopa/sopa_L8P4.hpp"
#include "app/course.hpp"
#include "app/tests/pelicula_instalada.hpp"
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"
#include "games/juegos.hpp"
#include "games/tictactoe/tres_en_raya.hpp"
#include "pages/closing/cierres.hpp"
#include "pages/dialogue/dialogos.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/marcos_pagina.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "pages/presentation/presentaciones.hpp"
#include "pages/video/paginas_video.hpp"
#include "pages/video/preguntas_video.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/loader.hpp"
#include "runtime/report.hpp"
#include "runtime/runtime.hpp"
#include "runtime/stage.hpp"
#include "testsupport/temp_dir.hpp"

namespace {

using namespace curso;

// A clip a table places: its instance name and span, and for a resume clip its definition.
struct ClipDeclarado {
  std::string nombre;
  int desde, hasta;
  std::optional<ClipReanuda::Definicion> reanuda = {};
};

// One road through a page: the stops it halts on, in order, and at each the instance name of
// what the student clicks there to go on (none: the play button).
struct Camino {
  std::vector<int> paradas;
  std::vector<std::string> clics = {};
};

// A clip of the page that its row moves to a frame of its own on a frame of the page.
struct Pose {
  int marco;
  std::string clip;
  int pose;
};

// What one movie's table declares, read from that table.
struct Filas {
  std::string pelicula;
  std::vector<int> paradas = {};
  std::vector<ClipDeclarado> clips = {};
  std::vector<PlanPregunta> preguntas = {};
  int fin = 0;  // a quiz's end frame, after its last question
  std::size_t delBanco = 0;  // a quiz's questions in its bank
  bool solaSigue = false;  // nothing for the student to do: a clip of the page ends each stop
  // A page whose roads pass different stops; without: one road through `paradas`.
  std::vector<Camino> caminos = {};
  std::vector<std::pair<std::string, int>> etiquetas = {};
  std::vector<Pose> poses = {};  // each seen on its road, on its frame
  bool juego = false;  // page 7: at each stop its game hands back
  int barra = kMarcoDeBarra;  // where the bar is wired
};

// The longest any clip of a page takes to end a stop, in frames.
constexpr int kEsperaPorSiSola = 1000;

std::string idDe(int leccion, int pagina) {
  return "U2/L" + std::to_string(leccion) + "P" + std::to_string(pagina);
}

// ---- each engine's rows ----------------------------------------------------------------------

// A page that plays on by itself once each clip of its ends the stop it stands on.
Filas solaSigue(Filas f) {
  f.solaSigue = true;
  return f;
}

void presentacionesYCierres(std::vector<Filas>& t) {
  for (const Presentacion& p : presentaciones())
    t.push_back(solaSigue({idDe(p.leccion, 1), {p.parada},
                           {{"presentacion", p.clipDesde, marcosDePagina(p.leccion, 1).exit, p.clip}}}));
  for (const Cierre& c : cierres())
    t.push_back(solaSigue({idDe(c.leccion, 8), {c.parada},
                           {{"cierre", c.clipDesde, marcosDePagina(c.leccion, 8).exit, c.clip}}}));
}

void dialogosDePagina2(std::vector<Filas>& t) {
  for (const Dialogo& d : dialogos()) {
    Filas f{idDe(d.leccion, 2), d.paradas};
    for (const SegmentoEnPagina& s : d.segmentos) f.clips.push_back({s.clase, s.desde, s.hasta, s.clip});
    t.push_back(solaSigue(f));
  }
}

void paginasDeEleccion(std::vector<Filas>& t) {
  Filas escucha{"U2/L1P3"};
  for (const TurnoEscucha& u : turnosEscucha()) {
    escucha.paradas.insert(escucha.paradas.end(), {u.escucha, u.respuesta});
    escucha.clips.push_back({u.habla, u.escucha - kAdelantoHabla, u.respuesta,
                             ClipReanuda::hablante(u.finHabla, u.hablante)});
    escucha.clips.push_back({u.hablante, u.escucha - kAdelantoHabla, u.respuesta});
  }
  t.push_back(escucha);
  Filas lapiz{"U2/L6P3"};
  for (const ItemLapiz& i : itemsLapiz()) lapiz.paradas.push_back(i.parada);
  t.push_back(lapiz);
  for (const DescripcionPreguntas& d : paginasPregunta()) t.push_back({idDe(d.leccion, d.pagina), d.paradas});
  // The dress-up page: the choice, then the man's or the woman's road, each through its own
  // screen's stop and its finish button.
  const MarcosVestir& m = marcosVestir();
  const auto boton = [](BotonVestir::Tipo tipo, const std::string& etiqueta) {
    for (const BotonVestir& b : botonesVestir())
      if (b.tipo == tipo && b.etiqueta == etiqueta) return b.clase;
    throw std::out_of_range("no button to " + etiqueta);
  };
  Filas vestir{"U2/L3P3"};
  for (const CaminoVestir& c : {m.hombre, m.mujer}) {
    const std::string quien = c.quien;
    vestir.caminos.push_back({{m.eleccion, c.pantalla, c.parada},
                              {boton(BotonVestir::Tipo::Eleccion, quien), "", boton(BotonVestir::Tipo::Fin, quien + "fin")}});
    vestir.etiquetas.insert(vestir.etiquetas.end(), {{quien, c.pantalla}, {quien + "fin", c.finDesde}});
  }
  vestir.etiquetas.push_back({"fin", m.fin});
  t.push_back(vestir);
}

void paginasDePalabras(std::vector<Filas>& t) {
  for (const DescripcionEscrita* d : {&escritaL4P4(), &escritaL5P4(), &escritaL7P6()}) {
    Filas f{idDe(d->leccion, d->pagina)};
    for (const ItemEscrito& i : d->items) f.paradas.push_back(i.parada);
    t.push_back(f);
  }
  Filas armado{idDe(armadoL6P4().leccion, armadoL6P4().pagina)};
  for (const PalabraArmado& p : armadoL6P4().palabras) armado.paradas.push_back(p.marco);
  t.push_back(armado);
  Filas sopa{idDe(sopaL8P4().leccion, sopaL8P4().pagina)};
  for (const PuzzleSopa& p : sopaL8P4().puzzles) sopa.paradas.push_back(p.marco);
  t.push_back(sopa);
}

void paginasDeArrastre(std::vector<Filas>& t) {
  for (const arrastre::DescripcionPagina* d : arrastre::paginasDeArrastre()) {
    Filas f{idDe(d->leccion, d->pagina), d->paradas};
    for (const arrastre::GrupoDePagina& g : d->grupos) f.paradas.push_back(g.grupo.marco);
    for (const arrastre::ClipDePagina& c : d->clips)
      if (!c.nombre.empty()) f.clips.push_back({c.nombre, c.desde, c.hasta});  // named ones: what steps address
    t.push_back(f);
  }
}

void paginasDeVideo(std::vector<Filas>& t) {
  for (const AnimacionDePagina5* a : {&animacionL6P5(), &animacionL7P5()})
    t.push_back(solaSigue(
        {idDe(a->leccion, 5), {a->parada}, {{"video1", 2, marcosDePagina(a->leccion, 5).save, a->clip}}}));
  for (const DescripcionPreguntas& d : preguntasVideo()) t.push_back({idDe(d.leccion, d.pagina), d.paradas});
}

// Page 7: the page waits while its game runs, on frame 2 or on its wait frames; the game hands
// back at each. Lesson 1's award clip shows match k's star from the award frame after match k,
// and all five on the bar frame.
void paginasDeJuego(std::vector<Filas>& t) {
  for (const PaginaJuego::Descripcion* d : curso::paginasDeJuego()) {
    Filas f{idDe(d->leccion, 7)};
    if (d->paraEnMarco2) f.paradas.push_back(2);
    f.paradas.insert(f.paradas.end(), d->esperas.begin(), d->esperas.end());
    f.etiquetas = d->etiquetas;
    f.juego = true;
    f.barra = d->barra;
    if (d == &tresenraya::paginaTresEnRaya()) {
      const std::vector<int> premios = tresenraya::marcosDePremio();
      for (std::size_t k = 0; k < premios.size(); ++k)
        f.poses.push_back({premios[k], "premio_estrella_mc", static_cast<int>(k) + 2});
      f.poses.push_back({d->barra, "premio_estrella_mc", 6});
    }
    t.push_back(f);
  }
}

void cuestionarios(std::vector<Filas>& t) {
  const DescripcionCuestionario* quizzes[] = {
      &descripcionEvaluacion1(), &descripcionEvaluacion2(), &descripcionEvaluacion3(),
      &descripcionEvaluacion4(), &descripcionEvaluacion5(), &descripcionEvaluacion6(),
      &descripcionEvaluacion7(), &descripcionEvaluacion8()};
  const auto filas = [](std::string ruta, const DescripcionCuestionario& d) {
    Filas f{std::move(ruta), {}, {}, d.preguntas, d.final};
    f.delBanco = d.banco.empty() ? d.opciones.size() : d.banco.size();
    return f;
  };
  for (const DescripcionCuestionario* d : quizzes) t.push_back(filas("U2/evaluacion" + std::to_string(d->numero), *d));
  t.push_back(filas("POSTTEST/first_evaluation_8", descripcionPosttest()));
}

// Every movie whose rows are read here; the video player's pages 5 (nothing of their own) are
// not among them.
const std::vector<Filas>& todas() {
  static const std::vector<Filas> t = [] {
    std::vector<Filas> t;
    presentacionesYCierres(t);
    dialogosDePagina2(t);
    paginasDeEleccion(t);
    paginasDePalabras(t);
    paginasDeArrastre(t);
    paginasDeVideo(t);
    paginasDeJuego(t);
    cuestionarios(t);
    return t;
  }();
  return t;
}

std::vector<std::string> peliculas() {
  std::vector<std::string> p;
  for (const Filas& f : todas()) p.push_back(f.pelicula);
  return p;
}

// ---- the check -------------------------------------------------------------------------------

// The movie as the course loads it, from the installed movie files, on a stage of its own.
class FilasDeLaPelicula : public test::PeliculaInstalada {
 protected:
  // A click at the middle of the object, as the student's pointer gives it.
  void clic(rt::DisplayObject& o) {
    const rt::Point c = o.stageBounds().centre();
    rt::Runtime& r = host_->runtime();
    r.pointerMove(c.x, c.y);
    r.pointerDown(c.x, c.y);
    r.pointerUp(c.x, c.y);
  }
  static const Filas& filas(const std::string& ruta) {
    for (const Filas& f : todas())
      if (f.pelicula == ruta) return f;
    throw std::out_of_range(ruta);
  }

  void recorre(rt::Clip& p, const Filas& f, const Camino& camino);
  void sigue(PaginaLeccion& p, const Filas& f, const Camino& camino, std::size_t k);
  void revisaClips(rt::Clip& p, const Filas& f);
  void revisaPreguntas(rt::Clip& p, const Filas& f);
};

// Played from its load along the road, the page halts on each of the road's stops, in order, and
// reaches its time report; the road's click, the game or the play button takes it on from each,
// unless nothing is for the student to do there, where the page must go on by itself. On the
// way the page bar is wired first on the bar frame, and each pose of the row is seen.
void FilasDeLaPelicula::recorre(rt::Clip& p, const Filas& f, const Camino& camino) {
  auto* pagina = dynamic_cast<PaginaLeccion*>(&p);
  ASSERT_NE(pagina, nullptr);
  const int save = pagina->marcos().save;
  std::vector<int> vistas;
  int barra = 0;
  std::vector<bool> posesVistas(f.poses.size());
  // The frame the page stands on, after each tick and after each move (a jump runs the script of
  // the frame it lands on at once).
  const auto mira = [&] {
    if (!barra)
      if (auto* b = p.tryGet<rt::DisplayObject>("pause_btn"); b && b->hasHandler(rt::EventType::Click))
        barra = p.currentFrame();
    for (std::size_t k = 0; k < f.poses.size(); ++k) {
      if (f.poses[k].marco != p.currentFrame()) continue;
      EXPECT_EQ(p.get<rt::Clip>(f.poses[k].clip).currentFrame(), f.poses[k].pose) << "on " << f.poses[k].marco;
      posesVistas[k] = true;
    }
  };
  for (int i = 0; i < 4 * p.totalFrames(); ++i) {
    tick();
    mira();
    if (p.currentFrame() >= save) break;
    if (p.isPlaying()) continue;
    if (vistas.empty() || vistas.back() != p.currentFrame()) vistas.push_back(p.currentFrame());
    if (f.solaSigue) {
      for (int j = 0; j < kEsperaPorSiSola && !p.isPlaying(); ++j) tick();
      EXPECT_TRUE(p.isPlaying()) << "nothing lets the page go on from " << p.currentFrame();
    }
    sigue(*pagina, f, camino, vistas.size() - 1);
    mira();
  }
  EXPECT_GE(p.currentFrame(), save) << "the time report is not reached";
  std::vector<int> declaradas = camino.paradas;
  if (f.caminos.empty()) std::sort(declaradas.begin(), declaradas.end());
  EXPECT_EQ(vistas, declaradas);
  EXPECT_EQ(barra, f.barra) << "the frame where the bar is wired";
  for (std::size_t k = 0; k < f.poses.size(); ++k) {
    EXPECT_TRUE(posesVistas[k]) << f.poses[k].clip << " on " << f.poses[k].marco << " is not passed";
  }
}

// What takes the page on from the road's k-th stop: a game hands back, to the label the page
// names for the next match if any; a road's click; the play button.
void FilasDeLaPelicula::sigue(PaginaLeccion& p, const Filas& f, const Camino& camino, std::size_t k) {
  if (f.juego) {
    auto& juego = dynamic_cast<PaginaJuego&>(p);
    if (juego.nextLabel().empty()) juego.devuelve();
    else juego.saltaA(juego.nextLabel());
  } else if (k < camino.clics.size() && !camino.clics[k].empty()) {
    clic(p.get<rt::DisplayObject>(camino.clics[k]));
  } else {
    p.play();
  }
}

void FilasDeLaPelicula::revisaClips(rt::Clip& p, const Filas& f) {
  for (const ClipDeclarado& c : f.clips) {
    SCOPED_TRACE(c.nombre + " on " + std::to_string(c.desde) + " to " + std::to_string(c.hasta));
    if (c.desde > 1) {
      p.gotoAndStop(c.desde - 1);
      EXPECT_EQ(p.tryGet<rt::DisplayObject>(c.nombre), nullptr) << "before its span";
    }
    if (c.hasta < p.totalFrames()) {
      p.gotoAndStop(c.hasta + 1);
      EXPECT_EQ(p.tryGet<rt::DisplayObject>(c.nombre), nullptr) << "after its span";
    }
    p.gotoAndStop(c.hasta);
    EXPECT_NE(p.tryGet<rt::DisplayObject>(c.nombre), nullptr) << "at its span's end";
    p.gotoAndStop(c.desde);
    auto* clip = p.tryGet<ClipReanuda>(c.nombre);
    if (c.reanuda) {
      ASSERT_NE(clip, nullptr) << "a resume clip at its span's start";
      EXPECT_EQ(clip->definicion().forma, c.reanuda->forma);
      EXPECT_EQ(clip->definicion().R, c.reanuda->R);
      EXPECT_EQ(clip->definicion().hablante, c.reanuda->hablante);
    }
    if (!clip) continue;
    const ClipReanuda::Definicion& d = clip->definicion();
    EXPECT_LE(d.R, clip->totalFrames());
    if (d.forma == ClipReanuda::Forma::Salto) {
      if (!d.etiqueta.empty()) {
        EXPECT_GT(p.frameOfLabel(d.etiqueta), c.hasta) << d.etiqueta;
      }
      continue;
    }
    // The clip shows frame s - desde + 1 when the page halts on s: its R must come later.
    bool espera = false;
    for (int s : f.paradas) espera = espera || (c.desde <= s && s <= c.hasta && s - c.desde + 1 < d.R);
    EXPECT_TRUE(espera) << "no stop of the page in its span before its R (" << d.R << ")";
  }
}

// A quiz has one row per question of its bank. From its set-up the quiz halts at the question's
// wait; from there a right answer (its frame after the wait) and a wrong one (after the jump)
// each lead to the next question's wait, the last question's to the end frame.
void FilasDeLaPelicula::revisaPreguntas(rt::Clip& p, const Filas& f) {
  const std::vector<PlanPregunta>& q = f.preguntas;
  EXPECT_EQ(q.size(), f.delBanco) << "one row per question of the bank";
  const auto llegaA = [&](int desde, int marco) {
    p.gotoAndPlay(desde);
    for (int i = 0; i < marco - desde + 2 && p.isPlaying() && p.currentFrame() != marco; ++i) tick();
    return p.currentFrame() == marco;
  };
  ASSERT_TRUE(llegaA(q.front().setup, q.front().espera));
  EXPECT_FALSE(p.isPlaying());
  for (std::size_t k = 0; k < q.size(); ++k) {
    SCOPED_TRACE("question " + std::to_string(k + 1));
    const bool ultima = k + 1 == q.size();
    const int siguiente = ultima ? f.fin : q[k + 1].espera;
    for (const int desde : {q[k].bien(), q[k].mal()}) {
      EXPECT_TRUE(llegaA(desde, siguiente)) << "from " << desde << " the quiz stands on " << p.currentFrame();
      if (!ultima) {
        EXPECT_FALSE(p.isPlaying()) << "from " << desde;
      }
    }
  }
}

// The bar frame is 2 but on a game page, whose row gives the frame where its game hands back,
// before its report; FilasDeLaPelicula checks that each built page wires its bar there.
TEST(MarcosDePagina, BarFrameIsTwoButWhereAGameHandsBack) {
  const auto barra = [](int leccion, int pagina) {
    if (pagina != 7) return kMarcoDeBarra;
    for (const PaginaJuego::Descripcion* d : curso::paginasDeJuego())
      if (d->leccion == leccion) return d->barra;
    ADD_FAILURE() << "no game page in lesson " << leccion;
    return 0;
  };
  const struct {
    int leccion, pagina, barra;
  } casos[] = {{1, 1, 2}, {3, 5, 2}, {8, 8, 2}, {1, 7, 182}, {2, 7, 38}, {3, 7, 3}, {8, 7, 3}};
  for (const auto& c : casos) EXPECT_EQ(barra(c.leccion, c.pagina), c.barra);
  for (int l = 1; l <= 8; ++l) EXPECT_GT(marcosDePagina(l, 7).save, barra(l, 7)) << "L" << l << "P7";
}

TEST_P(FilasDeLaPelicula, TheBuiltMovieIsWhatItsTableDeclares) {
  const Filas& f = filas(GetParam());
  if (f.preguntas.empty()) {
    const std::vector<Camino> caminos = f.caminos.empty() ? std::vector<Camino>{{f.paradas}} : f.caminos;
    for (std::size_t k = 0; k < caminos.size(); ++k) {
      SCOPED_TRACE("road " + std::to_string(k + 1));
      recorre(carga(GetParam()), f, caminos[k]);
    }
    rt::Clip& p = *loader_->content();
    for (const auto& [etiqueta, marco] : f.etiquetas) {
      EXPECT_EQ(p.frameOfLabel(etiqueta), marco) << etiqueta;
    }
    revisaClips(p, f);
  } else {
    rt::Clip& p = carga(GetParam());
    tick(2);
    revisaPreguntas(p, f);
  }
  std::string todos;
  for (const std::string& r : reports_) todos += "\n  " + r;
  EXPECT_TRUE(reports_.empty()) << todos;
}

// A page or quiz that the course registers has its rows here, unless it is a page 5 with the
// video player.
TEST(FilasDeclaradas, EveryRegisteredMovieIsReadButTheVideoPlayersPages) {
  rt::MovieLoader movies("");
  registrarPeliculas(movies);
  const std::vector<std::string> leidas = peliculas();
  for (const std::string& ruta : movies.registeredPaths()) {
    if (ruta.ends_with("P5") && ruta != "U2/L6P5" && ruta != "U2/L7P5") continue;
    EXPECT_EQ(std::count(leidas.begin(), leidas.end(), ruta), 1) << ruta;
  }
}

INSTANTIATE_TEST_SUITE_P(Todas, FilasDeLaPelicula, ::testing::ValuesIn(peliculas()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '/') c = '_';
                           return n;
                         });

}  // namespace
