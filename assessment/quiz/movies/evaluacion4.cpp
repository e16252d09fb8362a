// Quiz 4: fourteen typed comparatives, presented by the girl; each answer stored in small
// letters and accepted in small letters, with every word capitalised or in capitals.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Supplies a typed quiz on comparatives: a bank of sentences with their answers, and a description
// that joins the bank to the frames and the accepted letter cases. Both are static objects built
// on the first call and then shared by const reference, and building the description fetches the
// bank. Quiz 5 starts from a copy of this description and replaces its number and bank, so a
// change to the frames or rules here reaches that quiz too.
const BancoEscrito& bancoEvaluacion4() {
  // The slash in question 3 parts two answers, "farther" and "further", either of which counts;
  // the other entries hold one answer each.
  static const BancoEscrito banco = {{
      {"An elephant is ____ (big) than a horse.", "bigger"},
      {"This book is ____ (interesting) than that film.", "more interesting"},
      {"The beach is ____ (far) from my house than the park.", "farther/further"},
      {"A car is ____ (expensive) than a bicycle.", "more expensive"},
      {"For me, Maths is ____ (difficult) than Art.", "more difficult"},
      {"My sister is ____ (tall) than my brother.", "taller"},
      {"Today is ____ (hot) than yesterday.", "hotter"},
      {"Your idea is ____ (good) than mine.", "better"},
      {"The weather in winter is ____ (bad) than in spring.", "worse"},
      {"This sofa is ____ (comfortable) than that chair.", "more comfortable"},
      {"A cheetah is ____ (fast) than a lion.", "faster"},
      {"Sharks are ____ (dangerous) than dolphins.", "more dangerous"},
      {"My dog is ____ (happy) than my cat.", "happier"},
      {"A train is ____ (long) than a bus.", "longer"},
  }};
  return banco;
}

const DescripcionCuestionario& descripcionEvaluacion4() {
  // The three entries of .formas turn the stored "more interesting" into "more interesting", "More
  // Interesting" and "MORE INTERESTING". "More interesting", with one capital, is none of these.
  static const DescripcionCuestionario d{
      .numero = 4,
      .presentador = "girl",
      .cues = {{25, 2}, {67, 1}},
      .preguntas = {{105, 138, 144},
                     {151, 183, 190},
                     {197, 257, 263},
                     {269, 320, 327},
                     {335, 393, 398},
                     {404, 449, 454},
                     {462, 528, 533},
                     {540, 607, 614},
                     {622, 687, 692},
                     {698, 739, 747},
                     {753, 797, 803},
                     {808, 864, 872},
                     {880, 935, 942},
                     {948, 1029, 1036}},
      .final = 1042,
      .resultados = 1076,
      .revision = {1083, 1084},
      .exit = 1214,
      .formas = {FormaCaso::Minusculas, FormaCaso::CadaPalabraCapital, FormaCaso::Mayusculas},
      .banco = bancoEvaluacion4(),
      .presentadorVacio = "girl",
      .silencioVacio = 72,
  };
  return d;
}

}  // namespace curso
