// Quiz 8: fourteen typed answers reviewing the unit, presented by the girl; each answer accepted
// exactly as stored or in capitals, nothing else.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion8/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Builds the description of the typed review quiz and registers the movie that uses it. The
// factory requests the description when it runs, which on the first request also fetches the bank.
// The description is static and const, so each movie object made by the factory starts from the
// same data.
const DescripcionCuestionario& descripcionEvaluacion8() {
  // Each row has its third number one above the second and its fifth one above the fourth, as in
  // 143, 144 and 149, 150. The last row ends at 1042, five before .final at 1047.
  static const DescripcionCuestionario d{
      .numero = 8,
      .presentador = "girl",
      .cues = {{25, 2}, {72, 1}},
      .preguntas = {{110, 143, 144, 149, 150},
                     {156, 188, 189, 195, 196},
                     {202, 262, 263, 268, 269},
                     {274, 325, 326, 332, 333},
                     {340, 398, 399, 403, 404},
                     {409, 454, 455, 459, 460},
                     {467, 533, 534, 538, 539},
                     {545, 612, 613, 619, 620},
                     {627, 692, 693, 697, 698},
                     {703, 744, 745, 752, 753},
                     {758, 802, 803, 808, 809},
                     {813, 869, 870, 877, 878},
                     {885, 940, 941, 947, 948},
                     {953, 1034, 1035, 1041, 1042}},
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

void registrarEvaluacion8(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion8", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion8()); });
}

}  // namespace curso
