// Quiz 6: fourteen true-or-false statements on one island, presented by the girl; each answer
// accepted in small letters, with a capital first letter or in capitals, and recorded as stored
// ("TRUE" or "FALSE").
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Supplies a true-or-false quiz that is answered by typing: a bank of statements with the word
// "TRUE" or "FALSE" for each, and a description that ties the bank to the frames and the accepted
// letter cases. The description fetches the bank while it is being built on the first call. Both
// objects are static and const, so callers share one unchanging copy of each.
const BancoEscrito& bancoEvaluacion6() {
  // The answers are stored in capitals, and that spelling is the one recorded, whichever accepted
  // case was typed: "true" for question 1 is recorded as "TRUE".
  static const BancoEscrito banco = {{
      {"The native name of the island is Rapa Nui.", "TRUE"},
      {"Europeans discovered the island in 1722.", "TRUE"},
      {"The big stone statues of the island are called moai.", "TRUE"},
      {"The island lies in the Atlantic Ocean.", "FALSE"},
      {"Curanto is a traditional dish cooked in a hole in the ground.", "TRUE"},
      {"The big festival of the island is called Tapati.", "TRUE"},
      {"At the festival people wear heavy winter coats.", "FALSE"},
      {"At the festival people show their body paintings.", "TRUE"},
      {"No tourists visit the island in a year.", "FALSE"},
      {"In 1888 the island became part of Peru.", "FALSE"},
      {"Today the island belongs to Chile.", "TRUE"},
      {"Bananas and pineapples are typical fruits of the island.", "TRUE"},
      {"The typical food of the island is pizza.", "FALSE"},
      {"The moai are statues of famous football players.", "FALSE"},
  }};
  return banco;
}

const DescripcionCuestionario& descripcionEvaluacion6() {
  // The rows of .preguntas, the second cue, .final, .resultados and .revision all lie 63 after
  // those of quiz 4, as 168 against 105 and 1105 against 1042. The .exit value breaks the pattern,
  // lying 65 after (1279 against 1214), so one offset does not carry the whole timeline across.
  static const DescripcionCuestionario d{
      .numero = 6,
      .presentador = "girl",
      .cues = {{25, 2}, {130, 1}},
      .preguntas = {{168, 201, 207},
                     {214, 246, 253},
                     {260, 320, 326},
                     {332, 383, 390},
                     {398, 456, 461},
                     {467, 512, 517},
                     {525, 591, 596},
                     {603, 670, 677},
                     {685, 750, 755},
                     {761, 802, 810},
                     {816, 860, 866},
                     {871, 927, 935},
                     {943, 998, 1005},
                     {1011, 1092, 1099}},
      .final = 1105,
      .resultados = 1139,
      .revision = {1146, 1147},
      .exit = 1279,
      .formas = {FormaCaso::Minusculas, FormaCaso::CadaPalabraCapital, FormaCaso::Mayusculas},
      .banco = bancoEvaluacion6(),
      .presentadorVacio = "girl",
      .silencioVacio = 121,
  };
  return d;
}

}  // namespace curso
