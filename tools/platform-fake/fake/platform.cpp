/*
 * Answers HTTP requests from an in-memory state: SOAP calls on the directory and user endpoints,
 * and a small HTML page. answer() takes the lock and chooses by path and method; answerSoap()
 * parses the body, counts the call, lets a planned fault replace the handling, and otherwise goes
 * through dispatch() to the handler of the operation. A handler returns the response text or
 * throws SoapFault, which answerSoap() turns into a status 500 reply. Handlers and lookups rely on
 * the lock answer() holds; the mutex is not recursive, so they must not call snapshot() or
 * setBaseUrl().
 */
#include "fake/platform.hpp"

#include <charconv>
#include <limits>
#include <iostream>
#include <vector>

#include "fake/soap.hpp"

namespace fake {
namespace {

Reply plain(int status, std::string text) {
  Reply reply;
  reply.status = status;
  reply.contentType = "text/plain; charset=utf-8";
  reply.body = std::move(text) + "\n";
  return reply;
}

// The whole text must be the number: from_chars skips no white space and the end check refuses a
// tail, so "12" gives 12 while " 12", "12a", "-1" and "" give nothing. A number too large for long
// long is refused through ec.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) return std::nullopt;
  return value;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not expanded
  // again. `from` must not be empty: an empty match is found at every position and the loop would
  // not end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Works byte by byte, which leaves UTF-8 intact: the bytes of a multibyte sequence are all 0x80 or
// above and match none of these cases. Both quote characters are replaced, so the result also fits
// inside an attribute value.
std::string escapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// The page behind the demo's voice link; it shows which student opened it.
Reply voicePage(const HttpRequest& request) {
  if (request.method != "GET") return plain(405, "Method Not Allowed");
  std::string_view target = request.target;
  std::string_view student;
  // 11 is the length of "id_usuario=". From "/voz?id_usuario=7&x=1" this leaves "7"; without a
  // '&', find gives npos and substr keeps the rest. A target without the parameter shows an empty
  // student.
  if (auto at = target.find("id_usuario="); at != std::string_view::npos) {
    student = target.substr(at + 11);
    student = student.substr(0, student.find('&'));
  }
  Reply reply;
  reply.contentType = "text/html; charset=utf-8";
  reply.body = "<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\"><title>Voz</title></head>"
               "<body><h1>Voz</h1><p>Estudiante: " +
               escapeHtml(student) + "</p></body></html>\n";
  return reply;
}

// Joins what the state says about the module with what this user has done in it. A user with no
// entry for the module is reported with a default Progress, and no entry is created by asking.
void addModuleRecord(pugi::xml_node list, const Module& m, const User& user) {
  auto found = user.progress.find(m.cod_modulo);
  const Progress progress = found != user.progress.end() ? found->second : Progress{};
  auto item = addRecord(list, "item", "ns1:DatosModulo");
  addText(item, "cod_modulo", m.cod_modulo);
  addText(item, "id_modulo", m.id_modulo);
  addText(item, "id_unidad_modulo", m.id_unidad_modulo);
  addText(item, "tipo_modulo", m.tipo_modulo);
  // A value stored in the user's progress overrides the module's own; the module's value applies
  // while the user has none.
  addInt(item, "cursar_modulo", progress.cursar_modulo.value_or(m.cursar_modulo));
  addInt(item, "modulo_cursado", progress.modulo_cursado);
  addText(item, "puntaje_usuario", progress.puntaje_usuario);
  addText(item, "puntaje_total", m.puntaje_total);
  addInt(item, "aprobado", progress.aprobado);
  addText(item, "pasos", stepListText(progress.pasos));
}

std::string scalarReply(const char* operation, int value) {
  SoapResponse response(operation, "xsd:int");
  response.ret().text() = value;
  return response.str();
}

}  // namespace

// Integer arithmetic keeps the limit exact: 7 of 10 gives 70 >= 70 and passes, 2 of 3 gives 20 >=
// 21 and fails. The ULL factors prevent wrap-around in unsigned, and the first test is needed
// because 0 of 0 would satisfy the comparison.
bool approves(unsigned correct, unsigned answers) {
  return answers > 0 && 10ULL * correct >= 7ULL * answers;
}

Platform::Platform(State state, FaultPlan faults, std::optional<std::filesystem::path> writeBack)
    : state_(std::move(state)), faults_(std::move(faults)), writeBack_(std::move(writeBack)) {}

void Platform::setBaseUrl(std::string baseUrl) {
  std::lock_guard lock(mutex_);
  baseUrl_ = std::move(baseUrl);
}

// Returns a copy made under the lock, so the caller sees no half-finished change and later
// requests do not alter it.
State Platform::snapshot() const {
  std::lock_guard lock(mutex_);
  return state_;
}

Reply Platform::answer(const HttpRequest& request) {
  // Held for the whole request, including any save to disk, so requests are handled strictly one
  // after another and references into state_ stay usable inside a handler.
  std::lock_guard lock(mutex_);
  std::string_view path = pathOf(request.target);
  if (path == kVoicePath) return voicePage(request);
  bool directory = path == kDirectoryPath;
  // The path is judged before the method: a GET to an unknown path gets 404, a GET to a known
  // endpoint 405.
  if (!directory && !isEndpointPath(path)) return plain(404, "Not Found");
  if (request.method != "POST") return plain(405, "Method Not Allowed");
  return answerSoap(request, directory);
}

Reply Platform::answerSoap(const HttpRequest& request, bool directory) {
  Reply reply;
  // Must outlive the dispatch below, since element() is only a handle into the document this
  // object owns.
  SoapCall call(request.body);
  // An unreadable body ends here, before counting, so it shifts no call numbers in the fault plan.
  if (call.fault()) {
    reply.status = 500;
    reply.body = faultBody(*call.fault());
    return reply;
  }
  reply.operation = call.operation();
  // operator[] starts a new operation at 0, so its first call is number 1. Unknown operations and
  // calls refused further down are counted too.
  reply.call = ++calls_[reply.operation];

  // An injected fault replaces the handling: the state stays as it was.
  if (const Fault* fault = faults_.find(reply.operation, reply.call)) {
    switch (fault->kind) {
      // Drop and Stall only mark the reply; carrying them out is left to whoever receives it.
      case FaultKind::Drop: reply.action = Action::Drop; break;
      case FaultKind::Stall: reply.action = Action::Stall; break;
      case FaultKind::Http500:
        reply.status = 500;
        reply.body = faultBody({"Server", "Error interno del servidor"});
        break;
      case FaultKind::Body: reply.body = fault->body; break;
    }
    return reply;
  }

  try {
    if (call.operationNamespace() != kServiceNs)
      throw SoapFault{"Client", "La operación " + reply.operation + " no está en el espacio de nombres " +
                                    kServiceNs};
    reply.body = dispatch(reply.operation, call.element(), directory);
  } catch (const SoapFault& fault) {
    reply.status = 500;
    reply.body = faultBody(fault);
  }
  return reply;
}

// Finds the handler by local operation name and calls it through a member pointer. A new operation
// needs an entry in this table, and the endpoint rule below applies to it as well.
std::string Platform::dispatch(const std::string& operation, pugi::xml_node call, bool directory) {
  using Handler = std::string (Platform::*)(pugi::xml_node);
  static const std::map<std::string, Handler> handlers = {
      {"obtieneWSUsuario", &Platform::obtieneWSUsuario},
      {"login", &Platform::login},
      {"verificaConexion", &Platform::verificaConexion},
      {"obtieneDatosModulo", &Platform::obtieneDatosModulo},
      {"cerrarSesion", &Platform::cerrarSesion},
      {"registraTiempo", &Platform::registraTiempo},
      {"registraEvaluacion", &Platform::registraEvaluacion},
  };
  auto handler = handlers.find(operation);
  if (handler == handlers.end()) throw SoapFault{"Client", "Operación desconocida: " + operation};
  // The directory answers only the endpoint lookup; users' endpoints answer everything else.
  if ((operation == "obtieneWSUsuario") != directory)
    throw SoapFault{"Client", "La operación " + operation + " no se atiende en este punto de acceso"};
  return (this->*handler->second)(call);
}

std::string Platform::obtieneWSUsuario(pugi::xml_node call) {
  const User* user = state_.userByLogin(requiredText(call, "usuario"));
  SoapResponse response("obtieneWSUsuario", "ns1:DatosWS");
  // An unknown login is an ordinary answer with the url "0", not a fault.
  addText(response.ret(), "url", user ? baseUrl_ + user->endpoint : "0");
  return response.str();
}

// A wrong password or an unavailable module is a normal response with valida 0 and the reason in
// mensaje; only a missing parameter is a fault. On success mensaje carries the user id instead,
// the value that the session calls look up as usuario_id.
std::string Platform::login(pugi::xml_node call) {
  const std::string usuario = requiredText(call, "usuario");
  const std::string clave = requiredText(call, "clave");
  const std::string modulo = requiredText(call, "modulo");

  const User* user = state_.userByLogin(usuario);
  // Doubles as the verdict: empty means accepted, so each reason for refusal must set a non-empty
  // text.
  std::string refusal;
  if (!user || user->password != clave)
    refusal = "Usuario o contraseña incorrectos.";
  else if (!state_.moduleByCode(modulo))
    refusal = "El módulo " + modulo + " no está disponible.";
  const bool accepted = refusal.empty();
  // A set holds each id once, so after two logins of the same user a single cerrarSesion ends the
  // session.
  if (accepted) openSessions_.insert(user->id);

  SoapResponse response("login", "ns1:RespuestaLogin");
  auto ret = response.ret();
  addInt(ret, "valida", accepted ? 1 : 0);
  addText(ret, "mensaje", accepted ? user->id : refusal);
  // A refused login still gets a perfil record of the same shape, filled with default values.
  const Profile profile = accepted ? user->perfil : Profile{};
  auto perfil = addRecord(ret, "perfil", "ns1:PerfilUsuario");
  addText(perfil, "nombreApellido", profile.nombreApellido);
  addText(perfil, "colegio", profile.colegio);
  addInt(perfil, "con_mensaje", profile.con_mensaje);
  addText(perfil, "contenido_mensaje", profile.contenido_mensaje);
  addInt(perfil, "con_voz", profile.con_voz);
  // "{base}" is filled in at answer time, so the stored URL follows whatever setBaseUrl() last
  // set.
  addText(perfil, "voz_url", replaceAll(profile.voz_url, "{base}", baseUrl_));
  return response.str();
}

std::string Platform::verificaConexion(pugi::xml_node call) {
  // Looks only at the open sessions: an unknown user id gives 0, not a fault.
  return scalarReply("verificaConexion", openSessions_.count(requiredText(call, "usuario_id")) ? 1 : 0);
}

// Answers 1 for any known user, even one with no open session, as erase() of an absent id does
// nothing. Only an unknown id gives 0.
std::string Platform::cerrarSesion(pugi::xml_node call) {
  const std::string id = requiredText(call, "usuario_id");
  if (!state_.userById(id)) return scalarReply("cerrarSesion", 0);
  openSessions_.erase(id);
  return scalarReply("cerrarSesion", 1);
}

std::string Platform::obtieneDatosModulo(pugi::xml_node call) {
  const User& user = knownUser(requiredText(call, "usuario_id"));
  const Module* asked = state_.moduleByCode(requiredText(call, "modulo"));

  std::vector<const Module*> listed;
  // An unknown module code gets the platform's "no course" answer: empty values, no records.
  UnitValues unit = asked ? state_.unitFor(user) : UnitValues{"", "", 0, 0, 0};
  // A module marked queried_alone is returned by itself; asking for any other module returns every
  // module in the state. The pointers refer into state_, which this handler does not change.
  if (asked && asked->queried_alone) {
    listed.push_back(asked);
  } else if (asked) {
    for (const Module& m : state_.modules) listed.push_back(&m);
  }

  SoapResponse response("obtieneDatosModulo", "ns1:DatosUnidad");
  auto ret = response.ret();
  addText(ret, "curso", unit.curso);
  addText(ret, "id_unidad", unit.id_unidad);
  addInt(ret, "unidad_libre", unit.unidad_libre);
  addInt(ret, "cursar_unidad", unit.cursar_unidad);
  addInt(ret, "aprueba_post_test", unit.aprueba_post_test);
  auto list = addRecord(ret, "listado_modulos", "SOAP-ENC:Array");
  // The declared length must equal the number of records appended below: three modules give
  // "ns1:DatosModulo[3]", an unknown module code "[0]".
  list.append_attribute("SOAP-ENC:arrayType") = ("ns1:DatosModulo[" + std::to_string(listed.size()) + "]").c_str();
  for (const Module* m : listed) addModuleRecord(list, *m, user);
  return response.str();
}

// Adds reading time to the user's progress and, for a lesson page, marks the page as seen. Every
// check that can raise a fault comes before the first change, so a refused call leaves the state
// as it was.
std::string Platform::registraTiempo(pugi::xml_node call) {
  const std::string usuarioId = requiredText(call, "usuario_id");
  const std::string idModulo = requiredText(call, "id_modulo");
  // These must be present, but their values are not used.
  for (const char* unchecked : {"curso", "id_unidad", "paso"}) requiredChild(call, unchecked);
  const std::string nombrePaso = requiredText(call, "nombre_paso");
  const auto seconds = wholeNumber(requiredText(call, "Ttotal"));
  if (!seconds) throw SoapFault{"Client", "Ttotal debe ser un número entero de segundos"};

  User& user = knownUser(usuarioId);
  const Module& module = knownModule(idModulo);
  // A quiz reports "evaluacionN" (the final test "evaluacion") and records time only;
  // a lesson page reports its page number, which joins the lesson's step list.
  std::optional<long long> page;
  if (!nombrePaso.starts_with("evaluacion")) {
    page = wholeNumber(nombrePaso);
    // With 5 pages, "5" is accepted while "0" and "6" are faults. A module without a page count
    // takes any page up to the largest int, which keeps the later cast to int exact.
    const long long last = module.pages > 0 ? module.pages : std::numeric_limits<int>::max();
    if (!page || *page < 1 || *page > last)
      throw SoapFault{"Client", "nombre_paso no es una página del módulo: " + nombrePaso};
  }
  // find() instead of operator[], so that a sum refused below does not leave an empty progress
  // entry behind.
  const auto recorded = user.progress.find(module.cod_modulo);
  long long total = 0;
  // The builtin returns true when the sum does not fit in long long; otherwise total holds it, for
  // example 100 recorded plus 50 sent gives 150.
  if (__builtin_add_overflow(recorded == user.progress.end() ? 0 : recorded->second.seconds, *seconds, &total))
    throw SoapFault{"Client", "Ttotal suma más segundos de los que el módulo puede registrar"};

  Progress& progress = user.progress[module.cod_modulo];
  progress.seconds = total;
  if (page) {
    progress.pasos.insert(static_cast<int>(*page));
    // Every page of the lesson recorded: the platform approves the lesson.
    bool allPages = module.pages > 0;
    // Looks for each page by number: with 3 pages, having 1 and 3 stops at 2 and approves nothing.
    // A module without a page count is never approved this way.
    for (int n = 1; allPages && n <= module.pages; ++n) allPages = progress.pasos.count(n) > 0;
    if (allPages) {
      progress.modulo_cursado = 1;
      progress.aprobado = 1;
    }
  }
  persist();

  SoapResponse response("registraTiempo", "ns1:RespuestaTiempo");
  addInt(response.ret(), "res", 1);
  addText(response.ret(), "modulo_pasos", stepListText(progress.pasos));
  return response.str();
}

// Scores one attempt by counting the answers the client has already marked "Correcta". User and
// module are looked up before anything is changed, so an unknown id leaves the state untouched.
std::string Platform::registraEvaluacion(pugi::xml_node call) {
  auto datos = requiredChild(call, "datos");
  auto datosUsuario = requiredChild(datos, "datos_usuario");
  User& user = knownUser(requiredText(datosUsuario, "usuario_id"));
  const Module& module = knownModule(requiredText(datosUsuario, "id_modulo"));
  auto preguntas = requiredChild(datos, "preguntas");

  unsigned answers = 0, correct = 0;
  for (auto pregunta : preguntas.children()) {
    // Skips white space, comments and elements of other names, which would otherwise count as
    // wrong answers.
    if (pregunta.type() != pugi::node_element || localName(pregunta) != "pregunta") continue;
    ++answers;
    // The match is exact, including case and spaces. A question without valor_respuesta yields an
    // empty text and so counts as answered wrongly.
    if (textOf(childNamed(pregunta, "valor_respuesta")) == "Correcta") ++correct;
  }

  Progress& progress = user.progress[module.cod_modulo];
  progress.modulo_cursado = 1;
  progress.attempts += 1;
  // The score is that of the latest attempt, not the best: 3 of 4 stores "3" and approves, and a
  // later 1 of 4 stores "1" while aprobado stays 1.
  progress.puntaje_usuario = std::to_string(correct);
  // Once approved, a module stays approved whatever a later attempt scores.
  if (approves(correct, answers)) progress.aprobado = 1;
  persist();
  return scalarReply("registraEvaluacion", 1);
}

// Gives a reference into state_, to be used only while the lock is held. It never returns for an
// unknown id: the exception ends the handler and becomes the fault reply.
User& Platform::knownUser(const std::string& id) {
  User* user = state_.userById(id);
  if (!user) throw SoapFault{"Client", "Usuario desconocido: " + id};
  return *user;
}

const Module& Platform::knownModule(const std::string& id) const {
  const Module* module = state_.moduleById(id);
  if (!module) throw SoapFault{"Client", "Módulo desconocido: " + id};
  return *module;
}

bool Platform::isEndpointPath(std::string_view path) const {
  // The default endpoint is served even when no user is assigned to it.
  if (path == kDefaultEndpoint) return true;
  for (const User& user : state_.users)
    if (user.endpoint == path) return true;
  return false;
}

// A failed save is reported on stderr only: the change stays in memory and the client still gets
// its normal answer. Without a writeBack path nothing is written.
void Platform::persist() {
  if (!writeBack_) return;
  try {
    saveStateAtomic(*writeBack_, state_);
  } catch (const std::exception& e) {
    std::cerr << "platform-fake: " << e.what() << "\n";
  }
}

}  // namespace fake
