// The rules of play on small fixtures: decisions at cell centres, eating, catching, the steps
// taken from the clock, and how a cell is built from the sheets.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "games/maze/mundo.hpp"
#include "games/maze/niveles.hpp"

namespace curso::laberinto {
namespace {

// '#' wall, '.' floor, 'o' item of tile 2, 'O' item of tile 3.
Nivel nivel(std::vector<std::string> filas, std::vector<std::array<int, 4>> entidades) {
  Nivel n{std::move(entidades), {}};
  for (const auto& f : filas) {
    std::vector<int> fila;
    for (char ch : f) fila.push_back(ch == '#' ? 0 : ch == '.' ? 1 : ch == 'o' ? 2 : 3);
    n.mapa.push_back(fila);
  }
  return n;
}

const auto kSinAzar = [] { return 0.0; };

// Runs `pasos` steps of the mouse and the creatures, as frames of exactly one step each.
std::vector<Suceso> pasos(Mundo& m, int n, Flechas f = {}) {
  std::vector<Suceso> s;
  for (int i = 0; i < n; ++i) {
    m.backlog = kPasoMs;
    m.PreviousTime = 0;
    m.updateRoom(0, f, kSinAzar, s);
  }
  return s;
}

Mundo enJuego(const Nivel& n) {
  Mundo m;
  m.carga(n);
  m.PauseTime = 0;
  return m;
}

TEST(Mundo, LevelOneWithDownHeldScoresAsItemsLoseWorthAndOneLongGapEqualsManyShortFrames) {
  const Flechas abajo{.down = true};
  Mundo cortos;
  cortos.carga(LevelData()[0]);
  cortos.enable(1000);
  Mundo largo = cortos;
  std::vector<Suceso> s;
  EXPECT_FALSE(cortos.updateRoom(1000 + 250, abajo, kSinAzar, s));
  EXPECT_FALSE(cortos.updateRoom(1000 + 500, abajo, kSinAzar, s)) << "the pause ends only below 0";
  EXPECT_EQ(cortos.Player.y, 1 * 48 + 24);
  // After the pause, one step per 15 ms: step 49 eats (4,2), 97 eats (4,3), 145 eats (4,4).
  const double inicio = 1000 + 500 + 1;
  cortos.updateRoom(inicio, abajo, kSinAzar, s);
  std::vector<int> puntajes;
  for (int paso = 1; paso <= 145; ++paso) {
    s.clear();
    cortos.updateRoom(inicio + paso * kPasoMs, abajo, kSinAzar, s);
    for (const auto& e : s)
      if (e.tipo == Suceso::Tipo::Comido) puntajes.push_back(paso * 1000 + e.puntaje);
  }
  EXPECT_EQ(puntajes, (std::vector<int>{49099, 97297, 145395}));
  EXPECT_EQ(cortos.ItemScore, kItemScoreInicial - 145);

  s.clear();
  largo.updateRoom(1000 + 501, abajo, kSinAzar, s);
  largo.updateRoom(inicio + 145 * kPasoMs, abajo, kSinAzar, s);
  EXPECT_EQ(largo.CurrentScore, 395);
  EXPECT_EQ(largo.Player.y, cortos.Player.y);
  EXPECT_EQ(largo.ItemScore, cortos.ItemScore);
  EXPECT_EQ(largo.RoomTiles, cortos.RoomTiles);
}

TEST(Mundo, AtACentreTheFirstHeldFlagInTheOrderUpLeftDownRightChoosesTheWay) {
  const Nivel cruce = nivel({"#####", "#...#", "#...#", "#...#", "#####"}, {{0, 2, 2, 0}});
  const Nivel sinArriba = nivel({"#####", "#####", "#...#", "#...#", "#####"}, {{0, 2, 2, 0}});
  struct Caso {
    const char* que;
    const Nivel* n;
    Flechas f;
    int direccion;
    bool moving;
    int x, y;
  } casos[] = {
      {"up and right", &cruce, {.up = true, .right = true}, kArriba, true, 120, 119},
      {"left and down", &cruce, {.left = true, .down = true}, kIzquierda, true, 119, 120},
      {"down and right", &cruce, {.down = true, .right = true}, kAbajo, true, 120, 121},
      {"right only", &cruce, {.right = true}, kDerecha, true, 121, 120},
      {"none", &cruce, {}, kDerecha, false, 120, 120},
      {"wall ahead: faces it, stays", &sinArriba, {.up = true, .right = true}, kArriba, true, 120, 120},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Mundo m = enJuego(*c.n);
    pasos(m, 1, c.f);
    EXPECT_EQ(m.Player.Direction, c.direccion);
    EXPECT_EQ(m.Player.Moving, c.moving);
    EXPECT_EQ(m.Player.x, c.x);
    EXPECT_EQ(m.Player.y, c.y);
  }
}

TEST(Mundo, BetweenCentresNoKeyChangesTheCourseAndAnItemIsEatenOnlyAtItsCentre) {
  Mundo m = enJuego(nivel({"#####", "#.oO#", "#####"}, {{0, 1, 1, 0}}));
  pasos(m, 1, {.right = true});
  // The key goes, another comes and goes: the mouse runs on to the next centre.
  pasos(m, 20, {});
  pasos(m, 5, {.left = true});
  auto s = pasos(m, 21, {});
  EXPECT_EQ(m.Player.x, 2 * 48 + 24 - 1) << "one pixel short of the item's centre";
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(m.ItemCount, 2);
  s = pasos(m, 1, {});
  EXPECT_EQ(m.Player.x, 2 * 48 + 24);
  EXPECT_TRUE(s.empty()) << "arriving at the centre eats nothing yet";
  s = pasos(m, 1, {});
  ASSERT_EQ(s.size(), 1u) << "the step that starts there eats";
  EXPECT_EQ(s[0].tipo, Suceso::Tipo::Comido);
  EXPECT_EQ(s[0].columna, 2);
  EXPECT_EQ(m.RoomTiles[1][2], kSuelo);
  EXPECT_FALSE(m.Player.Moving) << "nothing held at the centre";
}

TEST(Mundo, EntitiesEnteringOneCellFromPerpendicularSidesTouchHalfWayIn) {
  // The mouse comes from the left into (2,2), a creature from above into it.
  Mundo m = enJuego(nivel({"#####", "##o##", "#o.o#", "#####"}, {{0, 1, 2, 0}, {1, 2, 1, 1}}));
  auto s = pasos(m, 23, {.right = true});
  EXPECT_TRUE(s.empty() || s.back().tipo != Suceso::Tipo::Atrapado);
  s = pasos(m, 1, {.right = true});
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().tipo, Suceso::Tipo::Atrapado);
  EXPECT_EQ(m.Player.x, 2 * 48);
  EXPECT_EQ(m.Enemies[0].y, 2 * 48);
}

TEST(Mundo, EachCreatureTypeTurnsItsOwnWayAtAWall) {
  // A dead end to the right of (1,1): ahead is a wall.
  const Nivel n = nivel({"####", "#..#", "#..#", "####"}, {{0, 2, 2, 0}, {0, 0, 0, 0}});
  struct Caso {
    int tipo, direccion, despues;
  } casos[] = {
      {1, kIzquierda, kDerecha},  // turns back
      {2, kArriba, kDerecha},     // a quarter clockwise
      {3, kArriba, kIzquierda},   // a quarter anticlockwise
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    Mundo m = enJuego(n);
    m.Enemies = {Entidad{c.tipo, c.direccion, true, 0, 0}};
    m.Enemies[0].enCelda(1, 1);
    std::vector<Suceso> s;
    m.step(m.Enemies[0], {}, kSinAzar, s);
    EXPECT_EQ(m.Enemies[0].Direction, c.despues);
  }
  // Type 2 facing left at (1,1) turns to up, still a wall: it stands and turns again next step.
  Mundo m = enJuego(n);
  m.Enemies = {Entidad{2, kIzquierda, true, 0, 0}};
  m.Enemies[0].enCelda(1, 1);
  std::vector<Suceso> s;
  m.step(m.Enemies[0], {}, kSinAzar, s);
  EXPECT_EQ(m.Enemies[0].Direction, kArriba);
  EXPECT_EQ(m.Enemies[0].x, 72);
  m.step(m.Enemies[0], {}, kSinAzar, s);
  EXPECT_EQ(m.Enemies[0].Direction, kDerecha);
  EXPECT_EQ(m.Enemies[0].x, 73);
}

TEST(Mundo, TheWandererKeepsToACorridorAndPicksAWayAtRandomAtACorner) {
  // A corridor along row 1 that turns down at (3,1).
  const Nivel n = nivel({"#####", "#...#", "###.#", "###.#", "#####"}, {{0, 1, 1, 0}});
  std::deque<double> cola;
  const std::function<double()> azar = [&] {
    const double v = cola.front();
    cola.pop_front();
    return v;
  };
  Mundo m = enJuego(n);
  m.Enemies = {Entidad{4, kDerecha, true, 0, 0}};
  m.Enemies[0].enCelda(2, 1);
  std::vector<Suceso> s;
  m.step(m.Enemies[0], {}, azar, s);  // straight on: no draw
  EXPECT_EQ(m.Enemies[0].Direction, kDerecha);
  // At the corner the walkable ways, in the order right, down, left, up, are down and left.
  for (const auto& [valor, direccion] : {std::pair{0.4, kAbajo}, {0.6, kIzquierda}}) {
    Mundo c = enJuego(n);
    c.Enemies = {Entidad{4, kDerecha, true, 0, 0}};
    c.Enemies[0].enCelda(3, 1);
    cola = {valor};
    c.step(c.Enemies[0], {}, azar, s);
    EXPECT_EQ(c.Enemies[0].Direction, direccion) << valor;
    EXPECT_TRUE(cola.empty()) << "one draw";
  }
}

TEST(Mundo, TheLastItemEatenAsACreatureCatchesTheMouseWinsFirstThenReportsTheCatch) {
  Mundo m = enJuego(nivel({"######", "#.o..#", "######"}, {{0, 1, 1, 0}, {1, 3, 1, 2}}));
  m.Enemies[0].x = 193;  // coming left; 25 px from the mouse once it stands on the item
  auto s = pasos(m, 48, {.right = true});
  ASSERT_TRUE(s.empty());
  s = pasos(m, 1, {.right = true});
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].tipo, Suceso::Tipo::Comido);
  EXPECT_EQ(s[1].tipo, Suceso::Tipo::Ganado);
  EXPECT_EQ(s[2].tipo, Suceso::Tipo::Atrapado);
  EXPECT_EQ(s[1].puntaje, s[2].puntaje);
}

