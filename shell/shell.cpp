// The shell's main timeline: its scenes, the objects of every screen on their frames, and the
// content interface.
#include "shell/shell.hpp"

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "shell/clips.hpp"
#include "shell/marcos.hpp"
#include "shell/pantalla_carga.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth, kH = rt::Stage::kHeight;

std::shared_ptr<rt::TextField> campo(bool clave) {
  auto t = std::make_shared<rt::TextField>(280, 32);
  t->type = rt::TextField::Type::Input;
  t->password = clave;
  t->border = t->background = true;
  t->borderColor = art::color::line;
  t->format = art::type::body;
  return t;
}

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
      tween(*barra, {{rt::TweenProperty::ScaleX, {1}}},
            {.durationMs = marco::kIntroFin * 1000.0 / rt::Stage::kDefaultFrameRate});
    });
  }
};

}  // namespace

Shell::Shell() : ShellContenido(marco::kTotal) {
  name = "shell";
  markMovieRoot();
  addScene(marco::kEscenaLogin, 1, marco::kLogin);
  addScene(marco::kEscenaPrincipal, marco::kPrincipal, 1);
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
  exposeGetter("reintentos", [this] { return rt::Value(reintentos.valor()); });
  exposeGetter("paginasDejadas", [this] { return rt::Value(paginasDejadas_); });

  using marco::kLogin, marco::kPrincipal, marco::kMenu, marco::kMenuFin, marco::kCarga;
  place(1, marco::kTotal, "fondo", art::shellBackground);
  place<Apertura>(1, marco::kIntroFin, "apertura");

  // ---- the login screen ----
  place(kLogin, kLogin, "tarjeta", [] {
    auto c = art::at(art::panel(420, 300), art::centred(420), 100);
    auto t = art::at(art::text("Ingresa a tu curso", art::type::title, 380, 32, art::Align::Centre), 20, 20);
    c->addChild(t);
    c->addChild(art::at(art::text("Usuario", art::type::small, 280, 20), 70, 74));
    c->addChild(art::at(art::text("Contraseña", art::type::small, 280, 20), 70, 144));
    return c;
  });
  place(kLogin, kLogin, "user", [] { return art::at(campo(false), art::centred(280), 196); });
  place(kLogin, kLogin, "pass", [] { return art::at(campo(true), art::centred(280), 266); });
  place(kLogin, kLogin, "login_btn", [] { return art::at(art::button("Ingresar", 180, 46), art::centred(180), 326); });
  place(kLogin, kLogin, "login_datos_mc", [] { return art::at(std::make_shared<Indicador>(2, "Conectando…"), (kW + 200) / 2, 330); });
  place(kLogin, kLogin, "bt_exit", botonSalir);
  place<PopMensajesLogin>(kLogin, kLogin, "popMensajes");
  place(kLogin, kLogin, "popupSalir", [] { return std::make_shared<PopupSalir>(false); });

  // ---- the main screen ----
  place(kPrincipal, kPrincipal, "tarjeta", [] { return art::at(art::panel(600, 360), art::centred(600), 110); });
  place(kPrincipal, kPrincipal, "avatar_mc", [] { return art::at(std::make_shared<ImagenAvatar>(130), 220, 140); });
  place(kPrincipal, kPrincipal, "nombre_txt", [] {
    auto t = art::at(art::text("", art::type::title, 390, 66), 380, 140);
    t->format.size = 24;
    return t;
  });
  place(kPrincipal, kPrincipal, "colegio_txt", [] { return art::at(art::text("", art::type::body, 390, 26), 380, 214); });
  place(kPrincipal, kPrincipal, "avatar_popup_btn", [] {
    return art::at(art::button("Cambiar avatar", 150, 40, art::ButtonStyle::Secondary), 210, 290);
  });
  place(kPrincipal, kPrincipal, "btn_unidad", [] {
    auto c = art::at(std::make_shared<rt::Clip>(), 380, 290);
    auto b = art::button("Unidad 2", 200, 56);
    b->name = "btn_press";
    c->addChild(b);
    c->restOn(1);
    return c;
  });
  place(kPrincipal, kPrincipal, "url_voz_mc", [] { return art::at(std::make_shared<UrlVoz>(), 600, 296); });
  place(kPrincipal, kPrincipal, "sin_navegador", [] { return art::at(std::make_shared<AvisoSinNavegador>(), 380, 364); });
  place(kPrincipal, kPrincipal, "bt_exit", botonSalir);
  place(kPrincipal, kPrincipal, "popMensajePlataforma_mc", [] { return art::at(std::make_shared<PopMensajePlataforma>(), kW / 2, kH / 2); });
  place<PopAvatar>(kPrincipal, kPrincipal, "popAvatar_mc");
  place<PopMensajesMenu>(kPrincipal, kPrincipal, "popMensajes");
  place(kPrincipal, kPrincipal, "popupSalir", [] { return std::make_shared<PopupSalir>(true); });

  // ---- the unit menu ----
  place(kMenu, kMenuFin, "avatar_mc", [] { return art::at(std::make_shared<ImagenAvatar>(60), 24, 13); });
  place(kMenu, kMenuFin, "nombre_txt", [] { return art::at(art::text("", art::type::title, 400, 30), 96, 16); });
  place(kMenu, kMenuFin, "colegio_txt", [] { return art::at(art::text("", art::type::small, 400, 20), 96, 50); });
  place(kMenu, kMenuFin, "btn_back", [] { return art::at(art::button("Volver", 110, 40, art::ButtonStyle::Secondary), kW - 250, 20); });
  place(kMenu, kMenuFin, "bt_exit", botonSalir);
  constexpr double kCol = 96, kEntre = 18, kX0 = art::centred(8 * kCol + 7 * kEntre);
  for (int k = 1; k <= 8; ++k) {
    const double x = kX0 + (k - 1) * (kCol + kEntre);
    const std::string n = std::to_string(k);
    place(kMenu, kMenuFin, "btn_leccion" + n, [x, k, n] {
      return art::at(std::make_shared<BotonModulo>(kLeccion, k, "Lesson " + n), x, 104);
    });
    place(kMenu, kMenuFin, "avance_leccion" + n, [x] { return art::at(std::make_shared<FilaMarcas>(), x, 196); });
    place(kMenu, kMenuFin, "btn_quiz" + n, [x, k, n] {
      return art::at(std::make_shared<BotonModulo>(kQuiz, k, "Quiz " + n), x, 252);
    });
  }
  place(kMenu, kMenuFin, "animaMano1", [] { return art::at(std::make_shared<ManoAnimada>(), kX0, 392); });
  place(kMenu, kMenuFin, "btn_posttest1", [] {
    return art::at(std::make_shared<BotonModulo>(kPosttest, 1, "Final test"), kX0 + 40, 364);
  });
  place(kMenu, kMenuFin, "medallas", [] { return art::at(std::make_shared<Medallas>(), 560, 360); });
  place(kMenu, kMenuFin, "mensaje_medalla", [] { return art::at(std::make_shared<MensajeMedalla>(), 660, 380); });
  place(kMenu, kMenuFin, "loading_lecciones_mc", [] {
    return art::at(std::make_shared<Indicador>(1, "Cargando tu unidad…"), art::centred(200), 500);
  });
  place<PopMensajesMenu>(kMenu, kMenuFin, "popMensajes");
  place(kMenu, kMenuFin, "popupSalir", [] { return std::make_shared<PopupSalir>(true); });

  // ---- the loading state ----
  place<EsperaCarga>(kCarga, kCarga, "espera");
  place(kCarga, kCarga, "bt_exit", botonSalir);

  frameScript(kLogin, [this] { entraLogin(); });
  frameScript(kPrincipal, [this] { entraPrincipal(); });
  frameScript(kMenu, [this] { entraMenu(); });
  frameScript(marco::kAsignacion, [this] { asignacion(); });
  for (int k = 1; k <= 8; ++k) frameScript(marco::leccion(k), [this, k] { marcoLeccion(k); });
  frameScript(kMenuFin, [this] { finMenu(); });
  frameScript(kCarga, [this] { entraCarga(); });
}

ClienteSoap Shell::cliente() { return ClienteSoap(http()); }

ManejadorSoap Shell::vigente(const unsigned& actual, void (Shell::*handler)(const ResultadoSoap&)) {
  return [this, &actual, token = actual, handler](const ResultadoSoap& r) {
    if (actual == token) (this->*handler)(r);
  };
}

void Shell::showPopup() { get<rt::Clip>("popupSalir").gotoAndStop(2); }

void Shell::salirConMensaje() {
  if (auto* pop = tryGet<rt::Clip>("popMensajes")) pop->gotoAndStop(4);
}

}  // namespace curso
