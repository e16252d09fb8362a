// Quiz 7: fourteen typed answers on do and make, presented by the girl; each answer accepted
// exactly as stored or in capitals, and question 7, whose gap opens its sentence, also with a
// capital first letter; recorded as stored.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Supplies a typed quiz on choosing between two verbs: a bank of sentences with a gap, and a
// description that joins the bank to the frames and to the letter cases each question accepts. The
// description fetches the bank while it is being built, and both are then kept as static objects.
// One question has its own list of cases, selected by number, so the order of the bank and that
// list must be changed together.
const BancoEscrito& bancoEvaluacion7() {
  static const BancoEscrito banco = {{
      {"I ____ my homework every afternoon.", "do"},
      {"Try not to ____ a mistake in the test.", "make"},
      {"My mother likes to ___ a cake on Sundays.", "make"},
      {"We ____ the shopping on Saturday mornings.", "do"},
      {"Can you ____ the dishes tonight?", "do"},
      {"The children ____ a lot of noise at the party.", "make"},
      {"____ your bed before you go to school.", "make"},
      {"I need to ____ a phone call to my grandmother.", "make"},
      {"She wants to ____ some exercise in the park.", "do"},
      {"It is late. Please ____ a decision now.", "make"},
      {"They ___ the housework together.", "do"},
      {"Did you ____ a plan for the weekend?", "make"},
      {"Could you ____ me a favour, please?", "do"},
      {"Students ____ an exam at the end of the unit.", "do"},
  }};
  return banco;
}

const DescripcionCuestionario& descripcionEvaluacion7() {
  // The key 7 in .formasDe counts questions from 1 and means "____ your bed before you go to
  // school.". Its list repeats the two general forms beside the added one, giving "make", "MAKE"
  // and "Make"; question 1 takes "do" and "DO" but not "Do". The question frames are one lower
  // than those of quiz 6, while .exit is 1279 in both.
  static const DescripcionCuestionario d{
      .numero = 7,
      .presentador = "girl",
      .cues = {{25, 2}, {129, 1}},
      .preguntas = {{167, 200, 206},
                     {213, 245, 252},
                     {259, 319, 325},
                     {331, 382, 389},
                     {397, 455, 460},
                     {466, 511, 516},
                     {524, 590, 595},
                     {602, 669, 676},
                     {684, 749, 754},
                     {760, 801, 809},
                     {815, 859, 865},
                     {870, 926, 934},
                     {942, 997, 1004},
                     {1010, 1091, 1098}},
      .final = 1104,
      .resultados = 1138,
      .revision = {1145, 1146},
      .exit = 1279,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas},
      .formasDe = {{7, {FormaCaso::ComoEscrita, FormaCaso::Mayusculas, FormaCaso::CadaPalabraCapital}}},
      .banco = bancoEvaluacion7(),
      .presentadorVacio = "girl",
      .silencioVacio = 96,
  };
  return d;
}

}  // namespace curso
