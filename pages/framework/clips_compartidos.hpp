#pragma once
// The clips that every kind of lesson page shares: the one-shot resume clip, the right- and
// wrong-answer feedback clips and the two narrators. A page declares its resume clips in its own
// table, in one of the shapes below; the feedback clips' shared classes are asked for by name,
// a page's own feedback clip is made from the definition in its table.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.hpp"

namespace curso {

class PaginaLeccion;

// Resumes the page a clip belongs to: its main timeline plays on from where it stands, however
// deeply the clip is nested.
void reanudaPagina(rt::DisplayObject& clip);

// A one-shot clip that plays from its frame 1 as soon as the page shows it and, at its resume
// frame R, lets the page go on.
class ClipReanuda : public rt::Clip {
 public:
  enum class Forma {
    Plano,     // at R: halt, resume the page
    Hablante,  // frame 9: the page's speaker speaks; at R: silent again, resume, halt
    Segmento,  // its own speaker switched at six cues; at R: resume, and play on (wrapping)
    Salto,     // at R: halt, and move the page to a label and play it from there
  };
  struct Definicion {
    Forma forma = Forma::Plano;
    int R = 1;
    int marcos = 0;            // its length; 0: R
    std::string hablante = {};   // Hablante: the page's speaker; Segmento: its own
    std::vector<int> cues = {};  // Segmento: the six frames where its speaker switches
    std::string etiqueta = {};   // Salto: the page's label; none: `alSaltar` moves the page
    std::function<void(rt::Clip& pagina)> alSaltar = {};  // Salto: what the page does first
  };
  // The shapes, as a page's table writes them. A segment runs on 10 frames past R.
  static Definicion plano(int R);
  static Definicion hablante(int R, std::string quien);
  static Definicion segmento(int R, std::string quien, std::vector<int> cues);
  static Definicion salto(int R, std::string etiqueta = {});
  // `arte`: what the clip shows while it plays (nothing by default).
  explicit ClipReanuda(Definicion d, std::function<std::shared_ptr<rt::DisplayObject>()> arte = {});
  const Definicion& definicion() const { return d_; }

 private:
  void alLlegarAR();
  Definicion d_;
};

// The right-answer clip: rests on frame 1; started (frame 2, or its label "in"), it plays to its
// last frame, halts there and resumes the page, once per start.
class FeedbackBien : public rt::Clip {
 public:
  struct Definicion {
    int ultimo = 54;
    bool conEtiquetaIn = false;
  };
  explicit FeedbackBien(Definicion d);
  void empezar();  // from its start frame, also while it plays or after it ended

 private:
  bool conIn_;
};

// The shared class of the right-answer clip; a page with a clip of its own makes it from its
// own Definicion.
std::shared_ptr<FeedbackBien> feedbackBien(std::string_view clase = "feedbackBien");

// The wrong-answer clip: rests on frame 1; started, it plays its feedback and never moves the
// page; at its end it goes back to frame 1.
class FeedbackMal : public rt::Clip {
 public:
  struct Definicion {
    int ultimo = 30;
    bool conEtiquetaIn = false;
    std::function<void(rt::Clip& pagina)> alEmpezar = {};   // on its frame 2
    std::function<void(rt::Clip& pagina)> alTerminar = {};  // on its last frame, back on frame 1
  };
  explicit FeedbackMal(Definicion d);
  void empezar();

 private:
  Definicion d_;
};

// The shared classes of the wrong-answer clip; a page with a clip of its own makes it from its
// own Definicion.
std::shared_ptr<FeedbackMal> feedbackMal(std::string_view clase = "feedbackMal");

// A narrator, `boy` or `girl`: frame 1 silent, 2 speaking, 3 and 4 further poses, each a rest
// frame.
std::shared_ptr<rt::Clip> narrador(bool nina, double tamano = 150);

}  // namespace curso
