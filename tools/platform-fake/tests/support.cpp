/*
 * Builds the requests that the tests send and takes the replies apart. Bodies are made as pugixml
 * trees on one common envelope; post() wraps a body for a direct call to the platform, while
 * rawPost() turns it into HTTP bytes for roundTrip() to carry over a loopback socket. ReadReply
 * then walks a reply body by element position, and parseResponse() splits raw HTTP first where a
 * socket was used. Socket errors throw, whereas a malformed reply yields empty values for the test
 * to check.
 */
#include "support.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace fake::test {
namespace {

// Returns a handle into `doc`, which must outlive it. The empty Header makes Body the second child
// of the envelope, unlike the replies ReadReply expects, where Body comes first.
pugi::xml_node operationElement(pugi::xml_document& doc, const std::string& operation) {
  auto envelope = doc.append_child("soapenv:Envelope");
  envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  envelope.append_attribute("xmlns:soapenv") = "http://schemas.xmlsoap.org/soap/envelope/";
  envelope.append_attribute("xmlns:urn") = "urn:wssNubo";
  envelope.append_child("soapenv:Header");
  auto op = envelope.append_child("soapenv:Body").append_child(("urn:" + operation).c_str());
  op.append_attribute("soapenv:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
  return op;
}

std::string serialise(const pugi::xml_document& doc) {
  std::ostringstream out;
  // Saving also escapes text, so callers pass values such as "a&b<c>" raw.
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

void appendText(pugi::xml_node parent, const std::string& name, const std::string& value) {
  auto child = parent.append_child(name.c_str());
  // An empty value gets no text node, so the element is written self-closed.
  if (!value.empty()) child.text() = value.c_str();
}

}  // namespace

// Parameters are written in the order given, and a repeated name gives repeated elements.
std::string soapBody(const std::string& operation, const Params& params) {
  pugi::xml_document doc;
  auto op = operationElement(doc, operation);
  for (const auto& [name, value] : params) {
    auto param = op.append_child(name.c_str());
    param.append_attribute("xsi:type") = "xsd:string";
    if (!value.empty()) param.text() = value.c_str();
  }
  return serialise(doc);
}

// `correct` must not exceed `answers`, since the count of wrong ones is an unsigned subtraction.
// With 12 of 14, blocks 1 to 12 are right, 13 and 14 are wrong, and total_respuestas_incorrectas
// is 2.
std::string evaluationBody(const std::string& userId, const std::string& moduleId, unsigned correct,
                           unsigned answers) {
  pugi::xml_document doc;
  auto datos = operationElement(doc, "registraEvaluacion").append_child("datos");
  datos.append_attribute("xsi:type") = "xsd:string";
  auto user = datos.append_child("datos_usuario");
  appendText(user, "usuario_id", userId);
  // The values 900 and 31 match the unit in kFixtureState, while the 7777 below is the
  // id_unidad_modulo of none of its modules.
  appendText(user, "curso", "900");
  appendText(user, "id_unidad", "31");
  appendText(user, "id_modulo", moduleId);
  appendText(user, "id_unidad_modulo", "7777");
  appendText(user, "fecha_ini", "07-03-2025");
  appendText(user, "hora_ini", "09:15:00");
  auto preguntas = datos.append_child("preguntas");
  preguntas.append_attribute("total_preguntas") = answers;
  preguntas.append_attribute("total_respuestas_correctas") = correct;
  preguntas.append_attribute("total_respuestas_incorrectas") = answers - correct;
  preguntas.append_attribute("tiempo_total") = "00:04:10";
  for (unsigned n = 1; n <= answers; ++n) {
    auto pregunta = preguntas.append_child("pregunta");
    appendText(pregunta, "id_pregunta", std::to_string(n));
    appendText(pregunta, "titulo_pregunta", "Where is she from?");
    appendText(pregunta, "respuesta_plataforma", "Chile");
    // The wrong answer holds characters that XML must escape, so any body with a mistake in it
    // also exercises unescaping on the receiving side.
    appendText(pregunta, "respuesta_usuario", n <= correct ? "Chile" : "Peru & <Bolivia>");
    appendText(pregunta, "valor_respuesta", n <= correct ? "Correcta" : "Incorrecta");
  }
  return serialise(doc);
}

// `seconds` is text, so that a test can also send something that is not a number.
std::string timeReportBody(const std::string& userId, const std::string& moduleId, const std::string& nombrePaso,
                           const std::string& seconds) {
  return soapBody("registraTiempo", {{"usuario_id", userId},
                                     {"curso", "900"},
                                     {"id_modulo", moduleId},
                                     {"id_unidad", "31"},
                                     {"paso", "1"},
                                     {"nombre_paso", nombrePaso},
                                     {"Ttotal", seconds}});
}

HttpRequest post(std::string body, std::string target) {
  return {"POST", std::move(target), {"content-type: text/xml", "SOAPAction: /soap/action/query"},
          std::move(body)};
}

// `k` drops only on elements, so comments and text don't shift positions: for a comment, <a> and
// <b>, k = 1 gives <b>. Past the end the result is a null node, whose own children are again null,
// so calls can be chained without checks.
pugi::xml_node nthElement(pugi::xml_node parent, int k) {
  for (auto child : parent.children())
    if (child.type() == pugi::node_element && k-- == 0) return child;
  return {};
}

ReadReply::ReadReply(const std::string& body) {
  // On a parse error `ret_` stays null and `readable_` false; text() then gives "" and count() 0.
  if (!doc_.load_string(body.c_str())) return;
  ret_ = nthElement(nthElement(nthElement(doc_.document_element(), 0), 0), 0);
  // Needs only an element inside Body, one level above `ret_`, so an operation element without
  // children still counts as readable.
  readable_ = static_cast<bool>(nthElement(nthElement(doc_.document_element(), 0), 0));
}

pugi::xml_node ReadReply::at(std::initializer_list<int> path) const {
  // An empty path stays at `ret_` itself; {5, 2, 0} goes to its sixth child, then that one's
  // third, then the first.
  pugi::xml_node node = ret_;
  for (int k : path) node = nthElement(node, k);
  return node;
}

// Gives "" both for a missing element and for one without text; use count() on the parent to tell
// them apart.
std::string ReadReply::text(std::initializer_list<int> path) const { return at(path).child_value(); }

std::size_t ReadReply::count(std::initializer_list<int> path) const {
  std::size_t n = 0;
  for (auto child : at(path).children()) n += child.type() == pugi::node_element;
  return n;
}

std::string ReadReply::faultCode() const {
  auto fault = nthElement(nthElement(doc_.document_element(), 0), 0);
  // Matching the end of the name accepts whatever namespace prefix the reply uses.
  return std::string_view(fault.name()).ends_with("Fault") ? fault.child_value("faultcode") : "";
}

// Tests address modules and users by index, so reordering entries breaks them. Some values are
// awkward on purpose of coverage: markup characters in a login, CDATA inside a message, and the
// pages 5, 1, 2 out of order.
const char* const kFixtureState = R"json({
  "unit": {"curso": "900", "id_unidad": "31", "unidad_libre": 0, "cursar_unidad": 1, "aprueba_post_test": 0},
  "modules": [
    {"cod_modulo": "Level 8_u2_l1", "id_modulo": "11", "id_unidad_modulo": "111", "tipo_modulo": "leccion",
     "puntaje_total": "8", "pages": 8},
    {"cod_modulo": "Level 8_u2_test1", "id_modulo": "21", "id_unidad_modulo": "121", "tipo_modulo": "evaluacion",
     "puntaje_total": "14"},
    {"cod_modulo": "Level 8_u2_l2", "id_modulo": "12", "id_unidad_modulo": "112", "tipo_modulo": "leccion",
     "cursar_modulo": 0, "puntaje_total": "3", "pages": 3},
    {"cod_modulo": "Level 8_u2_test2", "id_modulo": "22", "id_unidad_modulo": "122", "tipo_modulo": "evaluacion",
     "puntaje_total": "14"},
    {"cod_modulo": "Level 8_u2_pretest2", "id_modulo": "30", "id_unidad_modulo": "130", "tipo_modulo": "posttest",
     "puntaje_total": "30", "queried_alone": true}
  ],
  "users": [
    {"login": "ana.rojas", "password": "s3creta", "id": "501",
     "perfil": {"nombreApellido": "Ana Rojas", "colegio": "Colegio Los Aromos & Cía", "con_mensaje": 1,
                "contenido_mensaje": "<b>Hola</b><br><![CDATA[Lee el <i>aviso</i>]]>", "con_voz": 1,
                "voz_url": "{base}/voz"},
     "progress": {
       "Level 8_u2_l1": {"cursar_modulo": 0, "modulo_cursado": 1, "puntaje_usuario": "2", "aprobado": 0,
                         "pasos": [5, 1, 2], "seconds": 1460},
       "Level 8_u2_test1": {"modulo_cursado": 1, "puntaje_usuario": "12", "aprobado": 1}
     }},
    {"login": "a&b<c>", "password": "x", "id": "502", "endpoint": "/colegio/wss.php",
     "perfil": {"nombreApellido": "Beto Díaz"},
     "unit": {"unidad_libre": 1, "aprueba_post_test": 1}}
  ]
})json";