TEST(Mundo, OnceCaughtNoFurtherStepOfThatFrameEatsTheLastItem) {
  // A creature waits on the mouse's way one step short of the last item: a frame gap long enough
  // to reach the item must end with the catch.
  Mundo m = enJuego(nivel({"#######", "#..o..#", "#######"}, {{0, 1, 1, 0}, {1, 2, 1, 2}}));
  m.Enemies[0].x -= 20;  // already half-way in, coming on
  std::vector<Suceso> s;
  m.PreviousTime = 0;
  m.updateRoom(200 * kPasoMs, {.right = true}, kSinAzar, s);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().tipo, Suceso::Tipo::Atrapado);
  for (const auto& e : s) EXPECT_NE(e.tipo, Suceso::Tipo::Ganado);
  EXPECT_EQ(m.ItemCount, 1);
  EXPECT_EQ(m.backlog, 0);
}

TEST(Mundo, AFreshLoadStartsAtScoreZeroWithFullWorthAndTheTableUntouched) {
  Mundo m = enJuego(LevelData()[0]);
  pasos(m, 49, {.down = true});
  ASSERT_EQ(m.CurrentScore, 99);
  m.carga(LevelData()[0]);
  EXPECT_EQ(m.CurrentScore, 0);
  EXPECT_EQ(m.ItemScore, kItemScoreInicial);
  EXPECT_EQ(m.ItemCount, 55);
  EXPECT_FALSE(m.Player.Moving);
  EXPECT_EQ(m.RoomTiles[2][4], 2);
  EXPECT_EQ(m.Enemies.size(), 6u);
}

