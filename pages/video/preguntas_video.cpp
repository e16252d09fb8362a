// Page 6 of lessons 2, 4, 5, 6 and 8: a narrator's introduction, a video, then one stop per
// question until its right answer area is clicked, a closing narration and the time report.
// Each page is one row of the table below, on the question-stop engine in its column layout.
#include "pages/video/preguntas_video.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "art/art.hpp"
#include "art/video.hpp"
#include "pages/video/paginas_video.hpp"

namespace curso {

namespace {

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

// A row of the table: what differs from page to page. `video`: a clip of the page's own instead
// of the lessons' player.
DescripcionPreguntas fila(int leccion, const char* narrador, std::pair<int, int> apertura, std::vector<int> paradas,
                          std::vector<std::pair<int, int>> cierre, std::vector<ItemPregunta> preguntas,
                          int silencio = 0, std::function<std::shared_ptr<rt::Clip>()> video = {}) {
  return {.leccion = leccion, .pagina = 6, .disposicion = DescripcionPreguntas::Disposicion::Columna,
          .narrador = narrador, .narradorSeMueve = false, .apertura = {apertura}, .cierre = std::move(cierre),
          .paradas = std::move(paradas), .silencio = silencio, .bien = {.ultimo = 57}, .mal = {},
          .areaBien = claseBien("true1_76"), .areaMal = claseMal("false1_162"), .encabezado = "Question",
          .video = std::move(video), .items = std::move(preguntas)};
}

}  // namespace

const std::vector<DescripcionPreguntas>& preguntasVideo() {
  static const std::vector<DescripcionPreguntas> t = {
      fila(2, "boy", {28, 79}, {115, 128, 142, 155, 169}, {{269, 2}, {289, 3}},
           {{"Where is Ana from?", {"Peru", "Spain", "Italy"}, 0},
            {"What language does she speak at home?", {"English", "Spanish"}, 1},
            {"Is her friend Brazilian?", {"Yes, he is.", "No, he isn't."}, 0},
            {"What does her friend speak?", {"Portuguese", "French", "German"}, 0},
            {"Where do they study?", {"In London", "In Lima"}, 0}}),
      fila(4, "girl", {26, 113}, {149, 162, 176, 189, 203, 217}, {{278, 2}, {312, 3}, {317, 3}},
           {{"What time does Tom get up?", {"At seven", "At nine"}, 0},
            {"What does he have for breakfast?", {"Eggs", "Cereal", "Fruit"}, 1},
            {"How does he go to school?", {"By bus", "On foot"}, 0},
            {"When does he do his homework?", {"In the evening", "In the morning"}, 0},
            {"What does he do on Saturdays?", {"He plays football.", "He swims."}, 0},
            {"What time does he go to bed?", {"At ten", "At eight", "At midnight"}, 0}}),
      fila(5, "girl", {26, 91}, {127, 140, 154, 167, 181}, {{242, 2}, {276, 3}, {281, 3}},
           {{"What is the weather like?", {"Sunny", "Rainy"}, 1},
            {"What is Kate wearing?", {"A coat", "A T-shirt"}, 0},
            {"Where are they going?", {"To the park", "To the cinema", "To the beach"}, 1},
            {"How do they get there?", {"By car", "By taxi"}, 1},
            {"What do they buy?", {"Popcorn", "Ice cream"}, 0}}),
      fila(6, "boy", {28, 119}, {155, 168, 182, 195, 209, 223}, {{323, 2}, {371, 1}},
           {{"What is the boy's favourite food?", {"Pizza", "Rice"}, 0},
            {"Does he like vegetables?", {"Yes, he does.", "No, he doesn't."}, 1},
            {"What does his sister drink?", {"Milk", "Juice", "Water"}, 1},
            {"Who cooks dinner?", {"His mother", "His father"}, 1},
            {"What do they eat on Sundays?", {"Fish", "Chicken"}, 0},
            {"What is for dessert?", {"Cake", "Fruit", "Ice cream"}, 2}},
           0, videoAnimado),
      fila(8, "girl", {26, 113}, {149, 162, 176, 189}, {{250, 2}, {284, 3}, {289, 3}},
           {{"Where did Sam go on holiday?", {"To Mexico", "To Canada"}, 0},
            {"How did he travel?", {"By plane", "By train"}, 0},
            {"What did he visit?", {"A museum", "A castle", "A zoo"}, 0},
            {"Did he like the food?", {"Yes, he did.", "No, he didn't."}, 0}},
           198),
  };
  return t;
}

void registrarPreguntasVideo(rt::MovieLoader& movies) { registrarPreguntas(movies, preguntasVideo()); }

}  // namespace curso
