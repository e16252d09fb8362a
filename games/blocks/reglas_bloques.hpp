#pragma once
// The rules of the falling-blocks game that need no display: the figures, where a new one
// enters, the draw of the next one, whether a figure fits, which rows are full, what they score,
// how the fall speeds up, and the ends of a game.
#include <array>
#include <cstddef>
#include <vector>

#include "runtime/geometry.hpp"

namespace curso::bloques {

inline constexpr int kCubo = 32;  // the side of a cell and of a cube, in pixels
inline constexpr int kFiguras = 7, kColores = 5;
inline constexpr int kLimiteTiempo = 180;  // seconds of a game
// The falling figure's step: every 500 ms at the start of a game, every 5 ms while DOWN is held.
inline constexpr int kPasoInicialMs = 500, kPasoRapidoMs = 5;

// A cell of a figure: its column and row from the anchor, in cells. Every cell lies above the
// anchor (row -1 is the row just above it).
struct Celda {
  int dx, dy;
};
using Figura = std::array<Celda, 4>;

// The cells of `figura` (0 to 6) in `rotacion` (0 to 3), in table order.
const Figura& celdas(int figura, int rotacion);

// The nearest whole number, halves upward.
int redondea(double x);

struct Pieza {
  int figura, rotacion, color;  // color 1 to 5
};
// The next figure from three uniform draws in [0, 1), in the order figure, rotation, colour.
Pieza sorteaPieza(double uFigura, double uRotacion, double uColor);

// The well: its top-left corner and its size in cells.
struct Pozo {
  double x, y;
  int columnas, filas;
  double derecha() const { return x + columnas * kCubo; }
  double fondo() const { return y + filas * kCubo; }
};

// Where a new figure enters: its anchor, on the well's top edge at the column the figure and
// rotation give.
rt::Point entrada(const Pozo& pozo, int figura, int rotacion);

// The top-left corner of each cell of `figura` with its anchor at `ancla`.
std::array<rt::Point, 4> esquinas(rt::Point ancla, const Figura& figura);

// Whether the figure fits with its anchor at `ancla`: no cell's centre inside a settled cube,
// left of the well or at or right of its right edge, no cell's top at or below its bottom. There
// is no test against the top. `asentados` are the settled cubes' top-left corners.
bool cabe(const Pozo& pozo, rt::Point ancla, const Figura& figura, const std::vector<rt::Point>& asentados);

// The full rows after a landing, found from the bottom row upward. `cubos` are every cube's
// top-left corner; `quitar` lists the indexes of the cubes of the full rows, `baja[i]` the rows
// cube i is to drop (the number of full rows below it; 0 for the removed ones).
struct FilasLlenas {
  int llenas = 0;
  std::vector<std::size_t> quitar;
  std::vector<int> baja;
};
FilasLlenas buscaFilas(const Pozo& pozo, const std::vector<rt::Point>& cubos);

// Whether a landed cube stands in row 0 or above the well, which ends the game.
bool rebasa(const Pozo& pozo, rt::Point esquina);

// What a landing that fills rows scores: 100 points a row.
int puntosDeFilas(int llenas);

// Whether the score has reached the 1000 points that end a game at once.
bool alcanzaTope(int score);

// The step after rows are cleared: 2 ms shorter, down to 150 ms.
int pasoTrasFilas(int pasoMs);

}  // namespace curso::bloques
