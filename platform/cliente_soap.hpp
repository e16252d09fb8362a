#pragma once
// `ClienteSoap`: the one way the course talks to the platform. A prepared request is sent over
// the runtime's HTTP service and has one outcome per send, delivered between frames.

#include <functional>
#include <memory>
#include <string>

#include "platform/respuesta.hpp"
#include "platform/sobre.hpp"
#include "runtime/http.hpp"

namespace curso {

// The two request headers, on every request exactly once each and in this order.
inline const rt::HttpHeader headerSoapType{"content-type", "text/xml"};
inline const rt::HttpHeader headerSoapAction{"SOAPAction", "/soap/action/query"};

enum class TipoResultado {
  Respuesta,          // a readable reply: `retorno` gives the items
  RespuestaIlegible,  // not XML, refused as unsafe, or the way down to `retorno` missing
  // The transfer failed (connection, TLS, an HTTP error status, too big), or its body was no
  // answer of the service (a SOAP fault, an XML page that is no SOAP envelope).
  FalloEntradaSalida
};

// The outcome of one send. `retorno` (possibly missing) is valid only while the handler runs:
// read the records there.
struct ResultadoSoap {
  TipoResultado tipo = TipoResultado::FalloEntradaSalida;
  ItemSoap retorno;
  std::string error;  // FalloEntradaSalida: a short description, never the body
};

using ManejadorSoap = std::function<void(const ResultadoSoap&)>;

// What becomes of a send in flight when its request or its owner ends first.
enum class SiSeSuelta {
  Cancela,    // the transfer stops
  LlegaIgual  // a report once handed over: it still goes out to its end, its outcome unheard
};

// A request prepared with its endpoint, operation and parameters; it may be sent many times.
// Every send ends within the time limit of `limiteEsperaMs`, past which it is a failed
// connection. Sending again before the earlier send has an outcome supersedes that send: only
// the latest one has an outcome. Destroying the request, assigning another one over it, or
// releasing its owner drops the outcome of its send in flight (see SiSeSuelta for the transfer).
class PeticionSoap {
 public:
  PeticionSoap();  // nothing prepared: every send fails at once
  ~PeticionSoap();
  PeticionSoap(PeticionSoap&&) noexcept;
  PeticionSoap& operator=(PeticionSoap&&) noexcept;

  // Builds the envelope and posts it with the two headers. False when the transfer cannot even
  // start (an endpoint that is not accepted, the HTTP service's refusal): then `*porQueNo`
  // says why and no outcome follows. Otherwise `alTerminar` runs once, later, from the frame
  // loop; never inside this call.
  bool enviar(ManejadorSoap alTerminar, std::string* porQueNo = nullptr);
  // Drops the outcome of the send in flight, if any.
  void cancelar();
  // Forgets the operation and its parameters (a login's password) once its envelope has gone
  // out; the send in flight keeps its outcome, a later send fails.
  void olvidarOperacion();

  const std::string& endpoint() const;
  const OperacionSoap& operacion() const;

 private:
  friend class ClienteSoap;
  struct Estado;
  explicit PeticionSoap(std::unique_ptr<Estado> estado);
  std::unique_ptr<Estado> estado_;
};

class ClienteSoap {
 public:
  // Requests are posted on `http` on behalf of `owner`, so that they end with it.
  ClienteSoap(rt::HttpService& http, rt::OwnerId owner) : http_(http), owner_(owner) {}
  // Content's way: `ClienteSoap cliente(http());` from any of its objects.
  explicit ClienteSoap(rt::HttpClient client) : ClienteSoap(client.service, client.owner) {}

  PeticionSoap preparar(std::string endpoint, OperacionSoap operacion,
                        SiSeSuelta siSeSuelta = SiSeSuelta::Cancela) const;

 private:
  rt::HttpService& http_;
  rt::OwnerId owner_;
};

}  // namespace curso
