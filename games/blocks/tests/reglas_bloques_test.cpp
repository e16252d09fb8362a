/*
 * Checks the block rules against one fixed well, with positions and draws worked out by hand.
 * celda turns a column and row into a pixel corner, used both for settled cubes and for anchors.
 * Many cases sit just on either side of a boundary, and no test depends on what another has done.
 */
#include "games/blocks/reglas_bloques.hpp"

#include <gtest/gtest.h>

#include <set>

namespace curso::bloques {
namespace {

// The right edge is 330 + 10 * 32 = 650 and the bottom 16 + 15 * 32 = 496. The corner is away from
// the origin, so a rule that ignored x or y would give other numbers.
const Pozo kPozo{330, 16, 10, 15};

// Rows outside the well are allowed: row 15 is the bottom edge, where an anchor can rest, and row
// -1 lies above the top.
rt::Point celda(int col, int fila) { return {kPozo.x + col * kCubo, kPozo.y + fila * kCubo}; }

TEST(ReglasBloques, EveryFigureIsFourCellsAboveItsAnchor) {
  for (int f = 0; f < kFiguras; ++f)
    for (int r = 0; r < 4; ++r) {
      // A set drops duplicates, so a figure that repeats a cell shows up as fewer than four.
      std::set<std::pair<int, int>> distintas;
      for (const Celda& c : celdas(f, r)) {
        EXPECT_LT(c.dy, 0) << f << "/" << r;
        distintas.insert({c.dx, c.dy});
      }
      EXPECT_EQ(distintas.size(), 4u) << f << "/" << r;
    }
  EXPECT_THROW(celdas(7, 0), std::out_of_range);
}

TEST(ReglasBloques, NewFiguresEnterAtTheirColumnOnTheTopEdge) {
  // With 10 columns, 2/2 gives 3.5 and must enter at 4, and 1/2 gives 4.5 and must enter at 5;
  // rounding halves down would fail both.
  struct Caso {
    int figura, rotacion, columna;
  } casos[] = {{2, 2, 4}, {2, 0, 5}, {1, 2, 5}, {1, 0, 4}, {0, 0, 4}, {4, 1, 4}, {6, 3, 4}};
  for (const Caso& c : casos) {
    const rt::Point p = entrada(kPozo, c.figura, c.rotacion);
    EXPECT_EQ(p.x, kPozo.x + c.columna * kCubo) << c.figura << "/" << c.rotacion;
    EXPECT_EQ(p.y, kPozo.y);
  }
}

// The third and fourth cases straddle the first threshold of each draw: 6 / 12, 3 / 6 and 4 *
// 0.125 are all 0.5, which rounds up to 1, while a draw 1e-9 lower rounds to 0.
TEST(ReglasBloques, TheDrawRoundsHalvesUpward) {
  struct Caso {
    double f, r, c;
    Pieza p;
  } casos[] = {{0, 0, 0, {0, 0, 1}},
               {0.5, 0.5, 0.5, {3, 2, 3}},
               {1.0 / 12 - 1e-9, 1.0 / 6 - 1e-9, 0.125 - 1e-9, {0, 0, 1}},
               {1.0 / 12, 1.0 / 6, 0.125, {1, 1, 2}},
               {0.999, 0.999, 0.999, {6, 3, 5}}};
  for (const Caso& c : casos) {
    const Pieza p = sorteaPieza(c.f, c.r, c.c);
    EXPECT_EQ(p.figura, c.p.figura) << c.f;
    EXPECT_EQ(p.rotacion, c.p.rotacion) << c.r;
    EXPECT_EQ(p.color, c.p.color) << c.c;
  }
}

TEST(ReglasBloques, AFigureFitsInsideTheWellAndBesideSettledCubes) {
  const Figura& cuadrado = celdas(3, 0);  // (0,-1) (1,-1) (0,-2) (1,-2)
  // Above the well there is no bound; at the walls and the bottom there is.
  EXPECT_TRUE(cabe(kPozo, {kPozo.x, kPozo.y}, cuadrado, {}));
  EXPECT_TRUE(cabe(kPozo, {kPozo.x, kPozo.y - 10 * kCubo}, cuadrado, {}));
  EXPECT_FALSE(cabe(kPozo, {kPozo.x - kCubo, kPozo.y}, cuadrado, {}));
  // The square is two columns wide, so anchor column 8 fills columns 8 and 9, and anchor column 9
  // would reach past the wall.
  EXPECT_TRUE(cabe(kPozo, {kPozo.x + 8 * kCubo, kPozo.y}, cuadrado, {}));
  EXPECT_FALSE(cabe(kPozo, {kPozo.x + 9 * kCubo, kPozo.y}, cuadrado, {}));
  // Anchored on the bottom edge, the square fills rows 13 and 14.
  EXPECT_TRUE(cabe(kPozo, celda(0, 15), cuadrado, {}));
  EXPECT_FALSE(cabe(kPozo, celda(0, 16), cuadrado, {}));
  // A settled cube in one of its cells refuses it; one beside it does not.
  EXPECT_FALSE(cabe(kPozo, celda(0, 15), cuadrado, {celda(1, 14)}));
  EXPECT_TRUE(cabe(kPozo, celda(0, 15), cuadrado, {celda(2, 14)}));
}

TEST(ReglasBloques, FullRowsAreFoundBottomUpAndWhatIsAboveDropsByTheirCount) {
  // Rows 14 and 12 full, row 13 with one cube, a cube in row 11 and one in row 10.
  std::vector<rt::Point> cubos;
  for (int col = 0; col < 10; ++col) cubos.push_back(celda(col, 14));
  for (int col = 0; col < 10; ++col) cubos.push_back(celda(col, 12));
  cubos.push_back(celda(3, 13));   // 20: between the two full rows
  cubos.push_back(celda(5, 11));   // 21: above both
  const FilasLlenas f = buscaFilas(kPozo, cubos);
  EXPECT_EQ(f.llenas, 2);
  EXPECT_EQ(f.quitar.size(), 20u);
  // Of the full rows, only row 14 is below cube 20, whereas rows 14 and 12 are both below cube 21.
  EXPECT_EQ(f.baja[20], 1);
  EXPECT_EQ(f.baja[21], 2);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(f.baja[i], 0);
  // A row one cube short is not full.
  cubos.clear();
  for (int col = 0; col < 9; ++col) cubos.push_back(celda(col, 14));
  EXPECT_EQ(buscaFilas(kPozo, cubos).llenas, 0);
}

TEST(ReglasBloques, ALandingInRowZeroOrAboveTopsOut) {
  EXPECT_TRUE(rebasa(kPozo, celda(4, 0)));
  EXPECT_TRUE(rebasa(kPozo, celda(4, -1)));
  EXPECT_FALSE(rebasa(kPozo, celda(4, 1)));
}

// A landing with full rows, from the score before it: what it adds and whether it ends the game.
TEST(ReglasBloques, FullRowsScore100EachAndTheGameEndsAt1000) {
  struct Caso {
    int antes, llenas, despues;
    bool fin;
  } casos[] = {{0, 1, 100, false},  {0, 4, 400, false},    {800, 1, 900, false},
               {900, 1, 1000, true}, {800, 2, 1000, true},  {700, 4, 1100, true},
               {0, 0, 0, false}};
  for (const Caso& c : casos) {
    const int despues = c.antes + puntosDeFilas(c.llenas);
    EXPECT_EQ(despues, c.despues) << c.antes << " + " << c.llenas << " rows";
    EXPECT_EQ(alcanzaTope(despues), c.fin) << despues;
  }
}

TEST(ReglasBloques, EachClearingShortensTheStepBy2msDownTo150) {
  struct Caso {
    int limpiezas, pasoMs;
  } casos[] = {{0, kPasoInicialMs}, {1, 498}, {100, 300}, {175, 150}, {400, 150}};
  for (const Caso& c : casos) {
    int paso = kPasoInicialMs;
    // Each result feeds the next call: 500 - 175 * 2 = 150, after which further clearings change
    // nothing.
    for (int k = 0; k < c.limpiezas; ++k) paso = pasoTrasFilas(paso);
    EXPECT_EQ(paso, c.pasoMs) << c.limpiezas << " clearings";
  }
  // From 151 the subtraction gives 149, which the lower limit lifts to 150.
  EXPECT_EQ(pasoTrasFilas(151), 150);
}

}  // namespace
}  // namespace curso::bloques
