// Quiz 1: fourteen typed answers on countries, nationalities, a language and landmarks; each
// answer accepted as written (every word with a capital initial), in capitals or in small
// letters.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion1/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

const DescripcionCuestionario& descripcionEvaluacion1() {
  static const DescripcionCuestionario d{
      .numero = 1,
      .presentador = "boy",
      .cues = {{25, 2}, {60, 1}},
      .preguntas = {{98, 131, 132, 137, 138},
                     {144, 176, 177, 183, 184},
                     {190, 250, 251, 256, 257},
                     {262, 313, 314, 320, 321},
                     {328, 386, 387, 391, 392},
                     {397, 442, 443, 447, 448},
                     {455, 521, 522, 526, 527},
                     {533, 600, 601, 607, 608},
                     {615, 680, 681, 685, 686},
                     {691, 732, 733, 740, 741},
                     {746, 790, 791, 796, 797},
                     {801, 857, 858, 865, 866},
                     {873, 928, 929, 935, 936},
                     {941, 1022, 1023, 1029, 1030}},
      .final = 1035,
      .resultados = 1069,
      .revision = {1076, 1077},
      .exit = 1164,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas, FormaCaso::Minusculas},
      .banco = bancoEvaluacion1(),
  };
  return d;
}

void registrarEvaluacion1(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion1", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion1()); });
}

}  // namespace curso
