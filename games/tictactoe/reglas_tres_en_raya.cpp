/*
 * Scans the eight lines for one mark, then turns the findings and the computer's move count into a
 * result.
 */
#include "games/tictactoe/reglas_tres_en_raya.hpp"

namespace curso::tresenraya {

namespace {

// The lines: three rows, three columns, two diagonals.
constexpr int kLineas[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                               {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

}  // namespace

bool checkWin(const std::vector<std::string>& celdas, std::string_view marca) {
  for (const auto& linea : kLineas) {
    bool llena = true;
    // An index past the end of a short vector counts as not filled.
    for (int c : linea) llena = llena && c < int(celdas.size()) && celdas[c] == marca;
    if (llena) return true;
  }
  return false;
}

Resultado resultado(const std::vector<std::string>& celdas, int jugadasO) {
  if (checkWin(celdas, "x")) return Resultado::Gana;
  if (checkWin(celdas, "o")) return Resultado::Pierde;
  // Both line checks come first, so a fifth O that completes a line loses.
  return jugadasO == kPiezas ? Resultado::Empata : Resultado::Sigue;
}

}  // namespace curso::tresenraya
