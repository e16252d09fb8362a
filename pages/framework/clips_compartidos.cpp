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
  if (arte && ultimoConArte >= 1) place(1, ultimoConArte, "arte", std::move(arte));
  if (d_.forma == Forma::Hablante)
    frameScript(9, [this] {
      if (rt::Clip* p = movieRoot()) p->get<rt::Clip>(d_.hablante).gotoAndStop(2);
    });
  if (d_.forma == Forma::Segmento)
    for (std::size_t i = 0; i < d_.cues.size(); ++i) {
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
      if (d_.alSaltar) d_.alSaltar(*pagina);
      if (!d_.etiqueta.empty()) pagina->gotoAndPlay(d_.etiqueta);
      break;
  }
}

namespace {

struct MiembroReanuda {
  const char* clase;
  int leccion, pagina;
  ClipReanuda::Definicion definicion;
};

using F = ClipReanuda::Forma;

ClipReanuda::Definicion plano(int R) { return {.forma = F::Plano, .R = R}; }
ClipReanuda::Definicion hablante(int R, const char* quien) {
  return {.forma = F::Hablante, .R = R, .hablante = quien};
}
ClipReanuda::Definicion segmento(int R, const char* quien, std::vector<int> cues) {
  return {.forma = F::Segmento, .R = R, .marcos = R + 10, .hablante = quien, .cues = std::move(cues)};
}
ClipReanuda::Definicion salto(int R, const char* etiqueta) {
  return {.forma = F::Salto, .R = R, .etiqueta = etiqueta};
}

// The lesson 7 presentation clip and the closing clips of lessons 2 to 8 are our own: each is
// on stage before its page halts and reaches R only after that (see the pages' tables).
const std::vector<MiembroReanuda>& miembros() {
  static const std::vector<MiembroReanuda> tabla = {
      {"S_25", 1, 1, plano(412)},
      {"S_26", 2, 1, plano(330)},
      {"S_26", 3, 1, plano(427)},
      {"S_52", 4, 1, plano(324)},
      {"S_171", 5, 1, plano(323)},
      {"S_25", 6, 1, plano(340)},
      {"S_presentacion7", 7, 1, plano(330)},
      {"Símbolo10_45", 8, 1, plano(478)},
      {"cierrep8_77", 1, 8, plano(100)},
      {"cierrep8_L2", 2, 8, plano(60)},
      {"cierrep8_L3", 3, 8, plano(60)},
      {"cierrep8_L4", 4, 8, plano(60)},
      {"cierrep8_L5", 5, 8, plano(60)},
      {"cierrep8_L6", 6, 8, plano(60)},
      {"cierrep8_L7", 7, 8, plano(60)},
      {"cierrep8_L8", 8, 8, plano(60)},
      {"globo1_ok_60", 4, 3, plano(66)},
      {"Symbol1_25", 6, 5, plano(806)},
      {"Symbol1copy_25", 7, 5, plano(898)},
      {"S_104", 1, 3, hablante(63, "indio")},
      {"S_112", 1, 3, hablante(103, "italiana")},
      {"S_139", 1, 3, hablante(80, "china")},
      {"S_145", 1, 3, hablante(122, "nino_estadounidense")},
      {"S_151", 1, 3, hablante(43, "peruano")},
      {"S_179", 1, 3, hablante(83, "chileno")},
      {"S_65", 1, 3, hablante(76, "britanico")},
      {"S_88", 1, 3, hablante(110, "francesa")},
      {"place1_96", 1, 2, segmento(399, "nino_estadounidense", {41, 153, 165, 273, 285, 369})},
      {"place2_102", 1, 2, segmento(354, "britanico", {41, 97, 109, 259, 270, 325})},
      {"place3_112", 1, 2, segmento(346, "italiana", {41, 132, 144, 250, 261, 317})},
      {"place4_115", 1, 2, segmento(433, "italiana", {41, 135, 149, 264, 275, 404})},
      {"place5_120", 1, 2, segmento(378, "indio", {41, 171, 185, 264, 275, 349})},
      {"place6_134", 1, 2, segmento(396, "china", {41, 112, 126, 264, 275, 367})},
      {"place7_160", 1, 2, segmento(326, "boy", {41, 73, 81, 202, 213, 297})},
      {"place8_165", 1, 2, segmento(367, "boy", {41, 115, 127, 261, 272, 338})},
      {"camisesacalacresta_65", 5, 3, salto(65, "vuelve1")},
      {"camisesacalacresta2_78", 5, 3, salto(65, "vuelve2")},
      {"camisesacalacresta3_83", 5, 3, salto(65, "vuelve3")},
      {"camisesacalacresta4_88", 5, 3, salto(65, "vuelve4")},
      {"camisesacalacresta5_93", 5, 3, salto(65, "vuelve5")},
      {"camisesacalacresta6_98", 5, 3, salto(65, "vuelve6")},
      // Its page adds what it does at R (clear the game, jump to its nextLabel, the trophies).
      {"feedbackBienL6P4", 6, 4, salto(55, "")},
  };
  return tabla;
}

}  // namespace

