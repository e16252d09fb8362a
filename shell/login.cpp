// The login screen and its chain: directory lookup, login, session check.
#include "art/art.hpp"
#include "platform/configuracion.hpp"
#include "platform/operaciones.hpp"
#include "runtime/display.hpp"
#include "shell/marcos.hpp"
#include "shell/shell.hpp"
#include "runtime/stage.hpp"
#include "shell/clips.hpp"
#include "shell/clips_login.hpp"
#include "shell/pantalla_carga.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;

std::shared_ptr<rt::TextField> campo(bool clave) {
  auto t = std::make_shared<rt::TextField>(280, 32);
  t->type = rt::TextField::Type::Input;
  t->password = clave;
  t->border = t->background = true;
  t->borderColor = art::color::line;
  t->format = art::type::body;
  return t;
}

const char* const kNoRegistrado = "Atención:\nUsuario no registrado en Plataforma, contacta a tu docente.";

// Login pop-up frames.
constexpr int kCamposVacios = 3, kErrorConexion = 4, kSinConfirmar = 5, kTextoPlataforma = 6;
}  // namespace

// Clears what the last user left in the shell and in the session values that content reads, so
// that a new login starts from empty fields and the first avatar.
void Shell::entraLogin() {
  targetMenu_.clear();
  myAvatar = 1;
  urlNuboSoap.clear();
  v_usuario.clear();
  v_clave.clear();
  v_codigo_curso.clear();
  v_id_usuario.clear();
  sesion.urlNuboSoapApp.clear();
  sesion.idUsuarioApp.clear();
  sesion.v_cursoApp.clear();
  sesion.v_id_unidadApp.clear();
  sesion.v_id_moduloApp.clear();
  sesion.v_id_unidad_moduloApp.clear();
  posttest_ = {};
  respuesta_plataforma.clear();
  nombreApellidoAPK = Dato("");
  colegioAPK = Dato("");
  reintentos.iniciar();
  ++cadenaLogin_;  // nothing of an earlier visit reaches this one
  listen(get("bt_exit"), rt::EventType::Click, &Shell::showPopup);
  // The timeline waits on this frame until completeHandlerVerifica plays it on.
  stop();
  listen(get("login_btn"), rt::EventType::Click, &Shell::pressBtn);
}

// The busy indicator goes on before the checks start. Every failure must then leave through
// finCadena, which turns it off again.
void Shell::pressBtn() {
  get<rt::Clip>("login_datos_mc").gotoAndStop(2);
  validaLogin();
}

void Shell::validaLogin() {
  // Puts away the message of the last attempt while the new one runs.
  get<rt::Clip>("popMensajes").gotoAndStop(1);
  v_usuario = get<rt::TextField>("user").text();
  v_clave = get<rt::TextField>("pass").text();
  v_codigo_curso = kModuloLogin;
  // Ends at once only when both fields are empty; with one of them filled the request goes out and
  // the reply decides.
  if (v_usuario.empty() && v_clave.empty()) return finCadena(kCamposVacios);
  // A new chain: what an earlier one still has in flight is dropped when it arrives.
  ++cadenaLogin_;
  validaUrlUsuario();
}

// First link of the chain: the directory service is asked which endpoint serves this user, and the
// login and session check are then sent to that endpoint. The handler is bound to the current
// chain number, so the number has to be raised before this call.
void Shell::validaUrlUsuario() {
  peticionDirectorio_ = cliente().preparar(urlSoapServerNubo(), operacion::obtieneWSUsuario(v_usuario));
  if (!peticionDirectorio_.enviar(vigente(cadenaLogin_, &Shell::completeHandlerUrlUsuario)))
    finCadena(kErrorConexion);
}

void Shell::completeHandlerUrlUsuario(const ResultadoSoap& r) {
  // This is the one step of the login chain that goes through the retry counter, which picks the
  // pop-up frame. The later steps show a fixed frame.
  if (r.tipo == TipoResultado::FalloEntradaSalida) return finCadena(reintentos.registrarFallo());
  if (r.tipo == TipoResultado::RespuestaIlegible) return finCadena(kErrorConexion);
  // The address is kept twice: the shell sends its own requests to urlNuboSoap, while content
  // reads the copy in the session.
  urlNuboSoap = sesion.urlNuboSoapApp = r.retorno.item(0).texto();
  // A reply of "0" in place of an address means that the user is not registered.
  if (urlNuboSoap == "0") {
    respuesta_plataforma = kNoRegistrado;
    return finCadena(kTextoPlataforma);
  }
  validaDatosLogin();
}

