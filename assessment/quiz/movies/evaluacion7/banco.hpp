#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 7: fourteen gap-fills on the verbs do and make in fixed phrases, one sentence (question 10
// two) with a gap of three or four underscores, which opens question 7; the answer "do" or
// "make" in small letters, seven of each.
const BancoEscrito& bancoEvaluacion7();
}  // namespace curso
