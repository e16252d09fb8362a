// Quiz 8: fourteen typed answers reviewing the unit, presented by the girl; each answer accepted
// exactly as stored or in capitals, nothing else.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Questions 4 and 5 write their apostrophe as a typographic right single quotation mark.
const BancoEscrito& bancoEvaluacion8() {
  static const BancoEscrito banco = {{
      {"Pedro comes from Chile, so he is ____.", "Chilean"},
      {"The moai statues come from ____.", "Easter Island"},
      {"I always ____ my homework after school.", "do"},
      {"Please don\u2019t ____ a noise in the library.", "make"},
      {"I\u2019m Mexican, so I come from ____.", "Mexico"},
      {"She wants to ____ friends at school.", "make"},
      {"Basketball players are usually ____.", "tall"},
      {"Her hair is not short; it is ____.", "long"},
      {"Can you ____ me a favour?", "do"},
      {"Flamenco is a ____ dance.", "Spanish"},
      {"Anna lives in Italy, so she is ____.", "Italian"},
      {"We ____ the dishes after dinner.", "do"},
      {"A sumo wrestler is big and ____", "heavy"},
      {"I come from Brazil, so I am ____.", "Brazilian"},
  }};
  return banco;
}

// The first call builds the description and fetches the bank on the way; later calls return the
// same const object.
const DescripcionCuestionario& descripcionEvaluacion8() {
  // The frames from the second cue to .exit are those of quiz 4 plus 5: 72 against 67, 110 against
  // 105, 1219 against 1214. The 72 in .silencioVacio is the same in both quizzes and does not
  // follow that shift. With these .formas the capitals in the bank matter: "Chilean" and "CHILEAN"
  // pass, "chilean" does not.
  static const DescripcionCuestionario d{
      .numero = 8,
      .presentador = "girl",
      .cues = {{25, 2}, {72, 1}},
      .preguntas = {{110, 143, 149},
                     {156, 188, 195},
                     {202, 262, 268},
                     {274, 325, 332},
                     {340, 398, 403},
                     {409, 454, 459},
                     {467, 533, 538},
                     {545, 612, 619},
                     {627, 692, 697},
                     {703, 744, 752},
                     {758, 802, 808},
                     {813, 869, 877},
                     {885, 940, 947},
                     {953, 1034, 1041}},
      .final = 1047,
      .resultados = 1081,
      .revision = {1088, 1089},
      .exit = 1219,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas},
      .banco = bancoEvaluacion8(),
      .presentadorVacio = "girl",
      .silencioVacio = 72,
  };
  return d;
}

}  // namespace curso
