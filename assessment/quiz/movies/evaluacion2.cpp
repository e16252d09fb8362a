// Quiz 2: fourteen typed answers on nationalities, languages and countries, presented by the
// girl; each answer accepted as stored (a capital initial) or in capitals, never in small
// letters.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Questions 7 and 8 both expect "French", once as a nationality and once as a language, so an
// answer doesn't identify its question; only the position does.
const BancoEscrito& bancoEvaluacion2() {
  // Built once and kept for the whole run, because the description's span points into this
  // storage.
  static const BancoEscrito banco = {{
      {"He is Brazilian. He speaks ______.", "Portuguese"},
      {"She is Japanese. She is from ______.", "Japan"},
      {"He lives in Mexico. He is ______.", "Mexican"},
      {"I live in Canada. I am ______.", "Canadian"},
      {"She lives in Egypt. She is ______.", "Egyptian"},
      {"He is German. He speaks ______.", "German"},
      {"She lives in France. She is ______.", "French"},
      {"I live in Canada. I speak English and ______.", "French"},
      {"He is from Peru. He is ______.", "Peruvian"},
      {"I live in Australia. I am ______.", "Australian"},
      {"She is Chinese. She is from ______.", "China"},
      {"He is Greek. He is from ______.", "Greece"},
      {"I am Russian. I speak ______.", "Russian"},
      {"I am from Colombia. I am ______.", "Colombian"},
  }};
  return banco;
}

// The first call also builds the bank, which the initialiser below asks for, so callers need no
// set-up order of their own.
const DescripcionCuestionario& descripcionEvaluacion2() {
  // With no small-letter form, question 1 takes "Portuguese" or "PORTUGUESE" but not "portuguese".
  // The empty-answer prompt falls silent at 77 and so ends at 97, where the defaults would give 60
  // and 80. Fields left out keep their defaults: two review pages of seven rows cover the fourteen
  // questions, and the exit frame 1224 is also the last.
  static const DescripcionCuestionario d{
      .numero = 2,
      .presentador = "girl",
      .cues = {{25, 2}, {78, 1}},
      .preguntas = {{116, 149, 155},
                     {162, 194, 201},
                     {208, 268, 274},
                     {280, 331, 338},
                     {346, 404, 409},
                     {415, 460, 465},
                     {473, 539, 544},
                     {551, 618, 625},
                     {633, 698, 703},
                     {709, 750, 758},
                     {764, 808, 814},
                     {819, 875, 883},
                     {891, 946, 953},
                     {959, 1040, 1047}},
      .final = 1053,
      .resultados = 1087,
      .revision = {1094, 1095},
      .exit = 1224,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas},
      .banco = bancoEvaluacion2(),
      .presentadorVacio = "girl",
      .silencioVacio = 77,
  };
  return d;
}

}  // namespace curso
