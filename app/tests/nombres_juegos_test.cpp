// The games of page 7 against the names their tables give, in the game as the course builds it
// from its installed movie file: each library sound the game plays, its own and its kit row's,
// is in the movie's library, and every entry of that library is one of them. A kit game's row
// names what stands where the kit uses it: the message clip, the banner with its text and the
// exit-game button; the start button and its tinted part on the start screen, the two result
// fields on the result screen; the row's toggles and no others; result steps on frames the
// message clip has.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/course.hpp"
#include "app/tests/pelicula_instalada.hpp"
#include "games/blocks/bloques.hpp"
#include "games/catch/duendes.hpp"
#include "games/catch/vacas.hpp"
#include "games/juegos.hpp"
#include "games/kit/kit_juego.hpp"
#include "games/maze/juego.hpp"
#include "games/runner/corredor.hpp"
#include "games/scroller/rebotes.hpp"
#include "games/ski/ski_L2P7.hpp"
#include "runtime/loader.hpp"
#include "runtime/text_field.hpp"

namespace {

using namespace curso;

// A game page and the library sounds its game plays of its own (a kit game's row names the
// kit's).
struct Juego {
  std::string pelicula;
  std::vector<std::string> sonidos;
};

const std::vector<Juego>& juegos() {
  static const std::vector<Juego> t = {
      {"U2/L1P7", {}},
      {"U2/L2P7", PaginaSki::sonidos()},
      {"U2/L3P7", atrapar::AtrapaVacas::sonidos()},
      {"U2/L4P7", atrapar::AtrapaDuendes::sonidos()},
      {"U2/L5P7", JuegoCorredor::sonidos()},
      {"U2/L6P7", laberinto::MAIN_1::sonidos()},
      {"U2/L7P7", JuegoRebotes::sonidos()},
      {"U2/L8P7", JuegoBloques::sonidos()},
  };
  return t;
}

std::vector<std::string> sonidosDeLaFila(const VarianteKit& v) {
  return {v.sonidoAviso.nombre, v.sonidoResultado.nombre, v.musica.nombre, v.sonidoTacto.nombre,
          v.sonidoTactoInicio.nombre};
}

// The kit in a built game, if the game stands on it: the clip that plays it, its row and its
// step that shows a frame of the message clip.
struct Kit {
  rt::Clip* clip = nullptr;
  const VarianteKit* fila = nullptr;
  std::function<void(int)> muestra;
};

template <class Base>
Kit kit(KitJuego<Base>& k) {
  return {&k, &k.variante(), [&k](int marco) { k.show_mess(marco); }};
}

Kit kitEn(rt::Clip& pagina) {
  Kit k;
  rt::walk(pagina, [&](rt::DisplayObject& o) {
    if (k.clip) return;
    if (auto* c = dynamic_cast<KitJuego<rt::Clip>*>(&o)) k = kit(*c);
    else if (auto* p = dynamic_cast<KitJuego<PaginaJuego>*>(&o)) k = kit(*p);
  });
  return k;
}

// Every object of that name in the tree.
std::vector<rt::DisplayObject*> todosLlamados(rt::Clip& raiz, const std::string& nombre) {
  std::vector<rt::DisplayObject*> t;
  rt::walk(raiz, [&](rt::DisplayObject& o) {
    if (o.name == nombre) t.push_back(&o);
  });
  return t;
}

class NombresDelJuego : public test::PeliculaInstalada {
 protected:
  // The movie played until its game stands: until its kit's message clip is there (a kit
  // game), and a few frames more.
  rt::Clip& juega(const std::string& ruta) {
    rt::Clip& p = carga(ruta);
    for (int i = 0; i < 100 && todosLlamados(p, "mess_mc").empty(); ++i) tick();
    tick(3);
    return p;
  }

