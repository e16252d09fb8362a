// Quiz 3: fourteen questions answered by a click on one of four options.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion3/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Builds the description of the four-option quiz and registers the movie that plays it. The
// factory body asks for the description, so registering alone does not build it. The first request
// fetches the bank and the right positions, and later ones get the same static object.
const DescripcionCuestionario& descripcionEvaluacion3() {
  // In each row the third number is the second plus one and the fifth is the fourth plus one, as
  // in 162, 163 and 168, 169, so both numbers of a pair move together.
  static const DescripcionCuestionario d{
      .numero = 3,
      .presentador = "boy",
      .cues = {{25, 2}, {104, 1}},
      .preguntas = {{142, 162, 163, 168, 169},
                     {175, 197, 198, 204, 205},
                     {211, 227, 228, 233, 234},
                     {239, 267, 268, 274, 275},
                     {282, 308, 309, 313, 314},
                     {319, 336, 337, 341, 342},
                     {349, 371, 372, 376, 377},
                     {383, 401, 402, 408, 409},
                     {416, 439, 440, 444, 445},
                     {450, 471, 472, 479, 480},
                     {485, 505, 506, 511, 512},
                     {516, 540, 541, 548, 549},
                     {556, 581, 582, 588, 589},
                     {594, 618, 619, 625, 626}},
      .final = 631,
      .resultados = 665,
      .revision = {672, 673},
      .exit = 804,
      .opciones = bancoEvaluacion3(),
      .correctas = {correctasEvaluacion3().begin(), correctasEvaluacion3().end()},
  };
  return d;
}

void registrarEvaluacion3(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion3", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion3()); });
}

}  // namespace curso
