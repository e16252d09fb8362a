// The word search's table: its words, grids, cells and word clip forms against the page's design.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/words/sopa/sopa_L8P4.hpp"

namespace curso {
namespace {

// Per grid: its frame, its counter, and per word its clip, letters, form and the frame where
// the counter is stepped.
struct Palabra {
  const char* clip;
  std::size_t letras;
  const char* forma;
  int contadorEn;
};
struct Grilla {
  int marco;
  const char* contador;
  std::vector<Palabra> palabras;
};
const std::vector<Grilla> kDiseno = {
    {213, "avanza1", {{"palabra1", 4, "S_3", 36}, {"palabra2", 5, "S_2", 41}, {"palabra3", 4, "S_3", 36},
                      {"palabra4", 6, "adjective4_5", 38}, {"palabra5", 6, "adjective4_5", 38}}},
    {224, "avanza2", {{"puzzle2_palabra1", 6, "S_136", 40}, {"puzzle2_palabra2", 9, "S_135", 43},
                      {"puzzle2_palabra3", 5, "S_134", 39}, {"puzzle2_palabra4", 8, "puzzle2_palabra4_133", 42},
                      {"puzzle2_palabra5", 5, "S_134", 39}}},
    {235, "avanza3", {{"puzzle3_palabra1", 6, "S_244", 40}, {"puzzle3_palabra2", 8, "S_245", 42},
                      {"puzzle3_palabra3", 9, "S_246", 43}, {"puzzle3_palabra4", 9, "S_246", 43},
                      {"puzzle3_palabra5", 8, "S_245", 42}}},
};

TEST(SopaL8P4, WordsAndClipsFitTheDesign) {
  const DescripcionSopa& d = sopaL8P4();
  ASSERT_EQ(d.puzzles.size(), kDiseno.size());
  std::set<std::string> celdas;
  std::size_t totalCeldas = 0;
  for (std::size_t g = 0; g < kDiseno.size(); ++g) {
    const PuzzleSopa& p = d.puzzles[g];
    EXPECT_EQ(p.marco, kDiseno[g].marco);
    EXPECT_STREQ(p.contador, kDiseno[g].contador);
    ASSERT_EQ(p.palabras.size(), kDiseno[g].palabras.size());
    for (std::size_t w = 0; w < p.palabras.size(); ++w) {
      const PalabraSopa& palabra = p.palabras[w];
      const Palabra& diseno = kDiseno[g].palabras[w];
      const std::string texto = palabra.texto;
      SCOPED_TRACE(texto);
      EXPECT_STREQ(palabra.clip, diseno.clip);
      EXPECT_EQ(texto.size(), diseno.letras);
      for (char c : texto) EXPECT_TRUE(c >= 'a' && c <= 'z') << "'" << c << "'";
      EXPECT_STREQ(palabra.forma, diseno.forma);
      const FormaPalabra& forma = formaDe(d, palabra.forma);
      EXPECT_EQ(static_cast<std::size_t>(forma.letras), texto.size());
      EXPECT_EQ(forma.ultimo, diseno.contadorEn);
      EXPECT_EQ(palabra.celdas.size(), texto.size());
      for (const char* c : palabra.celdas) celdas.insert(c);
      totalCeldas += palabra.celdas.size();
    }
  }
  EXPECT_EQ(totalCeldas, 98u);
  EXPECT_EQ(celdas.size(), 98u);  // a class of its own for every cell
  EXPECT_THROW(formaDe(d, "S_999"), std::out_of_range);
}

// Every word lies on a straight line of its grid, one place per letter, and no place serves
// two words; the grids are square blocks of capital letters.
TEST(SopaL8P4, EachWordRunsStraightThroughItsOwnPlaces) {
  for (const PuzzleSopa& p : sopaL8P4().puzzles) {
    const std::size_t lado = p.grilla.size();
    for (const char* fila : p.grilla) {
      ASSERT_EQ(std::string_view(fila).size(), lado);
      for (char c : std::string_view(fila)) EXPECT_TRUE(c >= 'A' && c <= 'Z') << fila;
    }
    std::set<std::pair<int, int>> usadas;
    for (const PalabraSopa& palabra : p.palabras) {
      const std::string texto = palabra.texto;
      SCOPED_TRACE(texto);
      const std::set<std::pair<int, int>> rectas = {{0, 1}, {1, 0}, {1, 1}};
      EXPECT_TRUE(rectas.count({palabra.df, palabra.dc}));
      for (std::size_t i = 0; i < texto.size(); ++i) {
        const int r = palabra.fila + static_cast<int>(i) * palabra.df;
        const int c = palabra.columna + static_cast<int>(i) * palabra.dc;
        ASSERT_TRUE(r >= 0 && c >= 0 && r < static_cast<int>(lado) && c < static_cast<int>(lado));
        EXPECT_EQ(p.grilla[r][c], texto[i] - 'a' + 'A') << "letter " << i;
        EXPECT_TRUE(usadas.insert({r, c}).second) << "place " << r << "," << c << " shared";
      }
    }
  }
}

}  // namespace
}  // namespace curso
