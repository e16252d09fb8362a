// The final test: thirty questions answered by a choice of four, the question and its options
// written into the screen's fields at every set-up frame, four review pages, and the exit with
// "pre1".
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"
#include "assessment/quiz/movies/posttest/banco.hpp"

namespace curso {

// One description serves the whole program, and registrarPosttest() below hands it to each movie
// it creates. It is const, so a run's answers or score cannot be kept in it.
const DescripcionCuestionario& descripcionPosttest() {
  // In each row of .preguntas the third value is the second plus one and the fifth is the fourth
  // plus one, as in 162, 163 and 168, 169. Moving a question means shifting these pairs together
  // and keeping its last value below the next row's first, here 169 below 175.
  static const DescripcionCuestionario d{
      .numero = 0,
      .idContenido = "pre1",
      .nombrepaso = "evaluacion",
      .rotulo = "Final test",
      .presentador = "boy",
      .cues = {{25, 2}, {104, 1}},
      .preguntas = {{142, 162, 163, 168, 169},     {175, 197, 198, 204, 205},
                    {211, 227, 228, 233, 234},     {239, 267, 268, 274, 275},
                    {282, 308, 309, 313, 314},     {319, 336, 337, 341, 342},
                    {349, 371, 372, 376, 377},     {383, 401, 402, 408, 409},
                    {416, 439, 440, 444, 445},     {450, 471, 472, 479, 480},
                    {485, 505, 506, 511, 512},     {516, 540, 541, 548, 549},
                    {556, 581, 582, 588, 589},     {594, 618, 619, 625, 626},
                    {631, 655, 656, 662, 663},     {668, 688, 689, 694, 695},
                    {701, 723, 724, 730, 731},     {737, 753, 754, 759, 760},
                    {765, 793, 794, 800, 801},     {808, 834, 835, 839, 840},
                    {845, 862, 863, 867, 868},     {875, 897, 898, 902, 903},
                    {909, 927, 928, 934, 935},     {942, 965, 966, 970, 971},
                    {976, 997, 998, 1005, 1006},   {1011, 1031, 1032, 1037, 1038},
                    {1042, 1066, 1067, 1074, 1075}, {1082, 1107, 1108, 1114, 1115},
                    {1120, 1144, 1145, 1151, 1152}, {1157, 1181, 1182, 1188, 1189}},
      .final = 1194,
      .resultados = 1227,
      .revision = {1234, 1235, 1236, 1237},
      .filas = {8, 8, 7, 7},
      .exit = 1356,
      .ultimo = 1365,
      .opciones = bancoPosttest(),
      .correctas = {correctasPosttest().begin(), correctasPosttest().end()},
      .textosEnCampos = true,
  };
  return d;
}

// Registration stores a way to make the movie, not a movie: the lambda captures nothing and builds
// no questionnaire until it is called.
void registrarPosttest(rt::MovieLoader& movies) {
  // Each call of the lambda returns a new CuestionarioEscrito in its own shared_ptr, so two runs
  // do not share the object, only the constant description.
  movies.registerMovie("POSTTEST/first_evaluation_8",
                       [] { return std::make_shared<CuestionarioEscrito>(descripcionPosttest()); });
}

}  // namespace curso
