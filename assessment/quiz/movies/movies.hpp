#pragma once
#include "runtime/loader.hpp"

namespace curso {
struct DescripcionCuestionario;

// The quizzes, each a description on the quiz engine (quiz 3 a choice of four).
const DescripcionCuestionario& descripcionEvaluacion1();
const DescripcionCuestionario& descripcionEvaluacion2();
const DescripcionCuestionario& descripcionEvaluacion3();
const DescripcionCuestionario& descripcionEvaluacion4();
const DescripcionCuestionario& descripcionEvaluacion5();
const DescripcionCuestionario& descripcionEvaluacion6();
const DescripcionCuestionario& descripcionEvaluacion7();
const DescripcionCuestionario& descripcionEvaluacion8();
const DescripcionCuestionario& descripcionPosttest();

// The quiz movies, by their paths.
void registrarEvaluacion1(rt::MovieLoader& movies);
void registrarEvaluacion2(rt::MovieLoader& movies);
void registrarEvaluacion3(rt::MovieLoader& movies);
void registrarEvaluacion4(rt::MovieLoader& movies);
void registrarEvaluacion5(rt::MovieLoader& movies);
void registrarEvaluacion6(rt::MovieLoader& movies);
void registrarEvaluacion7(rt::MovieLoader& movies);
void registrarEvaluacion8(rt::MovieLoader& movies);
void registrarPosttest(rt::MovieLoader& movies);  // "POSTTEST/first_evaluation_8"

inline void registrarEvaluaciones(rt::MovieLoader& movies) {
  registrarEvaluacion1(movies);
  registrarEvaluacion2(movies);
  registrarEvaluacion3(movies);
  registrarEvaluacion4(movies);
  registrarEvaluacion5(movies);
  registrarEvaluacion6(movies);
  registrarEvaluacion7(movies);
  registrarEvaluacion8(movies);
  registrarPosttest(movies);
}
}  // namespace curso
