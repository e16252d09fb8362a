// Quiz 4: fourteen typed comparatives, presented by the girl; each answer stored in small
// letters and accepted in small letters, with every word capitalised or in capitals.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion4/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Builds the description of the typed comparatives quiz and registers its movie. The factory
// obtains the description when it runs, and the first request fetches the bank and fixes the
// object for the rest of the program. Quiz 5 copies this description before setting its own number
// and bank, so edits to the frames or accepted cases affect both quizzes.
const DescripcionCuestionario& descripcionEvaluacion4() {
  // Each row holds two pairs of neighbouring numbers after its first, such as 138, 139 and 144,
  // 145 for question 1; shifting a question means shifting all five.
  static const DescripcionCuestionario d{
      .numero = 4,
      .presentador = "girl",
      .cues = {{25, 2}, {67, 1}},
      .preguntas = {{105, 138, 139, 144, 145},
                     {151, 183, 184, 190, 191},
                     {197, 257, 258, 263, 264},
                     {269, 320, 321, 327, 328},
                     {335, 393, 394, 398, 399},
                     {404, 449, 450, 454, 455},
                     {462, 528, 529, 533, 534},
                     {540, 607, 608, 614, 615},
                     {622, 687, 688, 692, 693},
                     {698, 739, 740, 747, 748},
                     {753, 797, 798, 803, 804},
                     {808, 864, 865, 872, 873},
                     {880, 935, 936, 942, 943},
                     {948, 1029, 1030, 1036, 1037}},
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

void registrarEvaluacion4(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion4", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion4()); });
}

}  // namespace curso
