// Quiz 3: fourteen questions answered by a click on one of four options.
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Supplies a multiple-choice quiz: fourteen sentences with four options each, the position of the
// right option for each, and the description that joins both to the frame numbers. The description
// calls the two other functions while it is being built, so the first request for it also builds
// the bank and the positions. Sentences and positions are matched by order alone, so moving a
// question or reordering its options means changing the positions too.
const BancoOpciones& bancoEvaluacion3() {
  static const BancoOpciones banco = {{
      {"My brother has short, ______ hair.", {"tall", "curly", "friendly", "thin"}},
      {"She is not short. She is ______.", {"lazy", "blond", "tall", "shy"}},
      {"He is very ______: he always says hello and smiles.", {"straight", "slim", "short", "friendly"}},
      {"My grandmother has long, ______ hair.", {"grey", "kind", "tall", "fat"}},
      {"My best friend is not fat. He is ______.", {"funny", "curly", "slim", "old"}},
      {"Tom never talks in class. He is ______.", {"tall", "shy", "blond", "long"}},
      {"Ana has big ______ eyes.", {"blue", "lazy", "straight", "tall"}},
      {"My dad gets angry very quickly. He is ______.", {"curly", "slim", "short", "bad-tempered"}},
      {"Lisa doesn't like work. She is a bit ______.", {"dark", "tall", "wavy", "lazy"}},
      {"My sister's hair is not curly. It is ______.", {"kind", "shy", "straight", "fat"}},
      {"My mother ______ brown hair.", {"have", "is", "has", "are"}},
      {"They ______ very friendly.", {"are", "has", "have", "is"}},
      {"I ______ green eyes.", {"is", "have", "are", "has"}},
      {"He ______ tall and slim.", {"has", "are", "have", "is"}},
  }};
  return banco;
}

const std::array<int, kPreguntasQuiz>& correctasEvaluacion3() {
  // Positions count from 1 in the order the options are written: question 1 has 2, which picks
  // "curly", and question 14 has 4, which picks "is". A missing last entry would still compile,
  // because std::array fills it with 0, which is no valid position.
  static const std::array<int, kPreguntasQuiz> posiciones = {2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4};
  return posiciones;
}

const DescripcionCuestionario& descripcionEvaluacion3() {
  // The numbers rise within each row and from row to row: question 1 ends at 168, question 2
  // starts at 175, and question 14 ends at 625, before .final at 631.
  static const DescripcionCuestionario d{
      .numero = 3,
      .presentador = "boy",
      .cues = {{25, 2}, {104, 1}},
      .preguntas = {{142, 162, 168},
                     {175, 197, 204},
                     {211, 227, 233},
                     {239, 267, 274},
                     {282, 308, 313},
                     {319, 336, 341},
                     {349, 371, 376},
                     {383, 401, 408},
                     {416, 439, 444},
                     {450, 471, 479},
                     {485, 505, 511},
                     {516, 540, 548},
                     {556, 581, 588},
                     {594, 618, 625}},
      .final = 631,
      .resultados = 665,
      .revision = {672, 673},
      .exit = 804,
      .opciones = bancoEvaluacion3(),
      .correctas = {correctasEvaluacion3().begin(), correctasEvaluacion3().end()},
  };
  return d;
}

}  // namespace curso
