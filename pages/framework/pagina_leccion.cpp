/*
 * Lays out a lesson page's bar, visited marks and message pop-up, and runs its opening and closing
 * frames. Logic is kept in one list per frame, so framework steps and page content share a single
 * frame script. Frame 1 silences the page, the set-up copies the session and wires the buttons,
 * and the save frame reports the elapsed time and halts until a readable reply lets the page play
 * on. The set-up has to come before the save frame, which uses the copied session values and the
 * start time.
 */
#include "pages/framework/pagina_leccion.hpp"

#include <cmath>
#include <string>

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "popups/clip_estados.hpp"
#include "popups/tarjeta.hpp"
#include "platform/operaciones.hpp"
#include "platform/registros.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "shell/contenido.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;

constexpr double kBarraY = 506;
// The bar and the pop-up stand above everything a page's own content places.
constexpr int kCapaMarco = 1 << 20;

std::string n(int k) { return std::to_string(k); }

// The page message pop-up: five rest frames; frame 4 the connection error with its close
// button.
class PopMensajesPagina : public ClipEstados {
 public:
  PopMensajesPagina() : ClipEstados(5) {
    place(4, 4, "ventana", [] {
      return tarjeta("Error de conexión", "No fue posible guardar tu avance. Revisa tu conexión.", 440, 210);
    });
    place(4, 4, "cerrar_btn", [] { return botonDeTarjeta("Cerrar", 0, 1, 440, 210); });
  }

 private:
  // The close button is placed on frame 4 only, so it is wired on entry to that frame and not in
  // the constructor. Closing hides the message but does not resume the page.
  void alEntrar(int frame) override {
    if (frame == 4) listen(get("cerrar_btn"), rt::EventType::Click, &PopMensajesPagina::closePopup);
  }
  void closePopup() { gotoAndStop(1); }
};

}  // namespace

// Takes one item per turn and cuts it off with its comma. "1,03" marks page 1, leaves "03", marks
// page 3 and returns, as no comma is left. The comparison is exact, so 2.5 marks nothing, and
// index 0 stays false.
std::array<bool, 9> paginasVisitadas(std::string_view pasos) {
  std::array<bool, 9> visitadas{};
  for (;;) {
    const std::size_t coma = pasos.find(',');
    const double k = leerNumero(pasos.substr(0, coma));
    for (int p = 1; p <= 8; ++p)
      if (k == p) visitadas[p] = true;
    if (coma == std::string_view::npos) return visitadas;
    pasos.remove_prefix(coma + 1);
  }
}

