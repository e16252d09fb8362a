#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 4: the comparative of the adjective in parentheses, in small letters; question 3 takes
// either of two forms.
const BancoEscrito& bancoEvaluacion4();
}  // namespace curso
