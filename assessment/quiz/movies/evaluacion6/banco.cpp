/*
 * Holds the statements of a true-or-false quiz with their answers, built once on the first call
 * and shared by const reference.
 */
#include "assessment/quiz/movies/evaluacion6/banco.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion6() {
  // The answers are plain text, not booleans, because they are compared with typed words and
  // recorded as stored. Changing their case here would change what is recorded, even though small
  // letters are accepted from the learner.
  static const BancoEscrito banco = {{
      {"The native name of the island is Rapa Nui.", "TRUE"},
      {"Europeans discovered the island in 1722.", "TRUE"},
      {"The big stone statues of the island are called moai.", "TRUE"},
      {"The island lies in the Atlantic Ocean.", "FALSE"},
      {"Curanto is a traditional dish cooked in a hole in the ground.", "TRUE"},
      {"The big festival of the island is called Tapati.", "TRUE"},
      {"At the festival people wear heavy winter coats.", "FALSE"},
      {"At the festival people show their body paintings.", "TRUE"},
      {"No tourists visit the island in a year.", "FALSE"},
      {"In 1888 the island became part of Peru.", "FALSE"},
      {"Today the island belongs to Chile.", "TRUE"},
      {"Bananas and pineapples are typical fruits of the island.", "TRUE"},
      {"The typical food of the island is pizza.", "FALSE"},
      {"The moai are statues of famous football players.", "FALSE"},
  }};
  return banco;
}

}  // namespace curso
