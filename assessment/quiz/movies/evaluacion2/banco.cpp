/*
 * Supplies the second quiz's sentences and their expected answers as one constant table, created
 * on first use and handed out by reference.
 */
#include "assessment/quiz/movies/evaluacion2/banco.hpp"

namespace curso {

const BancoEscrito& bancoEvaluacion2() {
  // Each row pairs a sentence with one answer, stored with its capital because the accepted forms
  // are made from this spelling; row order must match the fourteen timeline entries.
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

}  // namespace curso
