// Quiz 7: fourteen typed answers on do and make, presented by the girl; each answer accepted
// exactly as stored or in capitals, and question 7, whose gap opens its sentence, also with a
// capital first letter; recorded as stored.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion7/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

const DescripcionCuestionario& descripcionEvaluacion7() {
  static const DescripcionCuestionario d{
      .numero = 7,
      .presentador = "girl",
      .cues = {{25, 2}, {129, 1}},
      .preguntas = {{167, 200, 201, 206, 207},
                     {213, 245, 246, 252, 253},
                     {259, 319, 320, 325, 326},
                     {331, 382, 383, 389, 390},
                     {397, 455, 456, 460, 461},
                     {466, 511, 512, 516, 517},
                     {524, 590, 591, 595, 596},
                     {602, 669, 670, 676, 677},
                     {684, 749, 750, 754, 755},
                     {760, 801, 802, 809, 810},
                     {815, 859, 860, 865, 866},
                     {870, 926, 927, 934, 935},
                     {942, 997, 998, 1004, 1005},
                     {1010, 1091, 1092, 1098, 1099}},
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

void registrarEvaluacion7(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion7", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion7()); });
}

}  // namespace curso
