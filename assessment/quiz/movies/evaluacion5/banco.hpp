#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 5: the superlative of the adjective in parentheses, in small letters, with its article
// unless the sentence already has it; no alternatives.
const BancoEscrito& bancoEvaluacion5();
}  // namespace curso
