// Quiz 5: fourteen typed superlatives, presented by the girl; each answer stored in small
// letters and accepted in small letters, with every word capitalised or in capitals.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/evaluacion5/banco.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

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

void registrarEvaluacion5(rt::MovieLoader& movies) {
  movies.registerMovie("U2/evaluacion5", [] { return std::make_shared<CuestionarioEscrito>(descripcionEvaluacion5()); });
}

}  // namespace curso