  void revisaFila(rt::Clip& pagina, const Kit& kit);
};

void NombresDelJuego::revisaFila(rt::Clip& pagina, const Kit& kit) {
  const VarianteKit& v = *kit.fila;
  EXPECT_EQ(kit.clip == &pagina, v.disposicion == Disposicion::LineaDePagina) << "the kit's layout";

  const std::vector<rt::DisplayObject*> mensajes = todosLlamados(pagina, "mess_mc");
  ASSERT_EQ(mensajes.size(), 1u);
  auto* mensaje = dynamic_cast<rt::Clip*>(mensajes.front());
  ASSERT_NE(mensaje, nullptr);
  // The kit's items stand together, in the kit's clip or beside it.
  rt::Container& items = *mensaje->parent();
  EXPECT_TRUE(kit.clip == &items || kit.clip->parent() == &items);
  EXPECT_NE(items.tryGet<rt::TextField>("info_mc.txt"), nullptr);
  EXPECT_EQ(todosLlamados(pagina, "exitGame").size(), 1u);
  for (const auto& [boton, conBoton] : {std::pair{"btn_pause", v.conBotonPausa},
                                        {"btn_sound", v.conBotonSonido},
                                        {"btn_screen", v.conBotonPantalla}}) {
    EXPECT_EQ(items.tryGet<rt::Clip>(boton) != nullptr, conBoton) << boton;
  }

  // The screens as the kit shows them, the game's own steps on them included.
  kit.muestra(2);
  const std::string textos = v.claseTextosResultado.empty() ? "" : "score_mc." + v.claseTextosResultado + ".";
  for (const char* campo : {"txt_score", "txt_max_score"}) {
    EXPECT_NE(mensaje->tryGet<rt::TextField>(textos + campo), nullptr) << textos + campo;
  }
  kit.muestra(1);
  EXPECT_NE(mensaje->find(v.botonInicio), nullptr) << v.botonInicio;
  if (!v.hijoTactoInicio.empty()) {
    EXPECT_NE(mensaje->find(v.botonInicio + "." + v.hijoTactoInicio), nullptr) << v.hijoTactoInicio;
  }

  const int ultimo = v.ultimoMarcoResultado;
  EXPECT_GE(ultimo, 2);
  EXPECT_GE(mensaje->totalFrames(), ultimo);
  EXPECT_TRUE(v.marcoSonidoResultado >= 2 && v.marcoSonidoResultado <= ultimo) << v.marcoSonidoResultado;
  EXPECT_TRUE(v.marcoDevolucion == 0 || (v.marcoDevolucion >= 2 && v.marcoDevolucion <= ultimo))
      << v.marcoDevolucion;
}

TEST_P(NombresDelJuego, WhatItsTablesNameStandsInTheBuiltGameAndItsLibrary) {
  const auto juego = std::find_if(juegos().begin(), juegos().end(),
                                  [](const Juego& j) { return j.pelicula == GetParam(); });
  rt::Clip& pagina = juega(GetParam());
  std::vector<std::string> sonidos = juego->sonidos;
  if (const Kit kit = kitEn(pagina); kit.clip) {
    SCOPED_TRACE("its kit row");
    revisaFila(pagina, kit);
    for (const std::string& s : sonidosDeLaFila(*kit.fila)) sonidos.push_back(s);
  }

  const rt::MovieManifest& manifiesto = *loader_->manifest();
  for (const std::string& s : sonidos) {
    const auto e = manifiesto.library.find(s);
    EXPECT_TRUE(e != manifiesto.library.end() && e->second.kind == "sound") << s << " is no sound of the library";
  }
  const std::set<std::string> suyos(sonidos.begin(), sonidos.end());
  for (const auto& [nombre, entrada] : manifiesto.library) {
    EXPECT_TRUE(suyos.contains(nombre)) << "the library's " << nombre << " is nothing the game plays";
  }

  std::string todos;
  for (const std::string& r : reports_) todos += "\n  " + r;
  EXPECT_TRUE(reports_.empty()) << todos;
}

TEST(NombresDeLosJuegos, EveryGamePageHasItsRow) {
  std::set<std::string> conFila;
  for (const Juego& j : juegos()) conFila.insert(j.pelicula);
  for (const PaginaJuego::Descripcion* d : paginasDeJuego()) {
    EXPECT_TRUE(conFila.contains("U2/L" + std::to_string(d->leccion) + "P7")) << d->leccion;
  }
}

std::vector<std::string> peliculas() {
  std::vector<std::string> p;
  for (const Juego& j : juegos()) p.push_back(j.pelicula);
  return p;
}

INSTANTIATE_TEST_SUITE_P(Juegos, NombresDelJuego, ::testing::ValuesIn(peliculas()),
                         test::nombreDePelicula);

}  // namespace
