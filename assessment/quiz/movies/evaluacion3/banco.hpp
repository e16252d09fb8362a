#pragma once
#include "assessment/quiz/engine/banco.hpp"

namespace curso {
// Quiz 3: describing people, a choice of four. Questions 1 to 10 ask for a word of appearance
// or character; 11 to 14 for a present-tense verb form, with the same four forms each time.
const BancoOpciones& bancoEvaluacion3();
// Each question's right position, 1 to 4.
const std::array<int, kPreguntasQuiz>& correctasEvaluacion3();
}  // namespace curso
