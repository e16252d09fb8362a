// Quiz 6: fourteen true-or-false statements on one island, presented by the girl; each answer
// accepted in small letters, with a capital first letter or in capitals, and recorded as stored
// ("TRUE" or "FALSE").
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion6/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

const DescripcionCuestionario& descripcionEvaluacion6() {
  static const DescripcionCuestionario d{
      .numero = 6,
      .presentador = "girl",
      .cues = {{25, 2}, {130, 1}},
      .preguntas = {{168, 201, 202, 207, 208},
                     {214, 246, 247, 253, 254},
                     {260, 320, 321, 326, 327},
                     {332, 383, 384, 390, 391},
                     {398, 456, 457, 461, 462},
                     {467, 512, 513, 517, 518},
                     {525, 591, 592, 596, 597},
                     {603, 670, 671, 677, 678},
                     {685, 750, 751, 755, 756},
                     {761, 802, 803, 810, 811},
                     {816, 860, 861, 866, 867},
                     {871, 927, 928, 935, 936},
                     {943, 998, 999, 1005, 1006},
                     {1011, 1092, 1093, 1099, 1100}},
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

void registrarEvaluacion6(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion6", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion6()); });
}

}  // namespace curso