TEST(Mundo, AfterTheStartPauseEverythingStandsFor500Ms) {
  Mundo m;
  m.carga(LevelData()[0]);
  m.enable(0);
  std::vector<Suceso> s;
  const auto antes = m.Enemies;
  for (double t = 40; t <= 480; t += 40) m.updateRoom(t, {.down = true}, kSinAzar, s);
  m.updateRoom(500, {.down = true}, kSinAzar, s);
  for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(m.Enemies[i].x, antes[i].x);
  EXPECT_EQ(m.Player.y, 72);
  EXPECT_TRUE(m.updateRoom(530, {.down = true}, kSinAzar, s));
  EXPECT_EQ(m.Player.y, 74) << "two steps in the 30 ms after the pause";
}

TEST(Ventana, ARoomSmallerThanTheWindowIsCentredALargerOneFollowsTheMouseWithinItsEdges) {
  struct Caso {
    const char* que;
    double ventana, sala, raton, inicio;
  } casos[] = {
      {"10 rows: 40 px above and below", 560, 480, 264, -40},
      {"9 columns, centred", 980, 432, 72, -274},
      {"15 rows, the mouse near the top: stops at the top edge", 560, 720, 72, 0},
      {"15 rows, the mouse in the middle: centred on it", 560, 720, 360, 80},
      {"15 rows, the mouse near the bottom: stops at the bottom edge", 560, 720, 648, 160},
      {"as high as the window", 560, 560, 500, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(inicioDeVentana(c.ventana, c.sala, c.raton), c.inicio) << c.que;
}

// ---- drawing a cell ----

// Sheets of solid colours: the tile sheet's four pieces in four colours, masks that are opaque
// over their own side's quarter of the cell (triangles to the centre), one item colour.
Hojas hojas() {
  Hojas h{std::make_shared<rt::BitmapData>(96, 96), std::make_shared<rt::BitmapData>(48, 192),
          std::make_shared<rt::BitmapData>(48, 96)};
  h.Tiles->fillRect(0, 0, 48, 48, 0xFF000010);   // wall, closed top and bottom
  h.Tiles->fillRect(48, 0, 48, 48, 0xFF000020);  // wall, open top and bottom
  h.Tiles->fillRect(0, 48, 48, 48, 0xFF000030);  // ground, closed top and bottom
  h.Tiles->fillRect(48, 48, 48, 48, 0xFF000040);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int dx = x - 24, dy = y - 24;
      const int lado = std::abs(dy) >= std::abs(dx) ? (dy < 0 ? 0 : 2) : (dx > 0 ? 1 : 3);
      h.TileAlphas->setPixel(x, lado * 48 + y, 0xFF000000);
    }
  h.TileItems->fillRect(16, 16, 16, 16, 0xFF00FF00);
  h.TileItems->fillRect(16, 64, 16, 16, 0xFF0000FF);
  return h;
}

TEST(DrawTile, EachSideJoinsANeighbourOfItsOwnTypeAndTheItemLiesOverIt) {
  // The cell (1,1): floor above and to the right, wall below and to the left, an item of tile 3.
  Mundo m;
  m.carga(nivel({"#.#", "#O.", "###"}, {}));
  rt::BitmapData sala(144, 144, 0xFFFFFFFF);
  const Hojas h = hojas();
  drawTile(sala, h, m, 1, 1);
  const int x0 = 48, y0 = 48;
  EXPECT_EQ(sala.pixel(x0 + 24, y0 + 2), 0xFF000040u) << "top: joined, ground column 1";
  EXPECT_EQ(sala.pixel(x0 + 46, y0 + 24), 0xFF000030u) << "right: joined, ground column 0";
  EXPECT_EQ(sala.pixel(x0 + 24, y0 + 46), 0xFF000030u) << "bottom: border, ground column 0";
  EXPECT_EQ(sala.pixel(x0 + 2, y0 + 24), 0xFF000040u) << "left: border, ground column 1";
  EXPECT_EQ(sala.pixel(x0 + 24, y0 + 24), 0xFF0000FFu) << "the tile 3 item over the ground";
  EXPECT_EQ(sala.pixel(2, 2), 0xFFFFFFFFu) << "nothing outside the cell";

  // The corner wall (0,0): the edge of the map never joins, its wall neighbours do.
  drawTile(sala, h, m, 0, 0);
  EXPECT_EQ(sala.pixel(24, 2), 0xFF000010u) << "top: the outside, column 0";
  EXPECT_EQ(sala.pixel(46, 24), 0xFF000020u) << "right: floor, border, column 1";
  EXPECT_EQ(sala.pixel(24, 46), 0xFF000020u) << "bottom: wall below, joined, column 1";
  EXPECT_EQ(sala.pixel(2, 24), 0xFF000020u) << "left: the outside, column 1";

  // Eaten, the cell is drawn again as plain floor.
  std::vector<Suceso> s;
  m.checkCollect(1, 1, s);
  drawTile(sala, h, m, 1, 1);
  EXPECT_EQ(sala.pixel(x0 + 24, y0 + 20), 0xFF000040u);
  EXPECT_NE(sala.pixel(x0 + 24, y0 + 24), 0xFF0000FFu);
}

TEST(Mundo, OutsideTheMapNothingIsWalkable) {
  Mundo m;
  m.carga(nivel({"...", "..."}, {}));
  EXPECT_EQ(m.getTileType(-1, 0), -1);
  EXPECT_EQ(m.getTileType(3, 1), -1);
  EXPECT_EQ(m.getTileType(0, 2), -1);
  EXPECT_FALSE(m.checkFloor(0, -1));
  EXPECT_TRUE(m.checkFloor(2, 1));
}

}  // namespace
}  // namespace curso::laberinto
