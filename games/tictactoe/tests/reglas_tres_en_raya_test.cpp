// The rules of a match: the lines, and what a board means for the match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/tictactoe/reglas_tres_en_raya.hpp"

namespace curso::tresenraya {
namespace {

using Celdas = std::vector<std::string>;

TEST(Lineas, AMarkWinsOnlyWithAWholeLineOfItsOwn) {
  // Stands for a free cell. Any text other than "x" and "o" would do for checkWin, which compares
  // whole strings; this one is what the game clip keeps in its own array.
  const std::string _ = "neither";
  struct Caso {
    const char* que;
    Celdas celdas;
    bool x, o;
  } casos[] = {
      {"top row", {"x", "x", "x", _, "o", _, "o", _, _}, true, false},
      {"middle row", {_, _, _, "o", "o", "o", _, _, _}, false, true},
      {"bottom row", {_, _, _, _, _, _, "x", "x", "x"}, true, false},
      {"left column", {"o", _, _, "o", _, _, "o", _, _}, false, true},
      {"middle column", {_, "x", _, _, "x", _, _, "x", _}, true, false},
      {"right column", {_, _, "o", _, _, "o", _, _, "o"}, false, true},
      {"falling diagonal", {"x", _, _, _, "x", _, _, _, "x"}, true, false},
      {"rising diagonal", {_, _, "o", _, "o", _, "o", _, _}, false, true},
      {"two of a line", {"x", "x", _, _, _, _, _, _, _}, false, false},
      {"a line of both marks", {"x", "o", "x", _, _, _, _, _, _}, false, false},
      {"three in a bent row", {"x", "x", _, _, _, "x", _, _, _}, false, false},
      {"a full board without a line", {"o", "x", "o", "o", "x", "x", "x", "o", "o"}, false, false},
  };
  // Each board is asked about both marks, so a line credited to the wrong side fails as well as a
  // missed one.
  for (const auto& c : casos) {
    EXPECT_EQ(checkWin(c.celdas, "x"), c.x) << c.que;
    EXPECT_EQ(checkWin(c.celdas, "o"), c.o) << c.que;
  }
}

// Boards as a match leaves them, with the computer's moves so far.
TEST(Partida, ABoardWinsLosesTiesOrPlaysOn) {
  // The computer opens, so after a student's move both sides have equally many pieces, and after a
  // reply the computer has one more. The boards keep to that: the student's line at three O's has
  // three X's.
  const std::string _ = "neither";
  struct Caso {
    const char* que;
    Celdas celdas;
    int jugadasO;
    Resultado resultado;
  } casos[] = {
      {"the computer's first move", {_, _, _, _, "o", _, _, _, _}, 1, Resultado::Sigue},
      {"the student's line", {"x", "x", "x", _, "o", _, "o", _, "o"}, 3, Resultado::Gana},
      {"the student's line with the fourth X", {"x", "o", "o", "x", "x", "o", "x", "o", _}, 4, Resultado::Gana},
      {"the computer's line", {"o", "x", _, "o", "x", _, "o", _, _}, 3, Resultado::Pierde},
      {"the computer's fifth O makes a line: lost, not tied", {"o", "x", "o", "x", "o", "x", "x", "o", "o"}, 5,
       Resultado::Pierde},
      {"a full board without a line", {"o", "x", "o", "o", "x", "x", "x", "o", "o"}, 5, Resultado::Empata},
      {"four moves each without a line", {"o", "x", "o", "o", "x", "x", "x", "o", _}, 4, Resultado::Sigue},
  };
  // The last two full-looking boards differ in cell 8 alone: with its O the count is 5 and the
  // match is tied, without it the count is 4 and the match goes on.
  for (const auto& c : casos) EXPECT_EQ(resultado(c.celdas, c.jugadasO), c.resultado) << c.que;
}

}  // namespace
}  // namespace curso::tresenraya
