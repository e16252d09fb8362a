#pragma once
// The pictures of the tic-tac-toe game: the board, the X and O pieces, the marks, the turn and
// result signs and the star award. Pieces, marks and cells are centred on their origin; every
// other picture has its top-left corner at its origin. The state clips follow the art module's
// rule: frame n shows state n's look and nothing else.
#include <array>
#include <memory>

#include "runtime/clip.hpp"
#include "runtime/text_field.hpp"

namespace art::tictactoe {

inline constexpr double kPiece = 80;  // the box of a piece, whatever its look
inline constexpr double kCell = 100;  // the box of a cell's drop area

// The board behind the cells whose centres are xs × ys: a card with the grid between them.
std::shared_ptr<rt::Container> board(const std::array<double, 3>& xs,
                                     const std::array<double, 3>& ys);
// A cell's drop area: frame 1 free (a soft tint that takes a piece), frame 2 taken.
std::shared_ptr<rt::Clip> cell();

// An X piece waiting in its column, or lifted while it is dragged. Placed, it is not drawn.
enum class XLook { Rest, Lifted };
std::shared_ptr<rt::Container> xPiece(XLook look);
// The X mark of a cell: frame 1 the mark of a placed piece, frame 2 none.
std::shared_ptr<rt::Clip> xMark();
// An O piece parked in its column, and coming into view on a cell (`shown` 0 to 1).
std::shared_ptr<rt::Container> oParked();
std::shared_ptr<rt::Container> oPiece(double shown);

// What to do, beside the board (w wide).
std::shared_ptr<rt::Container> instructions(double w);
// The student's five X pieces: frame n shows the first n - 1 used and piece n in play.
std::shared_ptr<rt::Clip> piecesUsed();
// The sign of the student's turn, w wide: frame 1 shown, frame 2 none.
std::shared_ptr<rt::Clip> yourTurn(double w);
// The sign of the computer's turn, with a ring that turns by itself, w wide.
std::shared_ptr<rt::Container> computersTurn(double w);

// The result banner, w x h: a won game's in gold, a tie's or loss's plain; the text that names
// the result lies on it in `resultType`.
std::shared_ptr<rt::Container> resultBanner(bool won, double w, double h);
rt::TextFormat resultType();
// A sparkle of the win, `step` 0 to 1 through its twinkle.
std::shared_ptr<rt::Container> sparkle(double step);

// The star award, five stars: frame n shows n - 1 of them lit (frames 1 to 6).
std::shared_ptr<rt::Clip> award();
// The card of the game's closing stretch, w x h.
std::shared_ptr<rt::Container> closing(double w, double h);

}  // namespace art::tictactoe
