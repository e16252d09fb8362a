#pragma once
// The quizzes and the final test: each one file of its own (its bank and its description on the
// quiz engine), registered from the one list in movies.cpp.
#include <array>
#include <cstddef>

#include "assessment/quiz/engine/banco.hpp"
#include "runtime/loader.hpp"

namespace curso {
struct DescripcionCuestionario;

// ---- the banks ----

// Quiz 1: countries, nationalities, a language and landmarks; every word with a capital
// initial; questions 4, 7 and 13 take either of two answers.
const BancoEscrito& bancoEvaluacion1();

// Quiz 2: nationalities, languages and countries; each answer one word with a capital initial,
// none with an alternative.
const BancoEscrito& bancoEvaluacion2();

// Quiz 3: describing people, a choice of four. Questions 1 to 10 ask for a word of appearance
// or character; 11 to 14 for a present-tense verb form, with the same four forms each time.
const BancoOpciones& bancoEvaluacion3();
// Each question's right position, 1 to 4.
const std::array<int, kPreguntasQuiz>& correctasEvaluacion3();

// Quiz 4: the comparative of the adjective in parentheses, in small letters; question 3 takes
// either of two forms.
const BancoEscrito& bancoEvaluacion4();

// Quiz 5: the superlative of the adjective in parentheses, in small letters, with its article
// unless the sentence already has it; no alternatives.
const BancoEscrito& bancoEvaluacion5();

// Quiz 6: fourteen statements on one island, each answered "TRUE" or "FALSE" (8 true, 6 false).
const BancoEscrito& bancoEvaluacion6();

// Quiz 7: fourteen gap-fills on the verbs do and make in fixed phrases, one sentence (question 10
// two) with a gap of three or four underscores, which opens question 7; the answer "do" or
// "make" in small letters, seven of each.
const BancoEscrito& bancoEvaluacion7();

// Quiz 8: a review of the unit, one sentence with a gap of four underscores per question:
// nationalities, countries and places (capital initials), do or make in a fixed phrase and
// adjectives of appearance (small letters); question 2 a name of two words.
const BancoEscrito& bancoEvaluacion8();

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

// ---- the descriptions (quiz 3 and the final test a choice of four) ----

const DescripcionCuestionario& descripcionEvaluacion1();
const DescripcionCuestionario& descripcionEvaluacion2();
const DescripcionCuestionario& descripcionEvaluacion3();
const DescripcionCuestionario& descripcionEvaluacion4();
const DescripcionCuestionario& descripcionEvaluacion5();
const DescripcionCuestionario& descripcionEvaluacion6();
const DescripcionCuestionario& descripcionEvaluacion7();
const DescripcionCuestionario& descripcionEvaluacion8();
const DescripcionCuestionario& descripcionPosttest();

// The quiz movies, by their paths ("U2/evaluacion1" … "U2/evaluacion8",
// "POSTTEST/first_evaluation_8").
void registrarEvaluaciones(rt::MovieLoader& movies);

}  // namespace curso