const ClipReanuda::Definicion& miembroReanuda(std::string_view clase, int leccion, int pagina) {
  for (const auto& m : miembros())
    if (m.clase == clase && m.leccion == leccion && m.pagina == pagina) return m.definicion;
  throw std::out_of_range("no resume clip '" + std::string(clase) + "' on L" +
                          std::to_string(leccion) + "P" + std::to_string(pagina));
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

FeedbackBien::FeedbackBien(int ultimo, bool conIn) : rt::Clip(ultimo), conIn_(conIn) {
  if (conIn_) addLabel("in", kMarcoIn);
  // Only while it plays: finished on L, or resting on frame 1, it shows nothing.
  place(2, ultimo - 1, "praise", apareciendo(&art::praise, "Great job!"));
  restOn(1);
  frameScript(ultimo, [this] {
    stop();
    reanudaPagina(*this);
  });
}

void FeedbackBien::empezar() {
  if (conIn_) gotoAndPlay("in");
  else gotoAndPlay(2);
}

std::shared_ptr<FeedbackBien> feedbackBien(std::string_view clase) {
  static constexpr MiembroBien kMiembros[] = {
      {"feedbackBien", 54, false},         {"audioBien_mc_79", 54, true},
      {"gol_81", 120, false},              {"excelente_jobs_mc_164", 57, false},
      {"respuestaBienL6P3_mc_68", 74, false}, {"bien_der_65", 72, false},
  };
  for (const auto& m : kMiembros)
    if (m.clase == clase) return std::make_shared<FeedbackBien>(m.ultimo, m.conEtiquetaIn);
  throw std::out_of_range("no right-answer clip '" + std::string(clase) + "'");
}

FeedbackMal::FeedbackMal(Definicion d) : rt::Clip(d.ultimo), d_(std::move(d)) {
  if (d_.conEtiquetaIn) addLabel("in", kMarcoIn);
  place(2, d_.ultimo - 1, "tryAgain", apareciendo(&art::tryAgain, "Try again!"));
  restOn(1);
  frameScript(2, [this] {
    if (d_.alEmpezar)
      if (rt::Clip* p = movieRoot()) d_.alEmpezar(*p);
  });
  frameScript(d_.ultimo, [this] {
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
  if (clase == "audioMal_mc" || clase == "audio_nok_mc")
    return std::make_shared<FeedbackMal>(FeedbackMal::Definicion{.conEtiquetaIn = true});
  throw std::out_of_range("no wrong-answer clip '" + std::string(clase) + "'");
}

// ---- narrators -------------------------------------------------------------------------------

std::shared_ptr<rt::Clip> narrador(bool nina, double tamano) {
  return art::narrator(nina ? art::Narrator::Girl : art::Narrator::Boy, tamano);
}

}  // namespace curso
