/*
 * Works on plain values and keeps no state between calls. A figure starts as four cell offsets
 * from a constant table; esquinas turns them into pixel corners around an anchor, and cabe tests
 * those corners against the well and the settled cubes. After a landing, buscaFilas only reports
 * which cubes to remove and how far the others drop, leaving the positions themselves to its
 * caller.
 */
#include "games/blocks/reglas_bloques.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace curso::bloques {

namespace {

using F = Figura;
// clang-format off
const std::array<std::array<Figura, 4>, kFiguras> kTabla = {{
    // 0: T
    {{F{{{-1, -1}, {0, -1}, {1, -1}, {0, -2}}}, F{{{0, -1}, {0, -2}, {0, -3}, {1, -2}}},
      F{{{0, -1}, {-1, -2}, {0, -2}, {1, -2}}}, F{{{0, -1}, {-1, -2}, {0, -2}, {0, -3}}}}},
    // 1: L
    {{F{{{0, -1}, {0, -2}, {0, -3}, {1, -1}}}, F{{{-1, -1}, {-1, -2}, {0, -2}, {1, -2}}},
      F{{{0, -1}, {0, -2}, {0, -3}, {-1, -3}}}, F{{{-1, -1}, {0, -1}, {1, -2}, {1, -1}}}}},
    // 2: J
    {{F{{{-1, -1}, {0, -2}, {0, -3}, {0, -1}}}, F{{{-1, -1}, {-1, -2}, {0, -1}, {1, -1}}},
      F{{{0, -1}, {0, -2}, {1, -3}, {0, -3}}}, F{{{1, -1}, {-1, -2}, {0, -2}, {1, -2}}}}},
    // 3: square
    {{F{{{0, -1}, {1, -1}, {0, -2}, {1, -2}}}, F{{{0, -1}, {1, -1}, {0, -2}, {1, -2}}},
      F{{{0, -1}, {1, -1}, {0, -2}, {1, -2}}}, F{{{0, -1}, {1, -1}, {0, -2}, {1, -2}}}}},
    // 4: bar
    {{F{{{0, -1}, {0, -2}, {0, -3}, {0, -4}}}, F{{{-1, -1}, {0, -1}, {1, -1}, {2, -1}}},
      F{{{0, -1}, {0, -2}, {0, -3}, {0, -4}}}, F{{{-1, -1}, {0, -1}, {1, -1}, {2, -1}}}}},
    // 5: Z
    {{F{{{-1, -2}, {0, -2}, {0, -1}, {1, -1}}}, F{{{0, -1}, {0, -2}, {1, -2}, {1, -3}}},
      F{{{-1, -2}, {0, -2}, {0, -1}, {1, -1}}}, F{{{0, -1}, {0, -2}, {1, -2}, {1, -3}}}}},
    // 6: S
    {{F{{{1, -2}, {2, -2}, {0, -1}, {1, -1}}}, F{{{0, -3}, {0, -2}, {1, -2}, {1, -1}}},
      F{{{1, -2}, {2, -2}, {0, -1}, {1, -1}}}, F{{{0, -3}, {0, -2}, {1, -2}, {1, -1}}}}},
}};
// clang-format on

bool dentro(rt::Point cubo, double x, double y) {
  return x >= cubo.x && x <= cubo.x + kCubo && y >= cubo.y && y <= cubo.y + kCubo;
}

}  // namespace

const Figura& celdas(int figura, int rotacion) {
  // The check comes before the casts because a negative index would turn into a huge std::size_t,
  // and operator[] on std::array promises no check.
  if (figura < 0 || figura >= kFiguras || rotacion < 0 || rotacion > 3)
    throw std::out_of_range("no figure " + std::to_string(figura) + " in rotation " + std::to_string(rotacion));
  return kTabla[static_cast<std::size_t>(figura)][static_cast<std::size_t>(rotacion)];
}

int redondea(double x) { return static_cast<int>(std::floor(x + 0.5)); }

