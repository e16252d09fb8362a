// The game clip of one match on its own stage: the drop rule, the drag lock, the results and the
// restart, with the computer's cells fixed by queued random values.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/tictactoe/tres_en_raya.hpp"
#include "runtime/button.hpp"
#include "runtime/services.hpp"
#include "runtime/tests/fixture.hpp"
#include "runtime/text_field.hpp"
#include "runtime/value_json.hpp"

namespace rt {
// Lets gtest print a Value as JSON when an expectation fails. It has to stand in the namespace of
// Value, where argument-dependent lookup finds it.
void PrintTo(const Value& v, std::ostream* os) { *os << toJson(v).dump(); }
}  // namespace rt

namespace curso::tresenraya {
namespace {

using Celdas = std::vector<std::string>;

// Drives one match through pointer events and ticks, and reads the outcome from the clip's named
// children and exposed values. Each helper works on the match that partida() made last.
class TresEnRaya : public rt::test::RuntimeTest {
 protected:
  // A fresh match whose computer draws `azar` first, set up on the next tick.
  JuegoTresEnRaya& partida(std::vector<double> azar) {
    // A test may open several matches in a loop; the old one leaves the stage first, so that the
    // pointer meets the pieces of the new one.
    if (juego_) stage().removeChild(*juego_);
    // Queued ahead of the tick, because the set-up on that tick already draws the computer's
    // opening cell.
    rt().random().queue(std::move(azar));
    juego_ = std::make_shared<JuegoTresEnRaya>();
    juego_->name = "juego";
    stage().addChild(juego_);
    tick();
    return *juego_;
  }
  // The name must exist, since the result is dereferenced at once. A dotted name such as
  // "m_winLose.tf_winLose" reaches a child of a child.
  rt::DisplayObject& hijo(const std::string& n) { return *juego_->find(n); }
  rt::Clip& clip(const std::string& n) { return dynamic_cast<rt::Clip&>(hijo(n)); }
  rt::Value valor(const std::string& n) { return *juego_->exposedValue(n); }
  rt::Point centro(const std::string& n) {
    const rt::Rect r = hijo(n).stageBounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  std::string resultado() { return dynamic_cast<rt::TextField&>(hijo("m_winLose.tf_winLose")).text(); }
  Celdas celdas() {
    Celdas c;
    const rt::Value v = valor("locationFilledArray");
    for (const auto& celda : v.asList()) c.push_back(celda.asString());
    return c;
  }
  // Ticks until the waiting clip has lifted the drag lock.
  void hastaQueSuelte() {
    // The lock lifts on frame 60 of the waiting clip, so 70 ticks are enough, and the bound turns
    // a lock that stays on into a failure instead of an endless loop.
    for (int i = 0; i < 70 && valor("wait").asBool(); ++i) tick();
    ASSERT_FALSE(valor("wait").asBool());
  }
  // Presses the piece at its centre and lets it go with its centre at (x, y).
  void arrastra(const std::string& pieza, double x, double y) {
    // Grabbing at the centre makes the grab offset zero for a piece drawn about its own position,
    // so the release point is also where its centre lands.
    const rt::Point c = centro(pieza);
    rt().pointerMove(c.x, c.y);
    rt().pointerDown(c.x, c.y);
    rt().pointerMove(x, y);
    rt().pointerUp(x, y);
  }
  // The piece in play onto the centre of cell `celda`, once the lock is lifted.
  void juega(int celda) {
    hastaQueSuelte();
    // cont_pieza counts from 1 while the pieces are named from 0: at 1 the piece in play is m_x_0.
    const int enJuego = static_cast<int>(valor("cont_pieza").asInt()) - 1;
    // Cells run row by row: cell 5 is column 5 % 3 = 2 and row 5 / 3 = 1, the point (590, 325).
    arrastra("m_x_" + std::to_string(enJuego), kX[celda % 3], kY[celda / 3]);
  }

  static constexpr double kX[] = {355, 475, 590}, kY[] = {205, 325, 445};
  std::shared_ptr<JuegoTresEnRaya> juego_;
};

TEST_F(TresEnRaya, TheComputerOpensOnADrawnCellAndTheFirstXEntersThePlayColumn) {
  // A draw r picks cell floor(9 * r), so 0.5 gives 4.5 and cell 4. The 0.2 is left over for a
  // reply that this test does not reach.
  partida({0.5, 0.2});  // 0.5 → cell 4
  EXPECT_EQ(juego_->currentFrame(), 6);
  EXPECT_EQ(celdas(), (Celdas{"neither", "neither", "neither", "neither", "o", "neither", "neither",
                              "neither", "neither"}));
  EXPECT_EQ(valor("cpuMoveNum"), rt::Value(1));
  EXPECT_EQ(valor("cont_pieza"), rt::Value(1));
  EXPECT_EQ(valor("wait"), rt::Value(true));
  EXPECT_EQ(hijo("m_o_0").x, 475);
  EXPECT_EQ(hijo("m_o_0").y, 325);
  EXPECT_EQ(clip("m_o_0").currentLabel(), "up");
  // Frame 2 of a detector marks its cell as taken, frame 1 as free.
  EXPECT_EQ(clip("m_detect_4").currentFrame(), 2);
  EXPECT_EQ(hijo("m_x_0").x, 250);
  EXPECT_EQ(hijo("m_x_0").y, 180);
  // The X's still to come are parked off the left edge, and the O's still to come wait in a column
  // at x 710.
  EXPECT_EQ(hijo("m_x_1").x, -100);
  EXPECT_EQ(hijo("m_o_1").x, 710);
  EXPECT_EQ(hijo("m_o_1").y, 250);
  EXPECT_FALSE(hijo("m_winLose").visible);
  EXPECT_FALSE(hijo("b_restart").visible);
  EXPECT_TRUE(reports.empty());
}

// The board's centres are its own numbers, not a spacing: the columns stand at 355, 475 and 590
// (120 and then 115 apart), the rows at 205, 325 and 445. The computer's O, the cell's drop
// detector and its X mark all stand on the centre of the cell drawn.
TEST_F(TresEnRaya, TheComputersOAndTheCellsMarksStandOnTheCentreOfTheCellDrawn) {
  struct Caso {
    double azar;
    int celda;
    double x, y;
  } casos[] = {
      {0.05, 0, 355, 205}, {0.45, 4, 475, 325}, {0.25, 2, 590, 205}, {0.6, 5, 590, 325}, {0.95, 8, 590, 445},
      {0.7, 6, 355, 445},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("cell " + std::to_string(c.celda));
    partida({c.azar});
    ASSERT_EQ(celdas()[c.celda], "o");
    const std::string k = std::to_string(c.celda);
    for (const std::string& n : {std::string("m_o_0"), "m_detect_" + k, "ficha" + k}) {
      EXPECT_EQ(hijo(n).x, c.x) << n;
      EXPECT_EQ(hijo(n).y, c.y) << n;
    }
  }
}

TEST_F(TresEnRaya, TheComingOShowsTheComputersTurnThenGivesTheStudentTheTurn) {
  partida({0.5});
  struct Paso {
    int marcoO;
    bool espera;
    int parche;
  } pasos[] = {{2, false, 2}, {4, false, 2}, {5, true, 2}, {57, true, 2}, {58, false, 2}, {60, false, 1}};
  // The patch outlasts the waiting sign: on frame 58 the sign is already gone, but the patch goes
  // back to frame 1 only when the O has come to rest on frame 60.
  for (const auto& p : pasos) {
    while (clip("m_o_0").currentFrame() < p.marcoO) tick();
    EXPECT_EQ(hijo("wait_mc").visible, p.espera) << "O on its frame " << p.marcoO;
    EXPECT_EQ(clip("mc_parche").currentFrame(), p.parche) << "O on its frame " << p.marcoO;
  }
  tick(3);
  EXPECT_EQ(clip("m_o_0").currentFrame(), 60) << "it stands";
}

// Half a piece is 40 and half a cell 50, so the two overlap while their centres are less than 90
// apart on both axes. At x 415 the piece is 60 from both 355 and 475 and takes the lower cell; at
// 265 it is exactly 90 from 355, so the edges meet without overlapping.
TEST_F(TresEnRaya, ADroppedPieceGoesToTheLowestFreeCellItOverlaps) {
  // The computer holds cell 4. Cells are 100 x 100 on their centres, pieces 80 x 80.
  struct Caso {
    const char* que;
    double x, y;
    int celda;  // -1: not placed
  } casos[] = {
      {"on a free cell", 590, 445, 8},
      {"over cells 0 and 1", 415, 205, 0},
      {"over cells 3 and 4, 4 taken", 415, 325, 3},
      {"over cells 4 and 5, 4 taken", 532, 325, 5},
      {"over the taken cell only", 475, 325, -1},
      {"touching cell 0's edge only", 265, 205, -1},
      {"pressed and released where it stands", 250, 180, -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // The opening on cell 4 is the one draw fixed here, so the checks below must hold wherever the
    // reply lands.
    partida({0.5});
    hastaQueSuelte();
    arrastra("m_x_0", c.x, c.y);
    const Celdas hechas = celdas();
    const auto xs = std::count(hechas.begin(), hechas.end(), "x");
    if (c.celda < 0) {
      EXPECT_EQ(xs, 0);
      EXPECT_EQ(valor("cont_pieza"), rt::Value(1));
      EXPECT_EQ(valor("cpuMoveNum"), rt::Value(1));
      // It stays where it was let go, lifted, and can be taken up again.
      EXPECT_EQ(clip("m_x_0").currentLabel(), "up");
      EXPECT_EQ(hijo("m_x_0").x, c.x);
      EXPECT_EQ(hijo("m_x_0").y, c.y);
      EXPECT_EQ(hijo("m_x_1").x, -100);
    } else {
      EXPECT_EQ(xs, 1);
      EXPECT_EQ(hechas[c.celda], "x");
      // Frame 1 of a "ficha" shows the X mark of its cell and frame 2 leaves it blank.
      EXPECT_EQ(clip("ficha" + std::to_string(c.celda)).currentFrame(), 1);
      EXPECT_EQ(clip("m_detect_" + std::to_string(c.celda)).currentFrame(), 2);
      EXPECT_EQ(clip("m_x_0").currentLabel(), "stop");
      EXPECT_EQ(valor("cont_pieza"), rt::Value(2));
      EXPECT_EQ(valor("cpuMoveNum"), rt::Value(2)) << "the computer replies";
      EXPECT_EQ(valor("flag"), rt::Value(false));
      EXPECT_EQ(hijo("m_x_1").x, 250);
      // The next piece enters 70 below the one before: 180, then 250.
      EXPECT_EQ(hijo("m_x_1").y, 250);
      EXPECT_EQ(clip("crucesGrises").currentFrame(), 2);
      EXPECT_EQ(clip("mc_parche").currentFrame(), 2);
    }
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(TresEnRaya, NoPieceLiftsUntilTheWaitingClipReachesItsFrame60) {
  partida({0.5});
  ASSERT_EQ(valor("wait"), rt::Value(true));
  // No wait for the lock here, unlike in juega(): this press has to come while it is still on.
  arrastra("m_x_0", 355, 205);
  EXPECT_EQ(clip("m_x_0").currentFrame(), 1);
  EXPECT_EQ(hijo("m_x_0").x, 250) << "a press under the lock does not lift the piece";
  EXPECT_EQ(celdas()[0], "neither");
  while (clip("wait_mc").currentFrame() != 60) {
    EXPECT_EQ(valor("wait"), rt::Value(true));
    tick();
  }
  EXPECT_EQ(valor("wait"), rt::Value(false));
  const rt::Point c = centro("m_x_0");
  rt().pointerDown(c.x, c.y);
  EXPECT_EQ(clip("m_x_0").currentLabel(), "up");
  // Lifting a piece puts the lock on again, which later tests use to tell whether a press took
  // hold.
  EXPECT_EQ(valor("wait"), rt::Value(true));
  rt().pointerMove(c.x + 30, c.y + 10);
  EXPECT_EQ(hijo("m_x_0").x, 280) << "it follows the pointer, keeping the grab offset";
  rt().pointerUp(c.x + 30, c.y + 10);
}

TEST_F(TresEnRaya, AWinStopsTheGameWithThePieceLiftedAndLeavesTheRestParked) {
  partida({0.45, 0.5, 0.95, 0.7});  // O on 4, then 8 (4 is taken), then 6
  // The reply to X on 0 draws 0.5, finds cell 4 taken and draws again: 0.95 gives 8. The reply to
  // X on 1 draws 0.7, which gives 6, and X on 2 then fills the top row.
  for (int celda : {0, 1, 2}) juega(celda);
  EXPECT_EQ(resultado(), "Win");
  EXPECT_EQ(celdas(), (Celdas{"x", "x", "x", "neither", "o", "neither", "o", "neither", "o"}));
  EXPECT_EQ(valor("cpuMoveNum"), rt::Value(3)) << "no reply to a winning X";
  EXPECT_EQ(clip("m_o_3").currentFrame(), 1);
  EXPECT_EQ(clip("m_x_2").currentLabel(), "up");
  EXPECT_EQ(clip("ficha2").currentFrame(), 2) << "the winning piece stands for its mark";
  // The counter has gone on to 4, yet no fourth X enters the column after a win.
  EXPECT_EQ(hijo("m_x_3").x, -100);
  EXPECT_EQ(clip("m_winLose").currentFrame(), 43);
  // Under the result the winning piece, still on a free detector, is not placed again.
  tick(5);
  // The piece is dropped on its own cell again; a second placement would move the counter past 4.
  arrastra("m_x_2", 590, 205);
  EXPECT_EQ(valor("cont_pieza"), rt::Value(4));
  EXPECT_EQ(clip("m_winLose").currentFrame(), 48);
  tick(111 - 48);
  EXPECT_EQ(clip("m_winLose").currentFrame(), 111);
  // The winning stretch runs from frame 43 to 111 and offers no restart, unlike a loss or a tie,
  // which stop on frame 42.
  EXPECT_FALSE(hijo("b_restart").visible);
  EXPECT_TRUE(reports.empty()) << "without a page the last frame moves nothing";
}

TEST_F(TresEnRaya, ALossCannotBeTurnedIntoAWin) {
  partida({0.05, 0.15, 0.25});  // O on 0, 1, 2: a line with the third O
  juega(3);
  juega(4);
  EXPECT_EQ(resultado(), "Lose");
  EXPECT_EQ(clip("m_winLose").currentLabel(), "lose");
  // The lock has to be off before the press, or the refusal could come from the lock and not from
  // the lost match.
  hastaQueSuelte();
  arrastra("m_x_2", kX[2], kY[1]);  // 3-4-5 would be the student's line
  EXPECT_EQ(celdas()[5], "neither");
  EXPECT_EQ(resultado(), "Lose");
  EXPECT_EQ(hijo("m_x_2").x, 250);
  EXPECT_EQ(valor("wait"), rt::Value(false)) << "nothing was lifted";
  // Counts from the frame the clip is on, as the wait for the lock has already moved it by some
  // ticks.
  tick(42 - clip("m_winLose").currentFrame());
  EXPECT_EQ(clip("m_winLose").currentFrame(), 42);
  EXPECT_TRUE(hijo("b_restart").visible);
  tick(5);
  EXPECT_EQ(clip("m_winLose").currentFrame(), 42);
}

TEST_F(TresEnRaya, AFifthOThatMakesALineLosesAndTheFifthXEntersBelowTheFourth) {
  // X goes on 3, 4, 7 and then 8, which makes no line, while the fifth O on cell 2 completes 0-1-2
  // and fills the board. A tie judged by the move count alone would be wrong here.
  partida({0.7, 0.6, 0.05, 0.15, 0.25});  // O on 6, 5, 0, 1, 2
  for (int celda : {3, 4, 7}) juega(celda);
  EXPECT_EQ(hijo("m_x_3").y, 390);
  hastaQueSuelte();
  const rt::Point c = centro("m_x_3");
  rt().pointerDown(c.x, c.y);
  rt().pointerMove(kX[2], kY[2]);
  rt().pointerUp(kX[2], kY[2]);
  EXPECT_EQ(hijo("m_x_4").x, 250);
  // The fifth place in the column: 180 + 4 * 70 = 460.
  EXPECT_EQ(hijo("m_x_4").y, 460);
  EXPECT_EQ(clip("crucesGrises").currentFrame(), 5);
  EXPECT_EQ(valor("cpuMoveNum"), rt::Value(5));
  EXPECT_EQ(resultado(), "Lose");
}

TEST_F(TresEnRaya, ATieShowsRestartAndARestartOpensANewGameWithTheComputer) {
  // The match ends as o x o / o x x / x o o, full and without a line. The sixth value stays queued
  // until the restart draws its opening: 9 * 0.2 = 1.8, cell 1.
  partida({0.05, 0.25, 0.35, 0.8, 0.95, 0.2});  // O on 0, 2, 3, 7, 8; after the restart on 1
  for (int celda : {1, 4, 5, 6}) juega(celda);
  EXPECT_EQ(resultado(), "Tie");
  EXPECT_EQ(clip("m_winLose").currentFrame(), 2);
  while (!hijo("b_restart").visible) tick();
  EXPECT_EQ(clip("m_winLose").currentFrame(), 42);

  // Read before the click, because the restart is expected to leave this value alone while it
  // resets the board and the counters.
  const rt::Value wait = valor("wait");
  const rt::Point r = centro("b_restart");
  click(r.x, r.y);
  EXPECT_EQ(valor("wait"), wait) << "a restart leaves the lock as it stands";
  EXPECT_EQ(celdas(), (Celdas{"neither", "o", "neither", "neither", "neither", "neither", "neither",
                              "neither", "neither"}));
  EXPECT_EQ(valor("cpuMoveNum"), rt::Value(1));
  EXPECT_EQ(valor("cont_pieza"), rt::Value(1));
  EXPECT_FALSE(hijo("m_winLose").visible);
  EXPECT_FALSE(hijo("b_restart").visible);
  EXPECT_TRUE(hijo("wait_mc").visible);
  EXPECT_EQ(clip("crucesGrises").currentFrame(), 1);
  EXPECT_EQ(clip("mc_parche").currentFrame(), 2);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(clip("ficha" + std::to_string(k)).currentFrame(), 2);
    // Old detectors must be free again, apart from cell 1, which the new opening has just taken.
    EXPECT_EQ(clip("m_detect_" + std::to_string(k)).currentFrame(), k == 1 ? 2 : 1);
  }
  EXPECT_EQ(hijo("m_x_0").x, 250);
  EXPECT_EQ(hijo("m_x_1").x, -100);
  EXPECT_EQ(clip("m_x_1").currentFrame(), 1);
  EXPECT_EQ(hijo("m_o_1").x, 710);
  EXPECT_EQ(clip("m_o_0").currentLabel(), "up");
  // Cell 4 held an X in the tied match; placing one there again shows that the new match takes
  // moves and not just that it looks reset.
  juega(4);
  EXPECT_EQ(celdas()[4], "x");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso::tresenraya
