#pragma once
// The main timeline of a typed quiz: start frame (close button, start stamps, stopwatch,
// session copies), presenter cues, 14 questions with their set-up, wait, right-answer, jump and
// wrong-answer frames, the end frame that hands over to the report, the results frame, two
// review pages and the exit. A quiz is a description on this engine.
#include <array>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "assessment/quiz/engine/banco.hpp"
#include "pages/framework/pregunta_escrita.hpp"
#include "assessment/report/evaluacion_con_informe.hpp"

namespace curso {

// A question's frames: its set-up, the wait for its answer (a right one goes on from the next
// frame, "bien"), and its jump to the next question (a wrong one goes on from the next, "mal").
struct PlanPregunta {
  int setup, espera, salto;
  int bien() const { return espera + 1; }
  int mal() const { return salto + 1; }
};

struct DescripcionCuestionario {
  int numero;                // quiz N: its content id "evalN", its step name "evaluacionN"
  // Other names where they differ (the final test: "pre1", "evaluacion"; its own caption).
  const char* idContenido = nullptr;
  const char* nombrepaso = nullptr;
  const char* rotulo = nullptr;
  const char* presentador;   // "boy" or "girl"
  struct Cue {
    int marco, pose;
  };
  std::vector<Cue> cues;     // the presenter's, on the quiz timeline
  std::vector<PlanPregunta> preguntas;  // 14 in a quiz, 30 in the final test
  int final, resultados;
  std::vector<int> revision;     // the review pages' frames, one after the other
  std::vector<int> filas = {7, 7};  // how many rows each review page shows
  int exit;
  int ultimo = 0;                // the timeline's last frame, a stop only; 0: the exit frame
  // A typed quiz: its bank and the case forms every question accepts; a question listed in
  // `formasDe` (by number) accepts its own forms instead.
  std::vector<FormaCaso> formas = {};
  std::vector<std::pair<int, std::vector<FormaCaso>>> formasDe = {};
  std::span<const PreguntaBanco> banco = {};
  // A choice quiz instead: its bank and each question's right position (1 to 4); with
  // `textosEnCampos` the set-up frames write the question and its options into the fields
  // `titulo_pregunta` and `alternativaA` to `alternativaD`.
  std::span<const PreguntaOpciones> opciones = {};
  std::vector<int> correctas = {};
  bool textosEnCampos = false;
  // The empty-answer prompt's own presenter ("boy" or "girl") and the frame where it falls
  // silent; it speaks from frame 25, and the prompt ends 20 frames after it falls silent.
  const char* presentadorVacio = "boy";
  int silencioVacio = 60;
};

// The stopwatch's text: the whole hours (modulo 60), minutes and seconds of `ms`, two digits each.
std::string cronometro(std::uint32_t ms);

// Typed answers, or (with a choice bank) a click on one of four option clips.
class CuestionarioEscrito : public EvaluacionConInforme {
 public:
  explicit CuestionarioEscrito(const DescripcionCuestionario& d);

  // What the option clips use: a click on the right one, or on the wrong one at position k.
  void opcionElegida(bool correcta, int posicion);

  std::string idContenido() const {
    return d_.idContenido ? d_.idContenido : "eval" + std::to_string(d_.numero);
  }
  int preguntas() const { return static_cast<int>(d_.preguntas.size()); }
  int accionResultados() const { return accion; }  // 1: every answer right; 2: otherwise
  // What the check of question N (1 to 14) accepts.
  const std::vector<std::string>& aceptadas(int n) const { return aceptadas_[n - 1]; }

 protected:
  DatosEvaluacion datosEvaluacion() const override;

 private:
  // The constructor's steps, in order.
  void aceptaLasGrafias();
  void exponeLosValores();
  void etiquetas();
  void colocaLasPreguntas();
  void colocaLosResultados();
  void colocaLaRevision();
  void guiones();

  struct Registro {
    int id = 0;
    std::string titulo, plataforma, usuario, valor;
  };
  void inicio();
  void onFrame();
  void setupComun();
  void setup(int n);
  void espera(int n);
  void presionado(rt::Event& e);
  void bien(int n);
  void mal(int n);
  void final();
  void resultados();
  void revision(int pagina);
  void salida();
  void unloader();

  const DescripcionCuestionario& d_;
  std::vector<std::vector<std::string>> aceptadas_;
  std::vector<Registro> registros_;
  std::vector<std::string> textos_;  // texto1a ... : the field as read at a check
  std::vector<std::string> respuestaUsuario;  // the wrong option clicked
  std::string nextBien, nextMal;
  int idx = 0;
  bool conOpciones() const { return !d_.opciones.empty(); }
  std::string titulo(int n) const;
  std::string esperada(int n) const;  // the expected answer of question n
  std::string v_fecha_iniApp, v_hora_iniApp, v_cronometro;
  double lastTime = 0;
  long long Tini = 0;
  std::string urlNuboSoap, idUsuarioAppEval, v_cursoAppEval, v_id_unidadAppEval,
      v_id_moduloAppEval, v_id_unidad_moduloAppEval;
  int v_respuestas_correctas = 0, v_respuestas_incorrectas = 0;
  int v_total_preguntas = 0, v_total_respuestas_correctas = 0, v_total_respuestas_incorrectas = 0;
  int accion = 0;
};

}  // namespace curso
