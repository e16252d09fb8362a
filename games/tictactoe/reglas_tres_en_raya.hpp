#pragma once
// The rules of a tic-tac-toe match that need no display: the lines, and what a board means for
// the match.
#include <string>
#include <string_view>
#include <vector>

namespace curso::tresenraya {

// Each side's pieces. The computer moves first, so its fifth move fills the board.
inline constexpr int kPiezas = 5;

// Whether `marca` ("x" or "o") fills one of the eight lines of the nine cells.
bool checkWin(const std::vector<std::string>& celdas, std::string_view marca);

// What the board means once the computer has made `jugadasO` moves: won when the student's X's
// fill a line, lost when the computer's O's do, tied when the computer has made its last move
// without a line, else the match goes on.
enum class Resultado { Sigue, Gana, Pierde, Empata };
Resultado resultado(const std::vector<std::string>& celdas, int jugadasO);

}  // namespace curso::tresenraya
