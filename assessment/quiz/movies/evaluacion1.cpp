// Quiz 1: fourteen typed answers on countries, nationalities, a language and landmarks; each
// answer accepted as written (every word with a capital initial), in capitals or in small
// letters.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Entries stand in question order, since the timeline plan is matched to them by position: the
// fourth is question 4. A slash parts two accepted answers, so "New Delhi/Delhi" takes either,
// while "New York" is one answer of two words.
const BancoEscrito& bancoEvaluacion1() {
  // Static because the description holds only a span over these entries, which doesn't own them.
  static const BancoEscrito banco = {{
      {"Paris is the capital of ______.", "France"},
      {"People from Brazil are ______.", "Brazilian"},
      {"In Mexico, people speak ______.", "Spanish"},
      {"The capital of India is ______.", "New Delhi/Delhi"},
      {"Machu Picchu is in ______.", "Peru"},
      {"People from Japan are ______.", "Japanese"},
      {"People from the United Kingdom are ______.", "British/English"},
      {"The Colosseum is in ______.", "Italy"},
      {"In Beijing, people speak ______.", "Chinese"},
      {"The Statue of Liberty is in ______.", "New York"},
      {"People from Chile are ______.", "Chilean"},
      {"The Great Wall is in ______.", "China"},
      {"The Taj Mahal is in ______.", "India/Agra"},
      {"People from Germany are ______.", "German"},
  }};
  return banco;
}

// The quiz object keeps a reference to its description, so this must return an object that
// outlives it, not a temporary.
const DescripcionCuestionario& descripcionEvaluacion1() {
  // Each triple gives set-up, wait and jump; the outcome frames follow by adding one. Question 1
  // waits at 131, goes on from 132 when right, and from 138, just after its jump at 137, when
  // wrong.
  static const DescripcionCuestionario d{
      .numero = 1,
      .presentador = "boy",
      .cues = {{25, 2}, {60, 1}},
      .preguntas = {{98, 131, 137},
                     {144, 176, 183},
                     {190, 250, 256},
                     {262, 313, 320},
                     {328, 386, 391},
                     {397, 442, 447},
                     {455, 521, 526},
                     {533, 600, 607},
                     {615, 680, 685},
                     {691, 732, 740},
                     {746, 790, 796},
                     {801, 857, 865},
                     {873, 928, 935},
                     {941, 1022, 1029}},
      .final = 1035,
      .resultados = 1069,
      .revision = {1076, 1077},
      .exit = 1164,
      .formas = {FormaCaso::ComoEscrita, FormaCaso::Mayusculas, FormaCaso::Minusculas},
      .banco = bancoEvaluacion1(),
  };
  return d;
}

}  // namespace curso
