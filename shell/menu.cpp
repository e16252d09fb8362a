// The unit menu: its module-data requests, the frame-by-frame build of its buttons, page marks
// and medal, its pop-up, the logout and the way back to the main screen.
#include "art/art.hpp"
#include "platform/operaciones.hpp"
#include "runtime/display.hpp"
#include "shell/clips.hpp"
#include "shell/clips_menu.hpp"
#include "shell/marcos.hpp"
#include "shell/shell.hpp"
#include "runtime/stage.hpp"
#include "shell/pantalla_carga.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;

// Menu pop-up frames; 4 and 5 come from the retry counter.
constexpr int kErrorConexion = 4, kErrorFinal = 5, kSinUnidad = 6;

std::string n(int k) { return std::to_string(k); }
}  // namespace

// Sets up one visit to the menu, sends the first request and holds the timeline. The rest of the
// build runs only after completeHandlerLecciones has accepted the reply.
void Shell::entraMenu() {
  targetMenu_ = marco::kEscenaMenu;
  // Buttons start closed and the rows of page marks hidden, so no half-built state shows while the
  // data is on its way; finMenu makes the rows visible again.
  for (int k = 1; k <= 8; ++k) {
    get<rt::Clip>("btn_leccion" + n(k)).gotoAndStop(1);
    get<rt::Clip>("btn_quiz" + n(k)).gotoAndStop(1);
    get("avance_leccion" + n(k)).visible = false;
  }
  // The totals must be zeroed here, because marcoLeccion only ever writes a 1: a module approved
  // in an earlier visit would otherwise still count.
  totalLecciones.fill(0);
  totalEvaluaciones.fill(0);
  sumaLecciones = sumaEvaluaciones = 0;
  ++visitaMenu_;  // replies of an earlier visit are dropped
  listen(get("bt_exit"), rt::EventType::Click, &Shell::showPopup);
  listen(get("btn_back"), rt::EventType::Click, &Shell::goMenu);
  lecciones_ = {};
  asignacion_ = {};
  reintentos.iniciar();
  // Sent after the visit number is raised and the retry counter restarted: the reply is bound to
  // the new number, and a request that fails at once already needs the pop-up.
  obtieneDatosModuloLecciones();
  stop();
  get<rt::Clip>("btn_posttest1").gotoAndStop(1);
  get<rt::Clip>("animaMano1").gotoAndStop(1);
  get<rt::Clip>("mensaje_medalla").gotoAndStop(1);
  get<rt::Clip>("medallas").gotoAndStop(1);
  get<rt::Clip>("avatar_mc").gotoAndStop(myAvatar);
  get<rt::TextField>("nombre_txt").setText("Hi " + nombreApellidoAPK.texto() + "!");
  get<rt::TextField>("colegio_txt").setText(colegioAPK.texto());
}

// Shared by the lesson and final-test requests. Each passes its own request object, so that
// saleDelMenu can cancel both.
void Shell::pideDatosModulo(PeticionSoap& peticion, std::string_view modulo,
                            void (Shell::*handler)(const ResultadoSoap&)) {
  peticion = cliente().preparar(urlNuboSoap, operacion::obtieneDatosModulo(v_id_usuario, std::string(modulo)));
  // A request that was not sent brings no reply, so the failure is shown here; otherwise the
  // indicator would stay busy.
  if (!peticion.enviar(vigente(visitaMenu_, handler))) falloMenu(kErrorConexion);
}

// An empty result means that the failure has already been shown, so callers just return. Only an
// I/O failure is counted by the retry counter; a reply that cannot be read goes straight to frame
// 4.
std::optional<DatosUnidad> Shell::leeDatosModulo(const ResultadoSoap& r) {
  if (r.tipo == TipoResultado::FalloEntradaSalida) {
    falloMenu(reintentos.registrarFallo());
    return std::nullopt;
  }
  auto unidad = r.tipo == TipoResultado::Respuesta ? DatosUnidad::leer(r.retorno) : std::nullopt;
  if (!unidad) falloMenu(kErrorConexion);
  return unidad;
}

void Shell::obtieneDatosModuloLecciones() {
  // This indicator is busy on frame 1 and at rest on frame 2, the reverse of the one on the login
  // screen.
  get<rt::Clip>("loading_lecciones_mc").gotoAndStop(1);
  // The first lesson's code: the reply covers the whole unit.
  pideDatosModulo(peticionLecciones_, v_array_modulosLecciones[0], &Shell::completeHandlerLecciones);
}

void Shell::completeHandlerLecciones(const ResultadoSoap& r) {
  auto unidad = leeDatosModulo(r);
  if (!unidad) return;
  // Stored before the checks because the later frames and pulsadoModulo read it from here; when a
  // check fails the timeline is simply not moved on.
  lecciones_ = std::move(*unidad);
  if (lecciones_.curso.texto().empty()) return falloMenu(kSinUnidad);
  // A unit that may not be taken closes its buttons again, since on a retry an earlier build may
  // already have opened some of them.
  if (!lecciones_.cursar_unidad.esUno()) {
    for (int k = 1; k <= 8; ++k) {
      get<rt::Clip>("btn_leccion" + n(k)).gotoAndStop(1);
      get<rt::Clip>("btn_quiz" + n(k)).gotoAndStop(1);
    }
    return falloMenu(kSinUnidad);
  }
  // A retry after a failed final-test request finds the build past its waiting frame: it is
  // built again from the frame after it, and still ends on its last frame.
  if (currentFrame() == marco::kMenu) play();
  else gotoAndPlay(marco::kMenu + 1);
}

