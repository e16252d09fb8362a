/*
 * Holds the sentences and answers of a typed quiz on comparatives, built once on the first call
 * and shared by const reference.
 */
#include "assessment/quiz/movies/evaluacion4/banco.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion4() {
  // An answer is the whole text that fills the gap, so it includes "more" where the adjective
  // needs it: (expensive) gives "more expensive", while (hot) gives "hotter". The row order sets
  // the question numbers, the first row being question 1.
  static const BancoEscrito banco = {{
      {"An elephant is ____ (big) than a horse.", "bigger"},
      {"This book is ____ (interesting) than that film.", "more interesting"},
      {"The beach is ____ (far) from my house than the park.", "farther/further"},
      {"A car is ____ (expensive) than a bicycle.", "more expensive"},
      {"For me, Maths is ____ (difficult) than Art.", "more difficult"},
      {"My sister is ____ (tall) than my brother.", "taller"},
      {"Today is ____ (hot) than yesterday.", "hotter"},
      {"Your idea is ____ (good) than mine.", "better"},
      {"The weather in winter is ____ (bad) than in spring.", "worse"},
      {"This sofa is ____ (comfortable) than that chair.", "more comfortable"},
      {"A cheetah is ____ (fast) than a lion.", "faster"},
      {"Sharks are ____ (dangerous) than dolphins.", "more dangerous"},
      {"My dog is ____ (happy) than my cat.", "happier"},
      {"A train is ____ (long) than a bus.", "longer"},
  }};
  return banco;
}

}  // namespace curso
