#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 8: a review of the unit, one sentence with a gap of four underscores per question:
// nationalities, countries and places (capital initials), do or make in a fixed phrase and
// adjectives of appearance (small letters); question 2 a name of two words.
const BancoEscrito& bancoEvaluacion8();
}  // namespace curso
