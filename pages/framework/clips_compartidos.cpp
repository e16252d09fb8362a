/*
 * Builds clips that hand control back to the page that holds them. A resume clip runs to frame R,
 * where alLlegarAR restarts or moves the page according to its shape. The feedback clips rest on
 * frame 1 until empezar sends them off; at the last frame the right-answer clip resumes the page,
 * while the wrong-answer clip only returns to rest. They reach the page through movieRoot and
 * leave it alone when that gives null.
 */
#include "pages/framework/clips_compartidos.hpp"

#include <stdexcept>

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

void reanudaPagina(rt::DisplayObject& clip) {
  if (rt::Clip* pagina = clip.movieRoot()) pagina->play();
}

// ---- the resume clip -------------------------------------------------------------------------

ClipReanuda::ClipReanuda(Definicion d, std::function<std::shared_ptr<rt::DisplayObject>()> arte)
    : rt::Clip(d.marcos > 0 ? d.marcos : d.R), d_(std::move(d)) {
  // A jump ends a feedback: from R on it shows nothing, whatever the page does next.
  const int ultimoConArte = d_.forma == Forma::Salto ? d_.R - 1 : totalFrames();
  // With a jump at R 40 the art stands on frames 1 to 39; with R 1 no frame is left for it and
  // nothing is placed.
  if (arte && ultimoConArte >= 1) place(1, ultimoConArte, "arte", std::move(arte));
  if (d_.forma == Forma::Hablante)
    frameScript(9, [this] {
      if (rt::Clip* p = movieRoot()) p->get<rt::Clip>(d_.hablante).gotoAndStop(2);
    });
  if (d_.forma == Forma::Segmento)
    for (std::size_t i = 0; i < d_.cues.size(); ++i) {
      // Poses go by position in the list, so cues {41, 153, 165, 273} speak at 41 and 165 and fall
      // silent at 153 and 273; an odd count would leave the figure speaking when the clip wraps.
      const int pose = i % 2 == 0 ? 2 : 1;  // speaking, silent, speaking, ...
      frameScript(d_.cues[i], [this, pose] { get<rt::Clip>(d_.hablante).gotoAndStop(pose); });
    }
  frameScript(d_.R, [this] { alLlegarAR(); });
}

void ClipReanuda::alLlegarAR() {
  rt::Clip* pagina = movieRoot();
  switch (d_.forma) {
    case Forma::Plano:
      stop();
      reanudaPagina(*this);
      break;
    case Forma::Hablante:
      if (pagina) pagina->get<rt::Clip>(d_.hablante).gotoAndStop(1);
      reanudaPagina(*this);
      stop();
      break;
    case Forma::Segmento:
      reanudaPagina(*this);  // and plays on, wrapping to frame 1 at its end
      break;
    case Forma::Salto:
      stop();
      if (!pagina) break;
      // The hook runs before the jump, so a label, when given, decides where the page ends up;
      // with no label the hook alone moves it.
      if (d_.alSaltar) d_.alSaltar(*pagina);
      if (!d_.etiqueta.empty()) pagina->gotoAndPlay(d_.etiqueta);
      break;
  }
}

ClipReanuda::Definicion ClipReanuda::plano(int R) { return {.forma = Forma::Plano, .R = R}; }

ClipReanuda::Definicion ClipReanuda::hablante(int R, std::string quien) {
  return {.forma = Forma::Hablante, .R = R, .hablante = std::move(quien)};
}

ClipReanuda::Definicion ClipReanuda::segmento(int R, std::string quien, std::vector<int> cues) {
  return {.forma = Forma::Segmento, .R = R, .marcos = R + 10, .hablante = std::move(quien), .cues = std::move(cues)};
}

ClipReanuda::Definicion ClipReanuda::salto(int R, std::string etiqueta) {
  return {.forma = Forma::Salto, .R = R, .etiqueta = std::move(etiqueta)};
}

// ---- feedback --------------------------------------------------------------------------------

namespace {

constexpr int kMarcoIn = 3;  // the label "in", after the rest frame

// A picture that grows in over its first frames and then stands.
std::function<std::shared_ptr<rt::DisplayObject>()> apareciendo(std::shared_ptr<rt::Container> (*hace)(std::string, double, double),
                                                                 std::string texto) {
  return [hace, texto] {
    auto p = hace(texto, 300, 160);
    p->x = art::centred(300);
    p->y = 120;
    return p;
  };
}

}  // namespace

FeedbackBien::FeedbackBien(Definicion d) : rt::Clip(d.ultimo), conIn_(d.conEtiquetaIn) {
  if (conIn_) addLabel("in", kMarcoIn);
  // Only while it plays: finished on its last frame, or resting on frame 1, it shows nothing.
  place(2, d.ultimo - 1, "praise", apareciendo(&art::praise, "Great job!"));
  restOn(1);
  // The clip halts before the page plays on, so one start gives one resume. With the default 54
  // the picture is already gone at that frame, as it stands on 2 to 53.
  frameScript(d.ultimo, [this] {
    stop();
    reanudaPagina(*this);
  });
}

void FeedbackBien::empezar() {
  if (conIn_) gotoAndPlay("in");
  else gotoAndPlay(2);
}

std::shared_ptr<FeedbackBien> feedbackBien(std::string_view clase) {
  if (clase == "feedbackBien") return std::make_shared<FeedbackBien>(FeedbackBien::Definicion{});
  throw std::out_of_range("no right-answer clip '" + std::string(clase) + "'");
}

// The base reads d.ultimo before d is moved into d_, so the body must use d_ from there on.
FeedbackMal::FeedbackMal(Definicion d) : rt::Clip(d.ultimo), d_(std::move(d)) {
  if (d_.conEtiquetaIn) addLabel("in", kMarcoIn);
  place(2, d_.ultimo - 1, "tryAgain", apareciendo(&art::tryAgain, "Try again!"));
  restOn(1);
  frameScript(2, [this] {
    if (d_.alEmpezar)
      if (rt::Clip* p = movieRoot()) d_.alEmpezar(*p);
  });
  frameScript(d_.ultimo, [this] {
    // Back to rest first: a callback that starts the clip anew would otherwise have its start
    // undone by this jump.
    gotoAndStop(1);
    if (d_.alTerminar)
      if (rt::Clip* p = movieRoot()) d_.alTerminar(*p);
  });
}

void FeedbackMal::empezar() {
  if (d_.conEtiquetaIn) gotoAndPlay("in");
  else gotoAndPlay(2);
}

std::shared_ptr<FeedbackMal> feedbackMal(std::string_view clase) {
  if (clase == "feedbackMal" || clase == "respuestaMal_mc" || clase == "mal_mc" ||
      clase == "respuestaMal")
    return std::make_shared<FeedbackMal>(FeedbackMal::Definicion{});
  // These two names get the label, so empezar enters them at frame 3; the names above start at 2.
  if (clase == "audioMal_mc" || clase == "audio_nok_mc")
    return std::make_shared<FeedbackMal>(FeedbackMal::Definicion{.conEtiquetaIn = true});
  throw std::out_of_range("no wrong-answer clip '" + std::string(clase) + "'");
}

// ---- narrators -------------------------------------------------------------------------------

std::shared_ptr<rt::Clip> narrador(bool nina, double tamano) {
  return art::narrator(nina ? art::Narrator::Girl : art::Narrator::Boy, tamano);
}

}  // namespace curso