PaginaLeccion::PaginaLeccion(int leccion, int pagina, int barra)
    : rt::Clip(marcosDePagina(leccion, pagina).exit), leccion_(leccion), pagina_(pagina),
      marcos_(marcosDePagina(leccion, pagina)), barra_(barra) {
  addLabel("back" + n(pagina_), marcos_.exit);
  expose("LEX", LEX);
  expose("PACTUAL", PACTUAL);
  expose("PNEXT", PNEXT);
  expose("Tini", Tini);
  expose("Ttotal", Ttotal);
  expose("origFR", origFR);
  expose("urlNuboSoap", urlNuboSoap);

  // The page's layout, present from frame 2 on.
  const int N = marcos_.exit;
  place(1, N, "rotulo", [leccion, pagina] {
    auto c = art::pageCaption("Lesson " + n(leccion) + " · Page " + n(pagina));
    c->x = 16;
    c->y = 12;
    return c;
  });
  // Each placement takes the next depth up, so the pop-up, placed last, lies above the bar and its
  // buttons.
  int capa = kCapaMarco;
  place(2, N, "barra", [] {
    auto p = art::panel(kW - 24, 50);
    p->x = 12;
    p->y = kBarraY - 4;
    return p;
  }, capa++);
  for (int k = 1; k <= 8; ++k) {
    place(2, N, "btn_p" + n(k), [k] {
      auto b = art::pageButton(k, 34);
      // Buttons stand 48 apart: page 3 is at 28 + 2 * 48 = 124, and its mark 28 further right, at
      // 152.
      b->x = 28 + (k - 1) * 48;
      b->y = kBarraY + 4;
      return b;
    }, capa++);
    place(2, N, "ico_btn_p" + n(k), [k] {
      auto m = art::visitedMark(12);
      m->x = 28 + (k - 1) * 48 + 28;
      m->y = kBarraY;
      return m;
    }, capa++);
  }
  place(2, N, "pause_btn", [] {
    auto b = art::iconButton(art::Icon::Pause, 38);
    b->x = kW - 180;
    b->y = kBarraY + 2;
    return b;
  }, capa++);
  place(2, N, "play_btn", [] {
    auto b = art::iconButton(art::Icon::Play, 38);
    b->x = kW - 130;
    b->y = kBarraY + 2;
    return b;
  }, capa++);
  place(2, N, "btnUnload", [] {
    auto b = art::iconButton(art::Icon::Menu, 38);
    b->x = kW - 64;
    b->y = kBarraY + 2;
    return b;
  }, capa++);
  place<PopMensajesPagina>(2, N, "popMensajes", capa++);

  marco(1, [this] {
    stopAllSounds();
    setGlobalVolume(0);
  });
  // With any other bar frame nothing is set up here; the derived page must call iniciaSesion and
  // iniciaBarra itself.
  if (barra_ == kMarcoDeBarra) {
    marco(2, [this] {
      iniciaSesion();
      iniciaBarra();
    });
  }
  marco(marcos_.save, [this] { marcoSave(); });
  if (marcos_.next) marco(marcos_.next, [this] { marcoNext(); });
  marco(marcos_.exit, [this] { marcoExit(); });
}

std::string PaginaLeccion::idContenido() const { return "L" + n(leccion_) + "P" + n(pagina_); }

// ---- frame logic -------------------------------------------------------------------------------

void PaginaLeccion::instala(int f) {
  // The frame script is registered once per frame. The empty list made on the next line marks the
  // frame as taken, and later steps only join that list.
  if (guiones_.count(f)) return;
  guiones_[f];
  frameScript(f, [this, f] {
    // A copy: a step may leave the page.
    const auto pasos = guiones_[f];
    for (const auto& paso : pasos) {
      if (currentFrame() != f) return;  // an earlier step moved the page on
      paso();
    }
  });
}

void PaginaLeccion::marco(int f, std::function<void()> logica) {
  instala(f);
  auto& lista = guiones_[f];
  // Inserts after the framework steps already there and ahead of all content. With content A in
  // the list, adding M1 and then M2 gives M1, M2, A, whatever the order in which page and
  // framework declared them.
  lista.insert(lista.begin() + marcosDelMarco_[f]++, std::move(logica));
}

void PaginaLeccion::guion(int f, std::function<void()> logica) {
  instala(f);
  guiones_[f].push_back(std::move(logica));
}

void PaginaLeccion::parada(int f) {
  guion(f, [this] { stop(); });
}

void PaginaLeccion::paradas(std::initializer_list<int> marcos) {
  for (int f : marcos) parada(f);
}

void PaginaLeccion::cues(const std::vector<Cue>& lista) {
  for (const Cue& c : lista) {
    const std::string nombre = c.narrador;
    const int pose = c.pose;
    // The narrator is looked up by name when the frame plays, so it may be placed after its cues
    // are declared, but it must be on the page at that frame.
    guion(c.marco, [this, nombre, pose] { get<rt::Clip>(nombre).gotoAndStop(pose); });
  }
}

void PaginaLeccion::narradorEn(const std::string& cual, int desde, int hasta) {
  const bool nina = cual == "girl";
  place(desde, hasta, cual, [nina] {
    // The boy on the left, the girl on the right, beside the page's content.
    auto c = narrador(nina, 150);
    c->x = nina ? kW - 40 - 150 : 40;
    c->y = 290;
    return c;
  });
}

