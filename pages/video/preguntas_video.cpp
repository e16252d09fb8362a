// Page 6 of lessons 2, 4, 5, 6 and 8: a narrator's introduction, a video, then one stop per
// question until its right answer area is clicked, a closing narration and the time report.
// The video never decides anything: the page's frames alone say when each question comes.
// Each page is one row of the table below, on the stop-page engine with the answer areas.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/art.hpp"
#include "art/choice.hpp"
#include "art/video.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/pagina_paradas.hpp"
#include "pages/framework/reproductor.hpp"
#include "pages/video/paginas_video.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr double kColumna = 664;    // the questions' column, right of the video
constexpr double kAnchoColumna = 300;
constexpr double kAnchoArea = 190;
constexpr const char* kClaseBien = "true1_76";
constexpr const char* kClaseMal = "false1_162";

struct Pregunta {
  const char* texto;
  std::vector<const char*> opciones;  // top to bottom
  int correcta;                       // index of the right one
};

struct PaginaPreguntasVideo {
  int leccion;
  const char* narrador;  // "boy" or "girl"
  bool conComponente;    // the video component; otherwise the clip `video1`
  int habla, calla;      // the introduction's cues
  std::vector<int> paradas;
  int silencio;          // the frame that stops every sound, or 0
  int cierre;            // the narrator speaks again
  std::vector<std::pair<int, int>> despues;  // then the frames (and poses) after the closing
  std::vector<Pregunta> preguntas;
};

const std::vector<PaginaPreguntasVideo>& tabla() {
  static const std::vector<PaginaPreguntasVideo> t = {
      {2, "boy", true, 28, 79, {115, 128, 142, 155, 169}, 0, 269, {{289, 3}},
       {{"Where is Ana from?", {"Peru", "Spain", "Italy"}, 0},
        {"What language does she speak at home?", {"English", "Spanish"}, 1},
        {"Is her friend Brazilian?", {"Yes, he is.", "No, he isn't."}, 0},
        {"What does her friend speak?", {"Portuguese", "French", "German"}, 0},
        {"Where do they study?", {"In London", "In Lima"}, 0}}},
      {4, "girl", true, 26, 113, {149, 162, 176, 189, 203, 217}, 0, 278, {{312, 3}, {317, 3}},
       {{"What time does Tom get up?", {"At seven", "At nine"}, 0},
        {"What does he have for breakfast?", {"Eggs", "Cereal", "Fruit"}, 1},
        {"How does he go to school?", {"By bus", "On foot"}, 0},
        {"When does he do his homework?", {"In the evening", "In the morning"}, 0},
        {"What does he do on Saturdays?", {"He plays football.", "He swims."}, 0},
        {"What time does he go to bed?", {"At ten", "At eight", "At midnight"}, 0}}},
      {5, "girl", true, 26, 91, {127, 140, 154, 167, 181}, 0, 242, {{276, 3}, {281, 3}},
       {{"What is the weather like?", {"Sunny", "Rainy"}, 1},
        {"What is Kate wearing?", {"A coat", "A T-shirt"}, 0},
        {"Where are they going?", {"To the park", "To the cinema", "To the beach"}, 1},
        {"How do they get there?", {"By car", "By taxi"}, 1},
        {"What do they buy?", {"Popcorn", "Ice cream"}, 0}}},
      {6, "boy", false, 28, 119, {155, 168, 182, 195, 209, 223}, 0, 323, {{371, 1}},
       {{"What is the boy's favourite food?", {"Pizza", "Rice"}, 0},
        {"Does he like vegetables?", {"Yes, he does.", "No, he doesn't."}, 1},
        {"What does his sister drink?", {"Milk", "Juice", "Water"}, 1},
        {"Who cooks dinner?", {"His mother", "His father"}, 1},
        {"What do they eat on Sundays?", {"Fish", "Chicken"}, 0},
        {"What is for dessert?", {"Cake", "Fruit", "Ice cream"}, 2}}},
      {8, "girl", true, 26, 113, {149, 162, 176, 189}, 198, 250, {{284, 3}, {289, 3}},
       {{"Where did Sam go on holiday?", {"To Mexico", "To Canada"}, 0},
        {"How did he travel?", {"By plane", "By train"}, 0},
        {"What did he visit?", {"A museum", "A castle", "A zoo"}, 0},
        {"Did he like the food?", {"Yes, he did.", "No, he didn't."}, 0}}},
  };
  return t;
}

