#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 6: fourteen statements on one island, each answered "TRUE" or "FALSE" (8 true, 6 false).
const BancoEscrito& bancoEvaluacion6();
}  // namespace curso
