// Quiz 5: fourteen typed superlatives, presented by the girl; each answer stored in small
// letters and accepted in small letters, with every word capitalised or in capitals.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion5() {
  static const BancoEscrito banco = {{
      {"Lucas is ___ (good) player in our team.", "the best"},
      {"This is ___ (beautiful) beach in the country.", "the most beautiful"},
      {"Monday is ___ (bad) day of the week.", "the worst"},
      {"Chess is ___ (difficult) game I know.", "the most difficult"},
      {"Water is ___ (important) thing for a plant.", "the most important"},
      {"Saturday is ___ (happy) day of my week.", "the happiest"},
      {"Today is ___ (hot) day of the summer.", "the hottest"},
      {"Tom has ___ (little) free time of all my friends.", "the least"},
      {"This is ___ (expensive) restaurant in town.", "the most expensive"},
      {"She is ___ (intelligent) student in the class.", "the most intelligent"},
      {"The cheetah is the ___ (fast) animal on land.", "fastest"},
      {"That was ___ (interesting) film of the year.", "the most interesting"},
      {"Everest is the ___ (high) mountain in the world.", "highest"},
      {"The Nile is the ___ (long) river in Africa.", "longest"},
  }};
  return banco;
}

// Quiz 5 runs on quiz 4's frames, presenter and rules; only its bank and its number differ.
const DescripcionCuestionario& descripcionEvaluacion5() {
  static const DescripcionCuestionario d = [] {
    DescripcionCuestionario q = descripcionEvaluacion4();
    q.numero = 5;
    q.banco = bancoEvaluacion5();
    return q;
  }();
  return d;
}

}  // namespace curso