// Null when no content shell holds the page, so each caller tests it before use.
ShellContenido* PaginaLeccion::elShell() { return shell<ShellContenido>(); }

void PaginaLeccion::iniciaSesion() {
  // Without a shell the session copies keep their values, while the clock and the volume are still
  // set.
  ShellContenido* s = elShell();
  if (s) {
    urlNuboSoap = s->sesion.urlNuboSoapApp;
    idUsuarioAppGrabarAvance = s->sesion.idUsuarioApp;
    v_cursoAppGrabarAvance = s->sesion.v_cursoApp;
    v_id_unidadAppGrabarAvance = s->sesion.v_id_unidadApp;
    v_id_moduloAppGrabarAvance = s->sesion.v_id_moduloApp;
  }
  Tini = segundosEnteros(nowMs());
  setGlobalVolume(1);
}

void PaginaLeccion::iniciaBarra() {
  listen(get("btnUnload"), rt::EventType::Click, &PaginaLeccion::unloader);
  ShellContenido* s = elShell();
  datosString = s ? s->sesion.v_modulo_pasosLeccionesApp : std::string();
  const auto visitadas = paginasVisitadas(datosString);
  for (int p = 1; p <= 8; ++p)
    if (visitadas[p]) get<rt::Clip>("ico_btn_p" + n(p)).gotoAndStop(2);
  // The rate is saved before the pause button is wired: pausa sets the stage rate to 0, and
  // restauraVelocidad ignores a saved 0.
  origFR = static_cast<int>(theStage().frameRate());
  listen(get("pause_btn"), rt::EventType::Click, &PaginaLeccion::pausa);
  listen(get("play_btn"), rt::EventType::Click, &PaginaLeccion::tocar);
  for (int p = 1; p <= 8; ++p) listen(get("btn_p" + n(p)), rt::EventType::Click, &PaginaLeccion::escena);
  LEX = "L" + n(leccion_);
  PACTUAL = "P" + n(pagina_);
  // Page 3 gives "P4"; page 8 wraps to "P1".
  PNEXT = "P" + n(pagina_ < 8 ? pagina_ + 1 : 1);
}

// Both times are whole seconds: a start at 100 and a save at 165 report 65. The page then waits
// here for completeHandlerGrabarAvance.
void PaginaLeccion::marcoSave() {
  Tfin = segundosEnteros(nowMs());
  Ttotal = Tfin - Tini;
  paso = "1";
  nombrepaso = n(pagina_);
  guardarAvance();
  stop();
}

void PaginaLeccion::guardarAvance() {
  DatosTiempo d;
  d.usuario_id = idUsuarioAppGrabarAvance;
  d.curso = v_cursoAppGrabarAvance;
  d.id_modulo = v_id_moduloAppGrabarAvance;
  d.id_unidad = v_id_unidadAppGrabarAvance;
  d.paso = paso;
  d.nombre_paso = nombrepaso;
  d.Ttotal = Ttotal;
  // A new request per report, owned by the page. Once sent it goes out even if the page is left
  // in the same frame; its outcome is then unheard.
  requestGrabarAvanceUrl = ClienteSoap(http()).preparar(urlNuboSoap, operacion::registraTiempo(d),
                                                        SiSeSuelta::LlegaIgual);
  requestGrabarAvanceUrl.enviar([this](const ResultadoSoap& r) { completeHandlerGrabarAvance(r); });
}

// Only a readable reply plays the page on, after the shell has received the new step list, from
// which the next page draws its marks. An input/output failure shows the pop-up and leaves the
// page halted.
void PaginaLeccion::completeHandlerGrabarAvance(const ResultadoSoap& r) {
  if (r.tipo == TipoResultado::FalloEntradaSalida) {
    get<rt::Clip>("popMensajes").gotoAndStop(4);
    return;
  }
  if (r.tipo != TipoResultado::Respuesta) return;  // unreadable: the page stays, nothing shows
  const RespuestaTiempo t = RespuestaTiempo::leer(r.retorno);
  if (ShellContenido* s = elShell()) s->sesion.v_modulo_pasosLeccionesApp = t.modulo_pasos.texto();
  play();
}

