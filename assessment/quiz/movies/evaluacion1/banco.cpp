/*
 * Holds the first quiz's sentences and answers in one table, built on the first call and shared by
 * reference with every later caller.
 */
#include "assessment/quiz/movies/evaluacion1/banco.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion1() {
  // Position is the question number, so inserting or moving a row shifts the answers against the
  // timeline plan; the slashed rows must stay at 4, 7 and 13.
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

}  // namespace curso
