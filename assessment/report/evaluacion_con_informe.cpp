#include "assessment/report/evaluacion_con_informe.hpp"

#include <cmath>
#include <iostream>
#include <string_view>
#include <utility>

namespace curso {

namespace {

// A development trace line: it carries no behaviour.
void traza(std::string_view etiqueta, const std::string& valor) {
  std::cerr << etiqueta << " --> " << valor << '\n';
}

}  // namespace

EvaluacionConInforme::EvaluacionConInforme(int totalFrames) : rt::Clip(totalFrames) {
  exposeGetter("reintentos", [this] { return rt::Value(reintentos.valor()); });
  expose("Ttotal", Ttotal);
}

bool EvaluacionConInforme::enMarcoFinal() const {
  return marcoFinal_ != 0 && currentFrame() == marcoFinal_;
}

void EvaluacionConInforme::marcoFinal(FinEvaluacion fin) {
  // Halted before the quiz's values are read: a fault there must not let the quiz run on to
  // its results unreported.
  stop();
  marcoFinal_ = currentFrame();
  endpoint_ = std::move(fin.urlNuboSoap);
  reintentos.iniciar();
  evaluacionRecibida_ = false;
  saveEvaluacion();
  // No outcome arrives before this frame has finished, so the time report is ready for it.
  Tfin = segundosEnteros(nowMs());
  Ttotal = Tfin - fin.Tini;
  nombrepaso = std::move(fin.nombrepaso);
  const DatosEvaluacion quien = datosEvaluacion();
  requestGrabarAvanceUrl = ClienteSoap(http()).preparar(
      endpoint_, operacion::registraTiempo({.usuario_id = quien.usuario_id,
                                              .curso = quien.curso,
                                              .id_modulo = quien.id_modulo,
                                              .id_unidad = quien.id_unidad,
                                              .paso = "1",  // always, for a quiz
                                              .nombre_paso = nombrepaso,
                                              .Ttotal = Ttotal}),
      SiSeSuelta::LlegaIgual);
}

void EvaluacionConInforme::saveEvaluacion() {
  if (!enMarcoFinal()) return;  // closed: nothing more goes out
  // A retry sends only what did not arrive: an assessment the platform answered would be
  // recorded as a second attempt.
  if (evaluacionRecibida_) return guardarAvance();
  // Assigning over the previous request drops nothing: no report is in flight when a new one
  // starts, since a retry is offered only after a failure.
  requestSaveEvalUrl = ClienteSoap(http()).preparar(
      endpoint_, operacion::registraEvaluacion(datosEvaluacion()), SiSeSuelta::LlegaIgual);
  std::string porQueNo;
  if (!requestSaveEvalUrl.enviar([this](const ResultadoSoap& r) { completeHandlerSaveEvalUrl(r); },
                                 &porQueNo))
    traza("saveEvaluacion", porQueNo);
}

void EvaluacionConInforme::completeHandlerSaveEvalUrl(const ResultadoSoap& r) {
  if (!sigue(r)) return;
  evaluacionRecibida_ = true;
  guardarAvance();
}

void EvaluacionConInforme::guardarAvance() {
  std::string porQueNo;
  if (!requestGrabarAvanceUrl.enviar(
          [this](const ResultadoSoap& r) { completeHandlerGrabarAvance(r); }, &porQueNo))
    traza("guardarAvance", porQueNo);
}

void EvaluacionConInforme::completeHandlerGrabarAvance(const ResultadoSoap& r) {
  if (sigue(r)) play();  // on to the results frame; nothing of the reply is kept
}

// Whether an outcome of either report lets the chain go on: a readable reply, whatever the
// platform answered, while the quiz still waits on its end frame. A failure shows its message.
bool EvaluacionConInforme::sigue(const ResultadoSoap& r) {
  if (!enMarcoFinal()) return false;
  if (r.tipo == TipoResultado::Respuesta) return true;
  // An unreadable reply is not counted: sending the same report again would not mend it.
  const int marco = r.tipo == TipoResultado::RespuestaIlegible ? kMarcoErrorFinal
                                                                : reintentos.registrarFallo();
  get<rt::Clip>("popMensajes").gotoAndStop(marco);
  return false;
}

}  // namespace curso