// Must run before the lesson frames, which read these slots: assignment is on frame 273 and lesson
// 1 on 278 + 5 = 283. The timeline is not stopped here, so the build can go on while the
// final-test request is out.
void Shell::asignacion() {
  asignacion_ = asignaDatosModulos(lecciones_);
  obtieneDatosModuloPosttestAPP();
}

void Shell::obtieneDatosModuloPosttestAPP() {
  pideDatosModulo(peticionPosttest_, v_moduloPosttest, &Shell::completeHandlerPosttest);
}

void Shell::completeHandlerPosttest(const ResultadoSoap& r) {
  const auto unidad = leeDatosModulo(r);
  if (!unidad) return;
  // The session's present ids go in as the starting values, so whatever reglaPosttest does not
  // find in the reply comes back unchanged.
  posttest_.v_cursoApp = sesion.v_cursoApp;
  posttest_.v_id_unidadApp = sesion.v_id_unidadApp;
  posttest_.v_id_moduloApp = sesion.v_id_moduloApp;
  posttest_.v_id_unidad_moduloApp = sesion.v_id_unidad_moduloApp;
  const ReglaPosttest regla = reglaPosttest(*unidad, posttest_);
  posttest_ = regla.valores;
  // The ids are written back at once and stay in the session while the menu is shown. The
  // final-test branch of pulsadoModulo relies on this and sets none itself.
  sesion.v_cursoApp = posttest_.v_cursoApp;
  sesion.v_id_unidadApp = posttest_.v_id_unidadApp;
  sesion.v_id_moduloApp = posttest_.v_id_moduloApp;
  sesion.v_id_unidad_moduloApp = posttest_.v_id_unidad_moduloApp;
  // An empty state means that the reply decides nothing, and the button keeps the frame it has.
  if (regla.estado) get<rt::Clip>("btn_posttest1").gotoAndStop(static_cast<int>(*regla.estado));
  auto& mano = get<rt::Clip>("animaMano1");
  switch (regla.mano()) {
    case Mano::Fin: mano.gotoAndStop("fin"); break;
    case Mano::Anima: mano.gotoAndPlay(2); break;
    case Mano::SinCambio: break;
  }
}

// Builds the column of lesson k, counted from 1, while the slots and totals count from 0. The quiz
// rule gets the lesson's slot as well, because approving the lesson is what makes an open quiz
// available.
void Shell::marcoLeccion(int k) {
  const PosicionMenu& leccion = asignacion_.lecciones[k - 1];
  const PosicionMenu& quiz = asignacion_.evaluaciones[k - 1];
  auto& fila = get<rt::Clip>("avance_leccion" + n(k));
  for (int pagina : marcasPagina(leccion.pasos)) fila.get<rt::Clip>("L" + n(pagina)).gotoAndStop(4);
  const EstadoModulo estadoLeccion = reglaLeccion(leccion, lecciones_.unidad_libre);
  // The value of the state is the button's frame number, so the order of EstadoModulo and the
  // frames of BotonModulo must stay in step.
  get<rt::Clip>("btn_leccion" + n(k)).gotoAndStop(static_cast<int>(estadoLeccion));
  // Counted from the state shown and not from the raw flag, so the medal agrees with what the
  // buttons display.
  if (cuentaComoAprobado(estadoLeccion)) totalLecciones[k - 1] = 1;
  const EstadoModulo estadoQuiz = reglaEvaluacion(quiz, leccion, lecciones_.unidad_libre);
  get<rt::Clip>("btn_quiz" + n(k)).gotoAndStop(static_cast<int>(estadoQuiz));
  if (cuentaComoAprobado(estadoQuiz)) totalEvaluaciones[k - 1] = 1;
}

// Last frame of the build: the totals are complete only now that the eight lesson frames have run.
void Shell::finMenu() {
  stop();
  sumaLecciones = suma(totalLecciones, 0, 8);
  sumaEvaluaciones = suma(totalEvaluaciones, 0, 8);
  const int medalla = reglaMedalla(sumaLecciones, sumaEvaluaciones);
  // Result 1 means no medal, and both clips already rest on that frame since entraMenu. For other
  // results the same number picks the medal and its message.
  if (medalla != 1) {
    get<rt::Clip>("medallas").gotoAndStop(medalla);
    get<rt::Clip>("mensaje_medalla").gotoAndStop(medalla);
  }
  for (int k = 1; k <= 8; ++k) get("avance_leccion" + n(k)).visible = true;
  get<rt::Clip>("loading_lecciones_mc").gotoAndStop(2);
}

