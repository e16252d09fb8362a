/*
 * Holds the sentences and answers of a typed review quiz, built once on the first call and shared
 * by const reference.
 */
#include "assessment/quiz/movies/evaluacion8/banco.hpp"

namespace curso {

// Questions 4 and 5 write their apostrophe as a typographic right single quotation mark.
const BancoEscrito& bancoEvaluacion8() {
  // The case of each answer is part of the rule, since the quiz accepts it as stored or in
  // capitals: "Easter Island" and "EASTER ISLAND" pass, "easter island" does not. Storing a name
  // in small letters would refuse its usual spelling.
  static const BancoEscrito banco = {{
      {"Pedro comes from Chile, so he is ____.", "Chilean"},
      {"The moai statues come from ____.", "Easter Island"},
      {"I always ____ my homework after school.", "do"},
      {"Please don\u2019t ____ a noise in the library.", "make"},
      {"I\u2019m Mexican, so I come from ____.", "Mexico"},
      {"She wants to ____ friends at school.", "make"},
      {"Basketball players are usually ____.", "tall"},
      {"Her hair is not short; it is ____.", "long"},
      {"Can you ____ me a favour?", "do"},
      {"Flamenco is a ____ dance.", "Spanish"},
      {"Anna lives in Italy, so she is ____.", "Italian"},
      {"We ____ the dishes after dinner.", "do"},
      {"A sumo wrestler is big and ____", "heavy"},
      {"I come from Brazil, so I am ____.", "Brazilian"},
  }};
  return banco;
}

}  // namespace curso
