// The shell's main timeline: its scenes, the opening, and each screen's layout and logic (those
// in the screen's own file: login.cpp, principal.cpp, menu.cpp, carga.cpp).
#include "shell/shell.hpp"

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "shell/marcos.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;

// The opening: the course's name fades in while a bar fills, over the 256 frames.
class Apertura : public rt::Clip {
 public:
  Apertura() {
    frameScript(1, [this] {
      auto titulo = add(art::text("Level 8 · Unit 2", art::type::title, kW, 40, art::Align::Centre));
      titulo->y = 220;
      titulo->format.size = 40;
      auto sub = add(art::text("Curso interactivo de inglés", art::type::body, kW, 30, art::Align::Centre));
      sub->y = 280;
      auto barra = add(art::progressBar(1, 300, 10));
      barra->x = art::centred(300);
      barra->y = 340;
      barra->scaleX = 0;
      for (auto* o : {static_cast<rt::DisplayObject*>(titulo.get()), static_cast<rt::DisplayObject*>(sub.get())}) {
        o->alpha = 0;
        tween(*o, {{rt::TweenProperty::Alpha, {1}}}, {.durationMs = 1500});
      }
      // The bar fills in the time the opening's frames take: at 24 frames a second, 256 frames
      // would give about 10667 ms. The factor 1000.0 keeps the division from dropping its
      // fraction.
      tween(*barra, {{rt::TweenProperty::ScaleX, {1}}},
            {.durationMs = marco::kIntroFin * 1000.0 / rt::Stage::kDefaultFrameRate});
    });
  }
};

}  // namespace

Shell::Shell() : ShellContenido(marco::kTotal) {
  name = "shell";
  markMovieRoot();
  // The login scene starts at frame 1 and has kLogin frames, so the opening belongs to it and the
  // login is its last frame.
  addScene(marco::kEscenaLogin, 1, marco::kLogin);
  addScene(marco::kEscenaPrincipal, marco::kPrincipal, 1);
  // Both end frames belong to the menu, hence the + 1.
  addScene(marco::kEscenaMenu, marco::kMenu, marco::kMenuFin - marco::kMenu + 1);
  addScene(marco::kEscenaCarga, marco::kCarga, 1);

  exponerSesion();
  expose("targetMenu", targetMenu_);
  expose("rutaMovie", rutaMovie);
  expose("v_usuario", v_usuario);
  expose("v_id_usuario", v_id_usuario);
  expose("urlNuboSoap", urlNuboSoap);
  expose("myAvatar", myAvatar);
  expose("respuesta_plataforma", respuesta_plataforma);
  expose("sumaLecciones", sumaLecciones);
  expose("sumaEvaluaciones", sumaEvaluaciones);
  // This value is worked out by valor(), so it is read through a function rather than from a
  // field.
  exposeGetter("reintentos", [this] { return rt::Value(reintentos.valor()); });
  exposeGetter("paginasDejadas", [this] { return rt::Value(paginasDejadas_); });

  using marco::kLogin, marco::kPrincipal, marco::kMenu, marco::kMenuFin, marco::kCarga;
  place(1, marco::kTotal, "fondo", art::shellBackground);
  place<Apertura>(1, marco::kIntroFin, "apertura");

  colocaLogin();
  colocaPrincipal();
  colocaMenu();
  colocaCarga();

  frameScript(kLogin, [this] { entraLogin(); });
  frameScript(kPrincipal, [this] { entraPrincipal(); });
  frameScript(kMenu, [this] { entraMenu(); });
  frameScript(marco::kAsignacion, [this] { asignacion(); });
  // `k` is captured by value: each frame keeps its own lesson number after the loop variable is
  // gone.
  for (int k = 1; k <= 8; ++k) frameScript(marco::leccion(k), [this, k] { marcoLeccion(k); });
  frameScript(kMenuFin, [this] { finMenu(); });
  frameScript(kCarga, [this] { entraCarga(); });
}

ClienteSoap Shell::cliente() { return ClienteSoap(http()); }

// Copies the counter's value now and keeps a reference to the counter itself. A request made at 3
// whose reply comes when the counter stands at 4 is dropped without calling the handler. `actual`
// must therefore be a counter that outlives the request, such as a member of the shell, not a
// local or a temporary.
ManejadorSoap Shell::vigente(const unsigned& actual, void (Shell::*handler)(const ResultadoSoap&)) {
  return [this, &actual, token = actual, handler](const ResultadoSoap& r) {
    if (actual == token) (this->*handler)(r);
  };
}

// Looked up by name when called, so the current frame needs a clip of this name; colocaPrincipal
// places one.
void Shell::showPopup() { get<rt::Clip>("popupSalir").gotoAndStop(2); }

void Shell::salirConMensaje() {
  // On a frame without this pop-up nothing happens.
  if (auto* pop = tryGet<rt::Clip>("popMensajes")) pop->gotoAndStop(4);
}

}  // namespace curso
