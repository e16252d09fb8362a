/*
 * Sends one SOAP operation over HTTP and turns the outcome into a result for the caller's handler.
 * The client's `preparar` fills a heap-held state, `enviar` posts from it, and `entregar` sorts
 * the reply. At most one transfer is tracked per request; sending again, assigning over it or
 * destroying it cancels that transfer.
 */
#include "platform/cliente_soap.hpp"

#include "platform/configuracion.hpp"
#include "platform/endpoint.hpp"

namespace curso {

// `http` is not owned and is used again on cancelling, so the service must outlive every request
// with a transfer under way. An `enCurso` of 0 means none is.
struct PeticionSoap::Estado {
  rt::HttpService* http = nullptr;
  rt::OwnerId owner = rt::kNoOwner;
  std::string endpoint;
  OperacionSoap operacion;
  SiSeSuelta siSeSuelta = SiSeSuelta::Cancela;
  rt::RequestId enCurso = 0;

  void cancelar() {
    if (enCurso != 0) http->cancel(enCurso);
    enCurso = 0;
  }
};

namespace {

void entregar(const rt::HttpOutcome& salida, const ManejadorSoap& alTerminar) {
  if (!alTerminar) return;
  ResultadoSoap r;
  if (salida.kind != rt::HttpOutcome::Kind::Completed) {
    r.error = salida.error;
    alTerminar(r);
    return;
  }
  const RespuestaSoap respuesta(salida.body);
  if (respuesta.falloDelServicio()) {
    // An error page or a SOAP fault says nothing about the request: it failed like a transfer.
    r.error = "no answer of the service";
  } else if (respuesta.legible()) {
    r.tipo = TipoResultado::Respuesta;
    r.retorno = respuesta.retorno();
  } else {
    r.tipo = TipoResultado::RespuestaIlegible;
  }
  alTerminar(r);
}

const std::string kVacio;
const OperacionSoap kNinguna;

}  // namespace

PeticionSoap::PeticionSoap() = default;
PeticionSoap::PeticionSoap(std::unique_ptr<Estado> estado) : estado_(std::move(estado)) {}
// Moving hands over the pointer only; the state keeps its address, which a running callback relies
// on.
PeticionSoap::PeticionSoap(PeticionSoap&&) noexcept = default;

PeticionSoap& PeticionSoap::operator=(PeticionSoap&& otra) noexcept {
  if (this != &otra) {
    // The old transfer must end before its state is freed by the assignment below.
    cancelar();
    estado_ = std::move(otra.estado_);
  }
  return *this;
}

PeticionSoap::~PeticionSoap() { cancelar(); }

void PeticionSoap::cancelar() {
  if (estado_) estado_->cancelar();
}

// A transfer under way is not cancelled: its envelope was built when it was sent.
void PeticionSoap::olvidarOperacion() {
  if (!estado_) return;
  estado_->operacion = OperacionSoap{};
  estado_->endpoint.clear();
}

const std::string& PeticionSoap::endpoint() const { return estado_ ? estado_->endpoint : kVacio; }
const OperacionSoap& PeticionSoap::operacion() const {
  return estado_ ? estado_->operacion : kNinguna;
}

bool PeticionSoap::enviar(ManejadorSoap alTerminar, std::string* porQueNo) {
  if (!estado_) {
    if (porQueNo) *porQueNo = "no request prepared";
    return false;
  }
  Estado& e = *estado_;
  e.cancelar();  // the latest send is the one that counts
  // The earlier transfer is already cancelled here, so a refused endpoint ends it too.
  if (!endpointAceptable(e.endpoint, urlSoapServerNubo())) {
    if (porQueNo) *porQueNo = "endpoint not accepted";
    return false;
  }
  // The transfer ends before the state does (the destructor cancels it), so the callback may
  // hold the state's address; it touches it before the handler, which may destroy the request.
  Estado* estado = estado_.get();
  e.enCurso = e.http->post(
      e.owner, e.endpoint, {headerSoapType, headerSoapAction}, construirSobre(e.operacion),
      [estado, alTerminar = std::move(alTerminar)](const rt::HttpOutcome& salida) {
        // Cleared first, so a handler that sends again or destroys the request finds no finished
        // transfer to cancel.
        estado->enCurso = 0;
        entregar(salida, alTerminar);
      },
      rt::HttpPostOptions{.timeLimitMs = limiteEsperaMs(),
                          .finishesWhenDropped = e.siSeSuelta == SiSeSuelta::LlegaIgual},
      porQueNo);
  return e.enCurso != 0;
}

PeticionSoap ClienteSoap::preparar(std::string endpoint, OperacionSoap operacion,
                                   SiSeSuelta siSeSuelta) const {
  auto estado = std::make_unique<PeticionSoap::Estado>();
  estado->http = &http_;
  estado->owner = owner_;
  estado->endpoint = std::move(endpoint);
  estado->operacion = std::move(operacion);
  estado->siSeSuelta = siSeSuelta;
  return PeticionSoap(std::move(estado));
}

}  // namespace curso
