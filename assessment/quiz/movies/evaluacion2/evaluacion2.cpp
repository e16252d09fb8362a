// Quiz 2: fourteen typed answers on nationalities, languages and countries, presented by the
// girl; each answer accepted as stored (a capital initial) or in capitals, never in small
// letters.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion2/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

const DescripcionCuestionario& descripcionEvaluacion2() {
  static const DescripcionCuestionario d{
      .numero = 2,
      .presentador = "girl",
      .cues = {{25, 2}, {78, 1}},
      .preguntas = {{116, 149, 150, 155, 156},
                     {162, 194, 195, 201, 202},
                     {208, 268, 269, 274, 275},
                     {280, 331, 332, 338, 339},
                     {346, 404, 405, 409, 410},
                     {415, 460, 461, 465, 466},
                     {473, 539, 540, 544, 545},
                     {551, 618, 619, 625, 626},
                     {633, 698, 699, 703, 704},
                     {709, 750, 751, 758, 759},
                     {764, 808, 809, 814, 815},
                     {819, 875, 876, 883, 884},
                     {891, 946, 947, 953, 954},
                     {959, 1040, 1041, 1047, 1048}},
      .final = 1053,
      .resultados = 1087,
      .revision = {1094, 1095},
      .exit = 1224,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas},
      .banco = bancoEvaluacion2(),
      .presentadorVacio = "girl",
      .silencioVacio = 77,
  };
  return d;
}

void registrarEvaluacion2(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion2", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion2()); });
}

}  // namespace curso
