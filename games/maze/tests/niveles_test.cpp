// Every level of the table against its row of the level summary and the rules every map keeps,
// and level 1 as a child who picks its ways at random plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <utility>

#include "games/maze/niveles.hpp"

namespace curso::laberinto {
namespace {

// What one level must contain. The item and floor counts are numbers of cells by tile value, and
// criaturas[t - 1] is the number of creatures of type t.
struct Fila {
  int columnas, filas, items2, items3, suelosLibres;
  std::array<int, 4> criaturas;  // of type 1 to 4
  int columnaRaton, filaRaton, direccionRaton;
};

// level 1 … 18
constexpr Fila kResumen[] = {
    {9, 15, 35, 20, 1, {0, 4, 2, 0}, 4, 1, 1},    {11, 11, 38, 14, 1, {1, 2, 0, 1}, 5, 5, 1},
    {13, 13, 23, 23, 25, {16, 0, 0, 0}, 1, 3, 0}, {11, 11, 32, 20, 1, {0, 4, 4, 0}, 5, 5, 1},
    {6, 13, 24, 19, 1, {4, 0, 0, 0}, 2, 6, 0},    {11, 11, 35, 24, 1, {0, 6, 0, 0}, 7, 7, 2},
    {13, 10, 22, 25, 11, {6, 2, 2, 0}, 1, 6, 0},  {15, 9, 38, 22, 1, {3, 4, 4, 0}, 7, 2, 1},
    {11, 10, 38, 15, 1, {5, 0, 0, 1}, 5, 1, 1},   {11, 10, 31, 17, 1, {0, 3, 3, 1}, 5, 8, 3},
    {13, 9, 25, 18, 1, {0, 0, 0, 2}, 6, 3, 1},    {11, 11, 32, 20, 1, {0, 1, 1, 2}, 5, 3, 1},
    {11, 11, 40, 24, 1, {2, 0, 0, 2}, 5, 5, 1},   {13, 13, 49, 36, 1, {0, 2, 2, 2}, 6, 5, 0},
    {15, 15, 76, 32, 1, {2, 2, 2, 1}, 7, 5, 1},   {15, 15, 62, 50, 1, {2, 2, 2, 2}, 7, 7, 1},
    {17, 17, 96, 52, 1, {4, 4, 4, 2}, 8, 8, 1},   {17, 17, 100, 40, 1, {4, 3, 3, 2}, 8, 8, 1},
};

// Path steps from (c, r) to every walkable cell it reaches.
std::map<std::pair<int, int>, int> distancias(const Mapa& mapa, int c, int r) {
  // A breadth-first search. The map of distances is also the record of visited cells, and since
  // cells leave the queue in order of distance, the first distance a cell gets is its shortest.
  std::map<std::pair<int, int>, int> d{{{c, r}, 0}};
  std::deque<std::pair<int, int>> cola{{c, r}};
  while (!cola.empty()) {
    const auto [x, y] = cola.front();
    cola.pop_front();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      // The row has to be checked before the column, because the column's limit is read from that
      // row.
      if (ny < 0 || ny >= int(mapa.size()) || nx < 0 || nx >= int(mapa[ny].size())) continue;
      if (mapa[ny][nx] == kMuro || d.count({nx, ny})) continue;
      d[{nx, ny}] = d[{x, y}] + 1;
      cola.push_back({nx, ny});
    }
  }
  return d;
}

TEST(LevelData, EveryLevelFitsItsRowAndTheRulesOfAMap) {
  const auto& niveles = LevelData();
  // This and the size checks below are assertions that end the test, since the loops after them
  // index by these sizes.
  ASSERT_EQ(niveles.size(), std::size(kResumen));
  for (std::size_t i = 0; i < niveles.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const Fila& f = kResumen[i];
    const Mapa& mapa = niveles[i].mapa;
    ASSERT_EQ(int(mapa.size()), f.filas);
    int items2 = 0, items3 = 0, libres = 0, transitables = 0;
    for (int r = 0; r < f.filas; ++r) {
      ASSERT_EQ(int(mapa[r].size()), f.columnas) << "row " << r;
      for (int c = 0; c < f.columnas; ++c) {
        const int v = mapa[r][c];
        ASSERT_TRUE(v >= 0 && v <= 3) << c << "," << r;
        // With a closed wall all round, no walk can lead off the map.
        if (r == 0 || c == 0 || r == f.filas - 1 || c == f.columnas - 1) {
          EXPECT_EQ(v, kMuro) << "edge " << c << "," << r;
        }
        items2 += v == 2;
        items3 += v == 3;
        libres += v == 1;
        transitables += v != kMuro;
      }
    }
    EXPECT_EQ(items2, f.items2);
    EXPECT_EQ(items3, f.items3);
    EXPECT_EQ(libres, f.suelosLibres);

    const auto& entidades = niveles[i].entidades;
    ASSERT_FALSE(entidades.empty());
    const auto raton = entidades[0];
    EXPECT_EQ(raton, (std::array<int, 4>{0, f.columnaRaton, f.filaRaton, f.direccionRaton}));
    EXPECT_EQ(mapa[f.filaRaton][f.columnaRaton], kSuelo) << "the mouse stands on plain floor";
    const auto d = distancias(mapa, f.columnaRaton, f.filaRaton);
    // The search only enters cells that are not wall, so equal counts mean that no item is cut
    // off. In level 1 that is 35 + 20 + 1 = 56 cells. An item out of reach would make a level
    // impossible to win.
    EXPECT_EQ(int(d.size()), transitables) << "every walkable cell is reached from the mouse";

    std::array<int, 4> porTipo{};
    for (std::size_t k = 1; k < entidades.size(); ++k) {
      const auto [tipo, c, r, dir] = entidades[k];
      ASSERT_TRUE(tipo >= 1 && tipo <= 4) << "entity " << k;
      EXPECT_TRUE(dir >= 0 && dir <= 3) << "entity " << k;
      // The type was checked to be 1 to 4 just above, which keeps this index within the array.
      ++porTipo[tipo - 1];
      // Looking the creature up among the reached cells proves at once that it stands on walkable
      // ground and that it can get to the mouse.
      const auto lejos = d.find({c, r});
      ASSERT_NE(lejos, d.end()) << "creature " << k << " on a walkable cell";
      // Measured along the paths, so at least one cell lies between them at the start.
      EXPECT_GE(lejos->second, 2) << "creature " << k << " two steps or more from the mouse";
    }
    EXPECT_EQ(porTipo, f.criaturas);
  }
}

// A child at the keys who sees the whole maze. It holds one arrow at a time. Where the way
// divides, or the held way runs into a wall, it presses the arrow of an open way at random,
// passing over a way where it sees a creature within two cells while another way is open.
class Nino {
 public:
  explicit Nino(unsigned semilla) : azar_(semilla) {}
  double azar() { return double(azar_()) / 4294967296.0; }

