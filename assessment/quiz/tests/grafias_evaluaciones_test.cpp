/*
 * Derives spellings from the stored answers of seven quizzes and checks how each is marked. A row
 * of the table pairs a quiz's description with the functions whose results must count as right and
 * those whose results must be refused. For each question the test splits the stored text into its
 * answers, applies the functions to each one and hands the results, with the question's accepted
 * list, to `comprobarRespuesta`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "assessment/quiz/engine/cuestionario.hpp"
#include "assessment/quiz/movies/movies.hpp"

namespace curso {
namespace {

using Forma = std::string (*)(std::string);

std::string comoGuardada(std::string s) { return s; }
std::string mayusculas(std::string s) {
  // The cast to unsigned char is needed: `std::toupper` is undefined for a negative char, which a
  // byte of a multibyte character can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string capitalPorPalabra(std::string s) {
  // Lowered first, so that capitals inside a word do not survive: "new YORK" gives "New York".
  // Only a blank starts a word; a letter after a hyphen or an apostrophe stays small.
  s = minusculas(s);
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i == 0 || s[i - 1] == ' ') s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
  return s;
}
std::string soloPrimeraCapital(std::string s) {
  s = minusculas(s);
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
std::string blancoDelante(std::string s) { return " " + s; }
std::string blancoDetras(std::string s) { return s + " "; }
std::string blancosDobles(std::string s) {
  std::string out;
  for (char c : s) out += c == ' ' ? std::string("  ") : std::string(1, c);
  return out;
}
// "tRUE": the case of every letter but the first turned, the first kept.
std::string mezcla(std::string s) {
  for (std::size_t i = 1; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    s[i] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
  }
  // The first letter ends up small whatever it was: "True" gives "tRUE", but "TRUE" gives "true".
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}
std::string primeraLetra(std::string s) { return s.substr(0, 1); }
// Only the exact text "TRUE" gives "FALSE"; any other text gives "TRUE".
std::string otraPalabra(std::string s) { return s == "TRUE" ? "FALSE" : "TRUE"; }
// "the best" becomes "best", "fastest" becomes "the fastest".
std::string articuloCambiado(std::string s) { return s.starts_with("the ") ? s.substr(4) : "the " + s; }

// The answers of a stored text, split at each slash; without a slash the whole text is the one
// answer, so the result is never empty.
std::vector<std::string> respuestasDe(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t desde = 0;;) {
    const std::size_t barra = s.find('/', desde);
    // For "ab/c" this takes 2 characters from 0, then starts at 3. With no slash left the length
    // is huge and `substr` cuts it at the end of the text.
    out.push_back(s.substr(desde, barra - desde));
    if (barra == std::string::npos) return out;
    desde = barra + 1;
  }
}

// Each quiz accepts exactly its own case forms of every answer of every question, and nothing
// else: neither another case form, nor stray blanks, nor the joined text of a two-answer item.
TEST(GrafiasEvaluaciones, EachQuizAcceptsItsCaseFormsOnly) {
  const struct {
    const char* quiz;
    const DescripcionCuestionario& (*descripcion)();
    // The number of accepted forms also enters the expected list size, so each must give a
    // different text for every answer.
    std::vector<Forma> aceptadas, rechazadas;
    // A question with forms of its own (0: none), which it accepts or refuses instead.
    int propia = 0;
    std::vector<Forma> aceptadasPropia = {}, rechazadasPropia = {};
  } reglas[] = {
      {"quiz 1", descripcionEvaluacion1, {comoGuardada, mayusculas, minusculas}, {soloPrimeraCapital, blancoDelante, blancoDetras}},
      {"quiz 2", descripcionEvaluacion2, {comoGuardada, mayusculas}, {minusculas, blancoDelante, blancoDetras}},
      {"quiz 4", descripcionEvaluacion4, {minusculas, capitalPorPalabra, mayusculas},
       {soloPrimeraCapital, blancoDelante, blancoDetras, blancosDobles}},
      {"quiz 5", descripcionEvaluacion5, {minusculas, capitalPorPalabra, mayusculas},
       {soloPrimeraCapital, blancoDelante, blancoDetras, blancosDobles, articuloCambiado}},
      {"quiz 6", descripcionEvaluacion6, {minusculas, soloPrimeraCapital, mayusculas},
       {mezcla, primeraLetra, otraPalabra, blancoDelante, blancoDetras}},
      {"quiz 7", descripcionEvaluacion7, {comoGuardada, mayusculas},
       {soloPrimeraCapital, capitalPorPalabra, mezcla, blancoDelante, blancoDetras}, 7,
       {comoGuardada, mayusculas, soloPrimeraCapital}, {mezcla, blancoDelante, blancoDetras}},
      {"quiz 8", descripcionEvaluacion8, {comoGuardada, mayusculas},
       {minusculas, soloPrimeraCapital, capitalPorPalabra, blancoDelante, blancoDetras, blancosDobles}},
  };
  for (const auto& regla : reglas) {
    const DescripcionCuestionario& d = regla.descripcion();
    const CuestionarioEscrito quiz(d);
    for (int n = 1; n <= static_cast<int>(kPreguntasQuiz); ++n) {
      SCOPED_TRACE(std::string(regla.quiz) + ", question " + std::to_string(n));
      const std::string guardada = d.banco[n - 1].respuesta;
      const auto& aceptadas = quiz.aceptadas(n);
      const auto respuestas = respuestasDe(guardada);
      // Questions count from 1, so 0 matches none. In quiz 7, question 7 uses its own two lists in
      // place of the general ones.
      const bool propia = n == regla.propia;
      const auto& formasBuenas = propia ? regla.aceptadasPropia : regla.aceptadas;
      const auto& formasMalas = propia ? regla.rechazadasPropia : regla.rechazadas;
      // Catches accepted spellings that no form below would try: two answers in three forms must
      // make 6 entries.
      EXPECT_EQ(aceptadas.size(), respuestas.size() * formasBuenas.size()) << "no two forms coincide";
      for (const std::string& r : respuestas) {
        std::vector<std::string> buenas;
        for (Forma f : formasBuenas) buenas.push_back(f(r));
        for (const std::string& g : buenas) EXPECT_EQ(comprobarRespuesta(g, aceptadas), ResultadoRespuesta::Correcta) << g;
        for (Forma f : formasMalas) {
          const std::string g = f(r);
          // "london" with only its first letter raised equals its capital-per-word form, so it is
          // rightly accepted. Only forms of the same answer are compared, not those of the item's
          // other answer.
          if (std::find(buenas.begin(), buenas.end(), g) != buenas.end()) continue;  // as for a one-word answer
          EXPECT_EQ(comprobarRespuesta(g, aceptadas), ResultadoRespuesta::Incorrecta) << '"' << g << '"';
        }
      }
      // With a single answer the stored text is that answer itself, so there is no joined text to
      // refuse.
      if (respuestas.size() > 1) {
        EXPECT_EQ(comprobarRespuesta(guardada, aceptadas), ResultadoRespuesta::Incorrecta) << "the joined text";
      }
    }
  }
}

}  // namespace
}  // namespace curso