State fixtureState() { return stateFromJson(Json::parse(kFixtureState)); }

// The caller owns the returned descriptor and must close it.
int connectTo(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A safety net against a hanging server: a test fails instead of blocking the suite. It is
  // no measure: a body of the largest size takes the sanitizer build seconds of processor time
  // to read, check and log, many more on a busy machine.
  timeval timeout{60, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
  return fd;
}

void sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // send() may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, a server that
    // has already closed would end the whole test process with SIGPIPE instead of causing the
    // exception below.
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string readToEnd(int fd) {
  std::string out;
  char chunk[8192];
  while (true) {
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    // The receive timeout set in connectTo() also ends up here.
    if (n < 0) throw std::runtime_error("no answer from the server");
    // Zero means that the server closed its side, the only normal way out: a connection kept open
    // runs into the timeout.
    if (n == 0) return out;
    out.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string roundTrip(std::uint16_t port, std::string_view bytes) {
  int fd = connectTo(port);
  sendAll(fd, bytes);
  std::string answer = readToEnd(fd);
  ::close(fd);
  return answer;
}

// Only Host and Content-Length are added to `headers`, so passing an empty list sends a request
// without a content type or SOAPAction.
std::string rawPost(const std::string& target, const std::string& body, const std::vector<std::string>& headers) {
  std::string request = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& h : headers) request += h + "\r\n";
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return request;
}

HttpResponse parseResponse(const std::string& raw) {
  HttpResponse response;
  auto headEnd = raw.find("\r\n\r\n");
  // "HTTP/1.1 " takes 9 characters and the status code 3, hence the minimum of 12. Anything
  // shorter, or without the blank line, returns status 0.
  if (raw.size() < 12 || headEnd == std::string::npos) return response;
  response.status = std::stoi(raw.substr(9, 3));
  std::string head = raw.substr(0, headEnd);
  std::size_t at = head.find("\r\n");
  // `at` is the line break before the next header, so the status line is skipped. In "HTTP/1.1 200
  // OK\r\nA: 1\r\nB: 2" the breaks are at 15 and 21, and the first header is the 21 - 15 - 2 = 4
  // characters from 17. The last header has no break after it and runs to the end.
  while (at != std::string::npos) {
    auto next = head.find("\r\n", at + 2);
    response.headers.push_back(head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
    at = next;
  }
  // Takes all that was received after the blank line, without comparing it with Content-Length.
  response.body = raw.substr(headEnd + 4);
  return response;
}

}  // namespace fake::test
