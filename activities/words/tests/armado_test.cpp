// The word builder's word table, its scramble and its position draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "activities/words/armado/palabras_L6P4.hpp"

namespace curso {
namespace {

// The word table as the page's design gives it: characters, where the space stands (1-based,
// 0 for none), spacing, first and last x, the word frame.
struct Fila {
  std::size_t caracteres;
  std::size_t espacio;
  int separa, primeraX, ultimaX, marco;
};
constexpr Fila kDiseno[] = {
    {6, 0, 50, 350, 600, 159},  {20, 10, 45, 70, 925, 182}, {6, 0, 50, 350, 600, 205},
    {12, 8, 50, 220, 770, 228}, {16, 12, 40, 200, 800, 251}, {7, 0, 50, 350, 650, 274},
    {7, 0, 50, 330, 630, 298},  {9, 0, 50, 300, 700, 321},
};

TEST(ArmadoL6P4, WordsFitTheDesignedTable) {
  const auto& palabras = armadoL6P4().palabras;
  ASSERT_EQ(palabras.size(), std::size(kDiseno));
  for (std::size_t k = 0; k < palabras.size(); ++k) {
    const std::string w = palabras[k].palabra;
    const Fila& f = kDiseno[k];
    SCOPED_TRACE(w);
    EXPECT_EQ(w.size(), f.caracteres);
    EXPECT_EQ(w.find(' '), f.espacio ? f.espacio - 1 : std::string::npos);
    EXPECT_EQ(w.rfind(' '), w.find(' '));  // at most one space
    EXPECT_EQ(palabras[k].separaLetras, f.separa);
    EXPECT_EQ(palabras[k].primeraX, f.primeraX);
    EXPECT_EQ(palabras[k].primeraX + static_cast<int>(w.size() - 1) * palabras[k].separaLetras, f.ultimaX);
    EXPECT_EQ(palabras[k].marco, f.marco);
    std::map<char, int> veces;
    for (char c : w) {
      if (c == ' ') continue;
      EXPECT_TRUE(c >= 'a' && c <= 'z') << "'" << c << "'";
      ++veces[c];
    }
    bool repetida = false;
    for (const auto& [letra, cuantas] : veces) repetida = repetida || cuantas > 1;
    EXPECT_TRUE(repetida) << "no letter twice";
  }
}

TEST(Mezcla, MakesExactlyFifteenSwapsOfDrawnPositions) {
  std::vector<int> pedidas;
  // Draws 5, 0 for the first swap, then the same position twice: only that swap shows.
  const std::string mezclada = mezclar("statue", [&pedidas](int n) {
    pedidas.push_back(n);
    return pedidas.size() == 1 ? 5 : 0;
  });
  EXPECT_EQ(pedidas, std::vector<int>(30, 6));
  EXPECT_EQ(mezclada, "etatus");
}

TEST(Mezcla, KeepsEveryCharacterAndMayComeOutInOrder) {
  int paso = 0;
  const std::string mezclada = mezclar("typical food", [&paso](int n) { return (paso++ * 7) % n; });
  std::string a = mezclada, b = "typical food";
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_EQ(mezclar("typical food", [](int) { return 3; }), "typical food");
}

TEST(Mezcla, APositionIsAWholeNumberBelowTheLength) {
  const double casiUno = std::nextafter(1.0, 0.0);
  struct Caso {
    double azar;
    int n, posicion;
  };
  for (const Caso& c : {Caso{0.0, 6, 0}, Caso{0.5, 6, 3}, Caso{0.999, 6, 5}, Caso{casiUno, 6, 5},
                        Caso{casiUno, 20, 19}, Caso{casiUno, 1, 0}, Caso{0.4, 16, 6}})
    EXPECT_EQ(posicionAlAzar(c.azar, c.n), c.posicion) << c.azar << " of " << c.n;
  for (int n = 1; n <= 64; ++n) EXPECT_LT(posicionAlAzar(casiUno, n), n);
}

}  // namespace
}  // namespace curso