void Shell::validaDatosLogin() {
  peticionLogin_ = cliente().preparar(urlNuboSoap, operacion::login(v_usuario, v_clave));
  const bool enviada = peticionLogin_.enviar(vigente(cadenaLogin_, &Shell::completeHandlerLogin));
  // The password served its envelope: nothing keeps it after this.
  peticionLogin_.olvidarOperacion();
  v_clave.clear();
  // A login that cannot even be sent (an endpoint that is not accepted) would leave the screen
  // busy for ever: it ends as a connection error.
  if (!enviada) finCadena(kErrorConexion);
}

void Shell::completeHandlerLogin(const ResultadoSoap& r) {
  if (r.tipo == TipoResultado::FalloEntradaSalida) return finCadena(kErrorConexion);
  // A reply that is not a proper answer and one that cannot be read as a login both come out
  // empty, and both end on the "not confirmed" frame.
  const auto login = r.tipo == TipoResultado::Respuesta ? RespuestaLogin::leer(r.retorno) : std::nullopt;
  if (!login) return finCadena(kSinConfirmar);
  // The field mensaje has two uses. On a refused login it is the text shown to the user; on an
  // accepted one it is the user's id, stored below.
  if (!login->valida.esUno()) {
    respuesta_plataforma = login->mensaje.texto();
    get<rt::TextField>("user").setText("");
    get<rt::TextField>("pass").setText("");
    return finCadena(kTextoPlataforma);
  }
  sesion.idUsuarioApp = login->mensaje.texto();
  const PerfilUsuario& p = *login->perfil;
  nombreApellidoAPK = p.nombreApellido;
  colegioAPK = p.colegio;
  v_mensajeAPK = p.con_mensaje;
  v_contenido_mensajeAPK = p.contenido_mensaje;
  v_vozAPK = p.con_voz;
  v_voz_urlAPK = p.voz_url;
  verificaConexionAPP();
}

// Last link of the chain. The id is copied to v_id_usuario, which the menu's module requests use
// and which pulsadoModulo writes back into the session before a lesson or quiz.
void Shell::verificaConexionAPP() {
  v_id_usuario = sesion.idUsuarioApp;
  peticionVerifica_ = cliente().preparar(urlNuboSoap, operacion::verificaConexion(v_id_usuario));
  if (!peticionVerifica_.enviar(vigente(cadenaLogin_, &Shell::completeHandlerVerifica)))
    finCadena(kErrorConexion);
}

void Shell::completeHandlerVerifica(const ResultadoSoap& r) {
  // An I/O failure and an unreadable reply are treated alike here; a readable answer other than 1
  // gets its own frame below.
  if (r.tipo != TipoResultado::Respuesta) return finCadena(kErrorConexion);
  if (!r.retorno.dato().esUno()) return finCadena(kSinConfirmar);
  play();  // on into the main screen, which stops there
}

// The common way out for each failure of the chain: indicator off, message on. The timeline is not
// moved, so the user can press the button again from the same frame.
void Shell::finCadena(int marcoPopup) {
  get<rt::Clip>("login_datos_mc").gotoAndStop(1);
  get<rt::Clip>("popMensajes").gotoAndStop(marcoPopup);
}

// The login screen on its frame.
void Shell::colocaLogin() {
  using marco::kLogin;
  place(kLogin, kLogin, "tarjeta", [] {
    auto c = art::at(art::panel(420, 300), art::centred(420), 100);
    auto t = art::at(art::text("Ingresa a tu curso", art::type::title, 380, 32, art::Align::Centre), 20, 20);
    c->addChild(t);
    // Labels are placed inside the card, which starts at y 100: 74 puts this one at 174 on the
    // stage, 22 above its field at 196. The x of 70 is (420 - 280) / 2, which lines it up with the
    // centred field.
    c->addChild(art::at(art::text("Usuario", art::type::small, 280, 20), 70, 74));
    c->addChild(art::at(art::text("Contraseña", art::type::small, 280, 20), 70, 144));
    return c;
  });
  place(kLogin, kLogin, "user", [] { return art::at(campo(false), art::centred(280), 196); });
  place(kLogin, kLogin, "pass", [] { return art::at(campo(true), art::centred(280), 266); });
  place(kLogin, kLogin, "login_btn", [] { return art::at(art::button("Ingresar", 180, 46), art::centred(180), 326); });
  // The button is 180 wide and centred, so its right edge is at (kW + 180) / 2 and the indicator
  // begins 10 beyond it.
  place(kLogin, kLogin, "login_datos_mc", [] { return art::at(std::make_shared<Indicador>(2, "Conectando…"), (kW + 200) / 2, 330); });
  place(kLogin, kLogin, "bt_exit", botonSalir);
  place<PopMensajesLogin>(kLogin, kLogin, "popMensajes");
  place(kLogin, kLogin, "popupSalir", [] { return std::make_shared<PopupSalir>(false); });
}

}  // namespace curso
