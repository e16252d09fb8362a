/*
 * Holds the gap sentences and verbs of a typed quiz, built once on the first call and shared by
 * const reference.
 */
#include "assessment/quiz/movies/evaluacion7/banco.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion7() {
  // The seventh row must stay seventh: the quiz description accepts a capital first letter for
  // question 7 by its number, because the gap there opens the sentence. Moving that row would give
  // the extra form to another sentence.
  static const BancoEscrito banco = {{
      {"I ____ my homework every afternoon.", "do"},
      {"Try not to ____ a mistake in the test.", "make"},
      {"My mother likes to ___ a cake on Sundays.", "make"},
      {"We ____ the shopping on Saturday mornings.", "do"},
      {"Can you ____ the dishes tonight?", "do"},
      {"The children ____ a lot of noise at the party.", "make"},
      {"____ your bed before you go to school.", "make"},
      {"I need to ____ a phone call to my grandmother.", "make"},
      {"She wants to ____ some exercise in the park.", "do"},
      {"It is late. Please ____ a decision now.", "make"},
      {"They ___ the housework together.", "do"},
      {"Did you ____ a plan for the weekend?", "make"},
      {"Could you ____ me a favour, please?", "do"},
      {"Students ____ an exam at the end of the unit.", "do"},
  }};
  return banco;
}

}  // namespace curso