// Shows a failure without moving the timeline. completeHandlerLecciones relies on that when a
// retry succeeds, as it looks at the current frame to decide how to go on.
void Shell::falloMenu(int marcoPopup) {
  get<rt::Clip>("loading_lecciones_mc").gotoAndStop(2);
  get<rt::Clip>("popMensajes").gotoAndStop(marcoPopup);
}

// The reply is bound to the visit, so one that comes after the user has left the menu is dropped
// and cannot pull the timeline to the login screen.
void Shell::CierreSessionAPP() {
  peticionCierre_ = cliente().preparar(urlNuboSoap, operacion::cerrarSesion(sesion.idUsuarioApp));
  peticionCierre_.enviar(vigente(visitaMenu_, &Shell::completeHandlerCierre));  // unsent: frame 6 stays
}

void Shell::completeHandlerCierre(const ResultadoSoap& r) {
  if (r.tipo == TipoResultado::FalloEntradaSalida) return falloMenu(reintentos.registrarFallo());
  // The menu is left only on an answer of 1; with any other the user stays here and sees frame 5.
  if (r.tipo != TipoResultado::Respuesta || !r.retorno.dato().esUno()) return falloMenu(kErrorFinal);
  saleDelMenu();
  gotoAndPlay(1, marco::kEscenaLogin);
}

// Despite its name this leaves the menu, for the main screen.
void Shell::goMenu() {
  saleDelMenu();
  gotoAndStop(1, marco::kEscenaPrincipal);
}

// Fills the session for the chosen content, sets its route and then moves to the loading scene, in
// that order, so that the values are ready when the scene starts. With k = 3 a lesson gives
// "U2/L3P1" and a quiz "U2/evaluacion3".
void Shell::pulsadoModulo(int tipo, int k) {
  if (tipo == kLeccion) {
    const PosicionMenu& l = asignacion_.lecciones[k - 1];
    sesion.idUsuarioApp = v_id_usuario;
    sesion.v_cursoApp = l.curso.texto();
    sesion.v_id_unidadApp = l.id_unidad.texto();
    sesion.v_id_moduloApp = l.modulo.id_modulo.texto();
    sesion.v_id_unidad_moduloApp = l.modulo.id_unidad_modulo.texto();
    sesion.v_modulo_pasosLeccionesApp = l.pasos;
    rutaMovie = "U2/L" + n(k) + "P1";
  } else if (tipo == kQuiz) {
    const PosicionMenu& q = asignacion_.evaluaciones[k - 1];
    sesion.idUsuarioApp = v_id_usuario;
    // Course and unit come from the reply itself; asignaDatosModulos copies the same two values
    // into each slot it fills.
    sesion.v_cursoApp = lecciones_.curso.texto();
    sesion.v_id_unidadApp = lecciones_.id_unidad.texto();
    sesion.v_id_moduloApp = q.modulo.id_modulo.texto();
    sesion.v_id_unidad_moduloApp = q.modulo.id_unidad_modulo.texto();
    rutaMovie = "U2/evaluacion" + n(k);
  } else {
    // The ids of the test are already in the session, put there by completeHandlerPosttest.
    get<rt::Clip>("animaMano1").gotoAndStop("fin");
    rutaMovie = "POSTTEST/first_evaluation_8";
  }
  saleDelMenu();
  gotoAndStop(1, marco::kEscenaCarga);
}

void Shell::saleDelMenu() {
  // Replies still out belong to a visit that has ended: they are dropped when they come.
  ++visitaMenu_;
  // The logout request is not cancelled: completeHandlerCierre calls this while handling its own
  // reply, and a late one is dropped by the raised number.
  peticionLecciones_.cancelar();
  peticionPosttest_.cancelar();
}

// The unit menu on its frames.
void Shell::colocaMenu() {
  using marco::kMenu, marco::kMenuFin;
  place(kMenu, kMenuFin, "avatar_mc", [] { return art::at(std::make_shared<ImagenAvatar>(60), 24, 13); });
  place(kMenu, kMenuFin, "nombre_txt", [] { return art::at(art::text("", art::type::title, 400, 30), 96, 16); });
  place(kMenu, kMenuFin, "colegio_txt", [] { return art::at(art::text("", art::type::small, 400, 20), 96, 50); });
  place(kMenu, kMenuFin, "btn_back", [] { return art::at(art::button("Volver", 110, 40, art::ButtonStyle::Secondary), kW - 250, 20); });
  place(kMenu, kMenuFin, "bt_exit", botonSalir);
  // The eight columns take 8 * 96 + 7 * 18 = 894 and are centred as one block. Each starts 114
  // after the one before, so lesson 3 is at kX0 + 228.
  constexpr double kCol = 96, kEntre = 18, kX0 = art::centred(8 * kCol + 7 * kEntre);
  for (int k = 1; k <= 8; ++k) {
    const double x = kX0 + (k - 1) * (kCol + kEntre);
    // Inside this loop n is the text of k and hides the helper n(int) above.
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
}

}  // namespace curso
