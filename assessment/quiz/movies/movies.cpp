/*
 * Registers the eight unit quizzes and the final test with the movie loader, from one table that
 * pairs each path with the function returning its description.
 */
#include "assessment/quiz/movies/movies.hpp"

#include <memory>

#include "assessment/quiz/engine/cuestionario.hpp"

namespace curso {

void registrarEvaluaciones(rt::MovieLoader& movies) {
  struct Pelicula {
    const char* ruta;
    const DescripcionCuestionario& (*descripcion)();
  };
  static constexpr Pelicula kPeliculas[] = {
      {"U2/evaluacion1", descripcionEvaluacion1}, {"U2/evaluacion2", descripcionEvaluacion2},
      {"U2/evaluacion3", descripcionEvaluacion3}, {"U2/evaluacion4", descripcionEvaluacion4},
      {"U2/evaluacion5", descripcionEvaluacion5}, {"U2/evaluacion6", descripcionEvaluacion6},
      {"U2/evaluacion7", descripcionEvaluacion7}, {"U2/evaluacion8", descripcionEvaluacion8},
      {"POSTTEST/first_evaluation_8", descripcionPosttest},
  };
  // The factory keeps its own copy of the function pointer and calls it when run, not in this
  // loop; each run makes a new CuestionarioEscrito.
  for (const Pelicula& p : kPeliculas)
    movies.registerMovie(p.ruta, [d = p.descripcion] { return std::make_shared<CuestionarioEscrito>(d()); });
}

}  // namespace curso
