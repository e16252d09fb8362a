#pragma once
#include "runtime/loader.hpp"

namespace curso {
struct DescripcionCuestionario;

// The typed quizzes, each a description on the typed-quiz engine.
const DescripcionCuestionario& descripcionEvaluacion1();
const DescripcionCuestionario& descripcionEvaluacion2();
const DescripcionCuestionario& descripcionEvaluacion4();
const DescripcionCuestionario& descripcionEvaluacion5();

// The quiz movies, by their paths.
void registrarEvaluacion1(rt::MovieLoader& movies);
void registrarEvaluacion2(rt::MovieLoader& movies);
void registrarEvaluacion4(rt::MovieLoader& movies);
void registrarEvaluacion5(rt::MovieLoader& movies);

inline void registrarEvaluaciones(rt::MovieLoader& movies) {
  registrarEvaluacion1(movies);
  registrarEvaluacion2(movies);
  registrarEvaluacion4(movies);
  registrarEvaluacion5(movies);
}
}  // namespace curso
