// The final test: thirty questions answered by a choice of four, the question and its options
// written into the screen's fields at every set-up frame, four review pages, and the exit with
// "pre1".
#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {

// Row order is the question number less one, and it is the link to the answer table: row 0 is
// question 1, and its right option is named by entry 0 of correctasPosttest(). Moving a row, or
// swapping options within one, means changing that table too.
const std::array<PreguntaOpciones, kPreguntasPosttest>& bancoPosttest() {
  // Built once, on the first call. The outer braces belong to std::array and the inner pair to the
  // array it holds. A row too many fails to compile, but a row too few compiles and leaves an
  // empty entry at the end.
  static const std::array<PreguntaOpciones, kPreguntasPosttest> banco = {{
      // 1-2: the answer to a wh-question.
      {"Where are you from?",
       {"I\u2019m twelve years old.", "I\u2019m from Chile.", "I like pizza.", "My name is Ana."}},
      {"What time do you get up?", {"On Mondays.", "In the kitchen.", "At seven o\u2019clock.", "With my sister."}},
      // 3: the question word.
      {"______ old is your brother?", {"What", "Who", "Where", "How"}},
      // 4-7: prepositions of time.
      {"My birthday is ______ May.", {"in", "on", "at", "for"}},
      {"The film starts ______ eight o\u2019clock.", {"in", "on", "at", "to"}},
      {"We don\u2019t go to school ______ Sundays.", {"in", "on", "at", "by"}},
      {"I have breakfast ______ the morning.", {"in", "at", "on", "by"}},
      // 8-11: adverbs of frequency.
      {"I hate fish, so I ______ eat it.", {"always", "usually", "often", "never"}},
      {"We ______ play football: every day after school.", {"never", "sometimes", "hardly ever", "always"}},
      {"It ______ snows here: only once or twice a year.", {"always", "usually", "hardly ever", "often"}},
      {"I ______ walk to school, but today I\u2019m on the bus.", {"never", "hardly ever", "usually", "ever"}},
      // 12-15: possessive adjectives and pronouns.
      {"This is ______ bike. It\u2019s mine.", {"my", "mine", "me", "yours"}},
      {"That isn\u2019t my pencil. It\u2019s ______.", {"your", "yours", "you", "you\u2019re"}},
      {"Ana and Leo love ______ dog.", {"they", "theirs", "there", "their"}},
      {"The blue bag is Maria\u2019s. It\u2019s ______.", {"her", "she", "she\u2019s", "hers"}},
      // 16-20: should and shouldn't against going to.
      {"It\u2019s very cloudy. It ______ to rain.", {"should", "is going", "are going", "shouldn\u2019t"}},
      {"My parents ______ to buy a new car.", {"is going", "should", "are going", "shouldn\u2019t"}},
      {"You have a test tomorrow. You ______ study.", {"shouldn\u2019t", "are going", "is going", "should"}},
      {"It\u2019s very late. You ______ play video games.", {"shouldn\u2019t", "are going", "is going", "should"}},
      {"I\u2019m hungry. I\u2019m ______ make a sandwich.", {"should", "shouldn\u2019t", "going to", "go to"}},
      // 21-22: the language of a nationality.
      {"Kenji is Japanese. He speaks ______.", {"Japan", "Japanese", "Japaneses", "Tokyo"}},
      {"Brazilian people speak ______.", {"Portuguese", "Brazilian", "Brazil", "Portugal"}},
      // 23-24: appearance and character.
      {"My sister helps everybody. She is very ______.", {"tall", "lazy", "curly", "kind"}},
      {"He has ______ hair. It isn\u2019t straight.", {"tall", "slim", "fat", "curly"}},
      // 25-27: comparatives and superlatives, wrongly formed ones among them.
      {"An elephant is ______ than a dog.", {"big", "more big", "bigger", "biggest"}},
      {"Today is the ______ day of the year.", {"hotter", "hotest", "hottest", "most hot"}},
      {"Maths is ______ than art for me.", {"more difficult", "difficulter", "most difficult", "difficultest"}},
      // 28-30: make and do.
      {"I always ______ my homework after dinner.", {"make", "do", "makes ", "does"}},
      {"Please ______ your bed before school.", {"do", "makes", "doing", "make"}},
      {"Don\u2019t ______ so much noise!", {"do", "does", "making", "make"}},
  }};
  // The reference stays good after the call because the bank has static storage, so callers share
  // one bank and must not expect a copy of their own.
  return banco;
}

const std::array<int, kPreguntasPosttest>& correctasPosttest() {
  // The second row repeats the first, so questions 16 to 30 have the same positions as 1 to 15. An
  // edit to one row does not carry over to the other.
  static const std::array<int, kPreguntasPosttest> posiciones = {2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4, 4,
                                                                 2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4, 4};
  return posiciones;
}

// Gathers the bank, the answer table and the timeline numbers into one constant object, built on
// the first call. That call also builds the two tables if nothing has asked for them yet, so no
// start-up order between source files matters.
const DescripcionCuestionario& descripcionPosttest() {
  // Designated initialisers must keep the order in which the struct declares its members. The rows
  // of .preguntas climb without overlap: question 1 ends at 168 before question 2 begins at 175,
  // and the last ends at 1188, below .final. The four counts in .filas add up to the thirty
  // questions, 8 + 8 + 7 + 7, one count for each entry of .revision. The begin and end for
  // .correctas come from two separate calls, which is valid only because both return the same
  // static array.
  static const DescripcionCuestionario d{
      .numero = 0,
      .idContenido = "pre1",
      .nombrepaso = "evaluacion",
      .rotulo = "Final test",
      .presentador = "boy",
      .cues = {{25, 2}, {104, 1}},
      .preguntas = {{142, 162, 168},     {175, 197, 204},
                    {211, 227, 233},     {239, 267, 274},
                    {282, 308, 313},     {319, 336, 341},
                    {349, 371, 376},     {383, 401, 408},
                    {416, 439, 444},     {450, 471, 479},
                    {485, 505, 511},     {516, 540, 548},
                    {556, 581, 588},     {594, 618, 625},
                    {631, 655, 662},     {668, 688, 694},
                    {701, 723, 730},     {737, 753, 759},
                    {765, 793, 800},     {808, 834, 839},
                    {845, 862, 867},     {875, 897, 902},
                    {909, 927, 934},     {942, 965, 970},
                    {976, 997, 1005},   {1011, 1031, 1037},
                    {1042, 1066, 1074}, {1082, 1107, 1114},
                    {1120, 1144, 1151}, {1157, 1181, 1188}},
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

}  // namespace curso