std::vector<AccionPagina> acciones(const PaginaPreguntasVideo& d) {
  std::vector<AccionPagina> a = {muestra(d.habla, d.narrador, 2), muestra(d.calla, d.narrador, 1)};
  for (int f : d.paradas) a.push_back(parada(f));
  if (d.silencio) a.push_back(detenSonidos(d.silencio));
  a.push_back(muestra(d.cierre, d.narrador, 2));
  for (const auto& [f, pose] : d.despues) a.push_back(muestra(f, d.narrador, pose));
  return a;
}

// Lesson 6's video: an animated clip of our own that plays once from the frame that first
// shows it and stops on its last frame.
std::shared_ptr<rt::Clip> videoAnimado() {
  constexpr int kMarcos = 240;
  auto v = std::make_shared<rt::Clip>(kMarcos);
  v->place(1, kMarcos, "pantalla", [] { return art::slide("Lesson 6", "Video", 6, 640, 360); });
  v->place(1, kMarcos, "pelota", [] { return art::at(art::video::rollingBall(), 0, 300); });
  for (int f = 1; f <= kMarcos; ++f)
    v->frameScript(f, [c = v.get(), f] { c->get("pelota").x = 40 + (560.0 * (f - 1)) / (kMarcos - 1); });
  v->restOn(kMarcos);
  return v;
}

class PaginaVideoPreguntas : public PaginaParadas {
 public:
  explicit PaginaVideoPreguntas(const PaginaPreguntasVideo& d)
      : PaginaParadas(d.leccion, 6, acciones(d)) {
    const int N = marcos().exit;
    const int save = marcos().save;
    if (d.conComponente) {
      colocaReproductor(*this, 2, save, 12, 60);
    } else {
      place(2, save, "video1", [] { return art::at(videoAnimado(), 12, 60); });
    }
    const bool nina = std::string(d.narrador) == "girl";
    place(2, N, d.narrador, [nina] { return art::at(narrador(nina, 110), 860, 340); });
    const int total = static_cast<int>(d.preguntas.size());
    for (int k = 1; k <= total; ++k) colocaPregunta(d.preguntas[k - 1], k, total, d.paradas[k - 1]);
    place(2, N, "respuestaBien_mc", [] { return feedbackBien("excelente_jobs_mc_164"); });
    place(2, N, "respuestaMal_mc", [] { return feedbackMal("feedbackMal"); });
  }

 private:
  // A question's card stands from its stop until the next one; its areas on its stop alone.
  void colocaPregunta(const Pregunta& p, int k, int total, int parada) {
    const std::string n = "_" + std::to_string(k);
    place(parada, parada, "pregunta" + n, [p, k, total] {
      return art::at(art::itemCard("Question " + std::to_string(k) + " of " + std::to_string(total),
                                    p.texto, kAnchoColumna - 8, 110),
                      kColumna, 60);
    });
    int mala = 0;
    for (std::size_t i = 0; i < p.opciones.size(); ++i) {
      const bool correcta = static_cast<int>(i) == p.correcta;
      const std::string nombre = correcta ? kClaseBien + n
                                          : kClaseMal + n + (++mala > 1 ? "_" + std::to_string(mala) : "");
      const double y = 190 + static_cast<double>(i) * (art::kOptionHeight + 10);
      place(parada, parada, nombre, [correcta, y, texto = std::string(p.opciones[i])] {
        return art::at(std::make_shared<OpcionRespuesta>(
                            correcta ? kClaseBien : kClaseMal,
                            [texto, correcta](int marco) { return art::option(texto, marco, correcta, kAnchoArea); }),
                        kColumna + 6, y);
      });
    }
  }
};

}  // namespace

void registrarPreguntasVideo(rt::MovieLoader& movies) {
  for (const PaginaPreguntasVideo& d : tabla())
    movies.registerMovie("U2/L" + std::to_string(d.leccion) + "P6",
                         [&d] { return std::make_shared<PaginaVideoPreguntas>(d); });
}

}  // namespace curso