Pieza sorteaPieza(double uFigura, double uRotacion, double uColor) {
  // Rounding gives the end values half the share of the inner ones: figure 0 needs uFigura below
  // 1/12, while figure 1 takes 1/12 up to 3/12. Figures 0 and 6, rotations 0 and 3 and colours 1
  // and 5 thus come up half as often.
  return {redondea((kFiguras - 1) * uFigura), redondea(3 * uRotacion), 1 + redondea((kColores - 1) * uColor)};
}

rt::Point entrada(const Pozo& pozo, int figura, int rotacion) {
  // c is a double so that halves survive until redondea: with 10 columns, (10 - 3) / 2 = 3.5
  // enters at column 4 and (10 - 1) / 2 = 4.5 at column 5.
  const double c = pozo.columnas;
  double columna = (c - 2) / 2;
  if (figura == 2 && rotacion == 2) columna = (c - 3) / 2;
  else if (figura == 2 && rotacion == 0) columna = c / 2;
  else if (figura == 1 && rotacion == 2) columna = (c - 1) / 2;
  return {pozo.x + redondea(columna) * kCubo, pozo.y};
}

std::array<rt::Point, 4> esquinas(rt::Point ancla, const Figura& figura) {
  std::array<rt::Point, 4> e;
  for (std::size_t i = 0; i < 4; ++i)
    e[i] = {ancla.x + figura[i].dx * kCubo, ancla.y + figura[i].dy * kCubo};
  return e;
}

bool cabe(const Pozo& pozo, rt::Point ancla, const Figura& figura, const std::vector<rt::Point>& asentados) {
  for (const rt::Point& e : esquinas(ancla, figura)) {
    const double cx = e.x + kCubo / 2.0, cy = e.y + kCubo / 2.0;
    // The walls are tested by the cell's centre but the floor by its top: with the floor at 496, a
    // top at 464 fits and one at 496 does not.
    if (cx < pozo.x || cx >= pozo.derecha() || e.y >= pozo.fondo()) return false;
    for (const rt::Point& s : asentados)
      if (dentro(s, cx, cy)) return false;
  }
  return true;
}

FilasLlenas buscaFilas(const Pozo& pozo, const std::vector<rt::Point>& cubos) {
  FilasLlenas r;
  r.baja.assign(cubos.size(), 0);
  std::vector<bool> marcado(cubos.size(), false);
  // Going upward lets each full row overwrite baja with the larger count. With rows 14 and 12
  // full, a cube in row 11 gets 1 and then 2, while one in row 13 keeps 1.
  for (int fila = pozo.filas - 1; fila >= 0; --fila) {
    const double arriba = pozo.y + fila * kCubo, cy = arriba + kCubo / 2.0;
    std::vector<std::size_t> enFila;
    for (int col = 0; col < pozo.columnas; ++col) {
      const double cx = pozo.x + col * kCubo + kCubo / 2.0;
      for (std::size_t i = 0; i < cubos.size(); ++i)
        if (!marcado[i] && dentro(cubos[i], cx, cy)) enFila.push_back(i);
    }
    // The count means a full row only while no two cubes share a cell, since both would be counted
    // at the same centre.
    if (static_cast<int>(enFila.size()) != pozo.columnas) continue;
    ++r.llenas;
    for (std::size_t i : enFila) {
      marcado[i] = true;
      r.quitar.push_back(i);
      // A cube in an upper full row may already hold a drop from a lower one.
      r.baja[i] = 0;
    }
    for (std::size_t i = 0; i < cubos.size(); ++i)
      if (!marcado[i] && cubos[i].y < arriba) r.baja[i] = r.llenas;
  }
  return r;
}

bool rebasa(const Pozo& pozo, rt::Point esquina) { return esquina.y <= pozo.y; }

int puntosDeFilas(int llenas) { return 100 * llenas; }

bool alcanzaTope(int score) { return score >= 1000; }

// The limit also lifts smaller steps, so this needs the normal step: kPasoRapidoMs would come back
// as 150.
int pasoTrasFilas(int pasoMs) { return std::max(pasoMs - 2, 150); }

}  // namespace curso::bloques
