#pragma once
// The main timeline of a typed quiz: start frame (close button, start stamps, stopwatch,
// session copies), presenter cues, 14 questions with their set-up, wait, right-answer, jump and
// wrong-answer frames, the end frame that hands over to the report, the results frame, two
// review pages and the exit. A quiz is a description on this engine.
#include <array>
#include <string>
#include <vector>

#include "assessment/quiz/engine/banco.hpp"
#include "assessment/quiz/engine/pregunta_escrita.hpp"
#include "assessment/report/evaluacion_con_informe.hpp"

namespace curso {

struct PlanPregunta {
  int setup, espera, bien, salto, mal;
};

struct DescripcionCuestionario {
  int numero;                // quiz N: its content id "evalN", its step name "evaluacionN"
  const char* presentador;   // "boy" or "girl"
  struct Cue {
    int marco, pose;
  };
  std::vector<Cue> cues;     // the presenter's, on the quiz timeline
  std::array<PlanPregunta, kPreguntasQuiz> preguntas;
  int final, resultados;
  std::array<int, 2> revision;  // rows 1 to 7, rows 8 to 14
  int exit;
  // A typed quiz: its bank and the case forms every question accepts.
  std::vector<FormaCaso> formas = {};
  const BancoEscrito* banco = nullptr;
  // A choice quiz instead: its bank and each question's right position (1 to 4).
  const BancoOpciones* opciones = nullptr;
  std::array<int, kPreguntasQuiz> correctas = {};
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

  std::string idContenido() const { return "eval" + std::to_string(d_.numero); }
  int accionResultados() const { return accion; }  // 1: every answer right; 2: otherwise
  // What the check of question N (1 to 14) accepts.
  const std::vector<std::string>& aceptadas(int n) const { return aceptadas_[n - 1]; }

 protected:
  DatosEvaluacion datosEvaluacion() const override;

 private:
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
  std::array<std::vector<std::string>, kPreguntasQuiz> aceptadas_;
  std::array<Registro, kPreguntasQuiz> registros_{};
  std::array<std::string, kPreguntasQuiz> textos_;  // texto1a ... : the field as read at a check
  std::array<std::string, kPreguntasQuiz> respuestaUsuario;  // the wrong option clicked
  std::string nextBien, nextMal;
  int idx = 0;
  bool conOpciones() const { return d_.opciones != nullptr; }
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
