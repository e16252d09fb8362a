#pragma once
// The report of a finished quiz or final test. The end frame sends `registraEvaluacion` with
// every answer; its reply sends the quiz's `registraTiempo`; that reply lets the quiz timeline
// play on to its results frame. Input/output failures of either report are counted in
// `reintentos` and shown on the quiz's `popMensajes` (PopMensajesEvaluacion): frame 4 with a
// retry, which sends again the report that failed and what follows it, or frame 5 past the
// limit and for an unreadable reply, which ends the chain.
#include <string>

#include "platform/cliente_soap.hpp"
#include "platform/operaciones.hpp"
#include "platform/reintentos.hpp"
#include "runtime/clip.hpp"

namespace curso {

// What the end frame hands over besides the values of `datosEvaluacion`.
struct FinEvaluacion {
  std::string urlNuboSoap;  // the user's endpoint, the quiz's copy of frame 2
  long long Tini = 0;       // whole seconds of the application clock at frame 2, halves up
  std::string nombrepaso;   // "evaluacion1" to "evaluacion8"; "evaluacion" for the final test
};

// The main timeline of every quiz and of the final test derives from this. Both reports are
// requests of that timeline; a report once sent still goes out when the student closes the
// quiz, but an outcome or a retry that comes once the timeline has left its end frame is
// dropped.
class EvaluacionConInforme : public rt::Clip {
 public:
  explicit EvaluacionConInforme(int totalFrames);

  // A new assessment report from the quiz's values as they stand now (the stopwatch too), on a
  // request of its own; the time report follows its reply. The end frame sends the first; the
  // retry animation's frame 330 sends the others, or only the time report again once the
  // platform has answered the assessment.
  void saveEvaluacion();

 protected:
  // The end frame's script: halts the timeline there, sets `reintentos` to 1, sends the
  // assessment report and prepares the time report, whose Ttotal is the clock now in whole
  // seconds (halves up) less Tini, the same for every send.
  void marcoFinal(FinEvaluacion fin);

  // The quiz's values as they stand now: the session copies, the start stamps, the two counts,
  // the stopwatch `v_cronometro` as `tiempo_total` and one record per question, in order.
  virtual DatosEvaluacion datosEvaluacion() const = 0;

 private:
  bool enMarcoFinal() const;
  void completeHandlerSaveEvalUrl(const ResultadoSoap& r);
  void guardarAvance();
  void completeHandlerGrabarAvance(const ResultadoSoap& r);
  bool sigue(const ResultadoSoap& r);

  Reintentos reintentos;
  int marcoFinal_ = 0;  // the end frame, once reached
  std::string endpoint_;  // the quiz's `urlNuboSoap`, as the end frame handed it over
  bool evaluacionRecibida_ = false;  // the platform answered this run's assessment report
  long long Tfin = 0, Ttotal = 0;
  std::string nombrepaso;
  PeticionSoap requestSaveEvalUrl, requestGrabarAvanceUrl;
};

}  // namespace curso