  Flechas flechas(const Mundo& m) {
    if (m.Player.enCentro()) decide(m);
    return {.up = tecla_ == kArriba, .left = tecla_ == kIzquierda, .down = tecla_ == kAbajo,
            .right = tecla_ == kDerecha};
  }

 private:
  static constexpr int kDc[4] = {1, 0, -1, 0}, kDr[4] = {0, 1, 0, -1};

  bool abierta(const Mundo& m, int d) const {
    return m.checkFloor(m.Player.columna() + kDc[d], m.Player.fila() + kDr[d]);
  }
  bool veCriatura(const Mundo& m, int d) const {
    for (int k = 1; k <= 2; ++k) {
      const int c = m.Player.columna() + k * kDc[d], r = m.Player.fila() + k * kDr[d];
      if (!m.checkFloor(c, r)) return false;
      for (const auto& e : m.Enemies)
        if (std::abs(e.x - (c * kCelda + kMitad)) < kCelda && std::abs(e.y - (r * kCelda + kMitad)) < kCelda)
          return true;
    }
    return false;
  }
  void decide(const Mundo& m) {
    std::vector<int> abiertas, libres;
    for (int d = 0; d < 4; ++d)
      if (abierta(m, d)) {
        abiertas.push_back(d);
        if (!veCriatura(m, d)) libres.push_back(d);
      }
    const bool sigue = tecla_ >= 0 && abierta(m, tecla_) && abiertas.size() <= 2;
    if (sigue || abiertas.empty()) return;
    const auto& de = libres.empty() ? abiertas : libres;
    tecla_ = de[std::min(de.size() - 1, std::size_t(azar() * double(de.size())))];
  }

  std::mt19937 azar_;
  int tecla_ = -1;  // none held before the first choice
};

// How long the child of that seed lasts on the level, in ms of play, up to `tope`; a level won
// counts as lasted.
double dura(const Nivel& nivel, unsigned semilla, double tope) {
  Nino nino(semilla);
  Mundo m;
  m.carga(nivel);
  m.PauseTime = 0;
  std::vector<Suceso> s;
  for (double t = kPasoMs; t <= tope; t += kPasoMs) {
    s.clear();
    m.PreviousTime = 0;
    m.backlog = kPasoMs;  // one step a frame
    m.updateRoom(0, nino.flechas(m), [&] { return nino.azar(); }, s);
    for (const auto& e : s) {
      if (e.tipo == Suceso::Tipo::Atrapado) return t;
      if (e.tipo == Suceso::Tipo::Ganado) return tope;
    }
  }
  return tope;
}

TEST(LevelData, OnLevelOneAChildWhoPicksItsWaysAtRandomLastsHalfAMinuteInMostRuns) {
  constexpr int kRuns = 1000;
  constexpr double kMedioMinuto = 30000;
  int enPie = 0;
  for (unsigned semilla = 1; semilla <= kRuns; ++semilla)
    enPie += dura(LevelData()[0], semilla, kMedioMinuto) >= kMedioMinuto;
  EXPECT_GT(enPie, kRuns / 2);
}

}  // namespace
}  // namespace curso::laberinto
