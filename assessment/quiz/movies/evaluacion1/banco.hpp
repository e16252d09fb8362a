#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 1: countries, nationalities, a language and landmarks; every word with a capital
// initial; questions 4, 7 and 13 take either of two answers.
const BancoEscrito& bancoEvaluacion1();
}  // namespace curso
