#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 2: nationalities, languages and countries; each answer one word with a capital initial,
// none with an alternative.
const BancoEscrito& bancoEvaluacion2();
}  // namespace curso
