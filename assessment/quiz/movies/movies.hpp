#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The quiz movies, by their paths.
void registrarEvaluacion1(rt::MovieLoader& movies);

inline void registrarEvaluaciones(rt::MovieLoader& movies) { registrarEvaluacion1(movies); }
}  // namespace curso
