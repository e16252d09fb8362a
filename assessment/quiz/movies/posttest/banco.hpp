#pragma once
#include <array>
#include <cstddef>

#include "assessment/quiz/engine/banco.hpp"

namespace curso {

inline constexpr std::size_t kPreguntasPosttest = 30;

// The final test: thirty questions answered by a choice of four, on the unit's grammar.
//   1-2   the fitting answer to a wh-question     16-20  should / shouldn't against going to
//   3     the question word                       21-22  the language of a nationality
//   4-7   prepositions of time                    23-24  adjectives of appearance and character
//   8-11  adverbs of frequency                    25-27  comparatives and superlatives
//   12-15 possessive adjectives and pronouns      28-30  make and do
// Questions 18 and 19 offer the same four options in the same order. The third option of
// question 28 keeps its trailing blank: it is shown and recorded as stored.
const std::array<PreguntaOpciones, kPreguntasPosttest>& bancoPosttest();
// Each question's right position, 1 to 4 (the fields alternativaA to alternativaD).
const std::array<int, kPreguntasPosttest>& correctasPosttest();

}  // namespace curso