void PaginaLeccion::marcoNext() {
  stop();
  saleConSilencio();
  restauraVelocidad();
  if (ShellContenido* s = elShell()) {
    s->avancePaginas(LEX + PACTUAL);
    s->goMovie(LEX + PNEXT);
  }
}

void PaginaLeccion::marcoExit() {
  stopAllSounds();
  stop();
  restauraVelocidad();
  if (ShellContenido* s = elShell()) s->exitMovie(LEX + PACTUAL);
}

// ---- buttons -----------------------------------------------------------------------------------

void PaginaLeccion::saleConSilencio() {
  stopAllSounds();
  setGlobalVolume(0);
  stopAll(*this);
}

void PaginaLeccion::restauraVelocidad() {
  // Only once the bar frame has saved a rate: no road out leaves the stage halted by a pause.
  if (origFR > 0) theStage().setFrameRate(origFR);
}

// Rate 0 halts the stage's frames; the clips are stopped as well, so tocar has to undo both.
void PaginaLeccion::pausa() {
  theStage().setFrameRate(0);
  stopAll(*this);
  stop();
}

void PaginaLeccion::tocar() {
  restauraVelocidad();
  playAll(*this);
  play();
}

void PaginaLeccion::escena(rt::Event& e) {
  const std::string& boton = e.currentTarget->name;  // "btn_pK"
  // Drops the five characters of "btn_p": on lesson 2, "btn_p3" gives "L2P3".
  goPagina(LEX + "P" + boton.substr(5));
}

void PaginaLeccion::goPagina(const std::string& id) {
  saleConSilencio();
  restauraVelocidad();
  if (ShellContenido* s = elShell()) s->goMovie(id);
}

void PaginaLeccion::unloader() {
  saleConSilencio();
  restauraVelocidad();
  // The label stands on the exit frame, so marcoExit runs next and the save frame is skipped:
  // leaving this way reports no time. The jump comes last because saleConSilencio has just stopped
  // the page.
  gotoAndPlay("back" + n(pagina_));
}

void PaginaLeccion::stopAll(rt::Container& parte) {
  if (auto* clip = dynamic_cast<rt::Clip*>(&parte)) clip->stop();
  for (std::size_t i = 0; i < parte.numChildren(); ++i) {
    auto* hijo = dynamic_cast<rt::Container*>(parte.childAt(i));
    if (!hijo) continue;
    if (hijo->numChildren() > 0) stopAll(*hijo);
    else if (auto* clip = dynamic_cast<rt::Clip*>(hijo)) clip->stop();
  }
}

void PaginaLeccion::playAll(rt::Container& parte) {
  // A clip on its last frame is left there, since playing on would wrap it round to frame 1.
  auto sigue = [](rt::Clip& c) {
    if (c.currentFrame() < c.totalFrames()) c.play();
  };
  if (auto* clip = dynamic_cast<rt::Clip*>(&parte)) sigue(*clip);
  // The name test below applies to direct children of a page only, where the marks are placed.
  const bool esPagina = dynamic_cast<PaginaLeccion*>(&parte) != nullptr;
  for (std::size_t i = 0; i < parte.numChildren(); ++i) {
    auto* hijo = dynamic_cast<rt::Container*>(parte.childAt(i));
    if (!hijo) continue;
    // The visited marks stay as the bar frame drew them: played on, an unrecorded page's mark
    // would say that the page is recorded.
    if (esPagina && hijo->name.starts_with("ico_btn_p")) continue;
    if (hijo->numChildren() > 0) playAll(*hijo);
    else if (auto* clip = dynamic_cast<rt::Clip*>(hijo)) sigue(*clip);
  }
}

}  // namespace curso
