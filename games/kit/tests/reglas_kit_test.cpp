// The kit's rules on what the store holds: the best score (stored, and the best of a visit), the
// sound setting, the result lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "games/kit/reglas_kit.hpp"

namespace curso {
namespace {

using Stored = std::optional<rt::Value>;

// Pairs a stored value and a new score with the expected decision. In several rows that count as
// none, reading the value as a number would flip the answer: an empty text taken as 0 would refuse
// -5, and true taken as 1 would refuse 0.
TEST(ReglasKit, BestScoreAfterAResult) {
  struct Case {
    const char* what;
    Stored stored;
    double score;
    bool stores;
  };
  // NaN and infinity go in as real numbers, so they test the isfinite check on numbers and not the
  // text parsing.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"first result 0", std::nullopt, 0, true},
      {"first result below 0", std::nullopt, -10, true},
      {"equal leaves the best", rt::Value(50), 50, false},
      {"lower leaves the best", rt::Value(50), 40, false},
      {"greater replaces", rt::Value(50), 60, true},
      {"negative best, higher score", rt::Value(-10), 0, true},
      {"a numeric text compares as its number", rt::Value("70"), 60, false},
      {"NaN counts as none", rt::Value(nan), -20, true},
      {"infinity counts as none", rt::Value(inf), 5, true},
      {"a word counts as none", rt::Value("lots"), 5, true},
      {"an empty text counts as none", rt::Value(""), -5, true},
      {"a truth value counts as none", rt::Value(true), 0, true},
      {"a list counts as none", rt::Value(rt::Value::List{rt::Value(900)}), 1, true},
  };
  for (const Case& c : cases) {
    // Puts the row's description into a failure message; EXPECT_EQ then lets the remaining rows
    // run.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(esNuevoMejor(c.stored, c.score), c.stores);
  }
}

// Lesson 5 keeps the best of the page visit as well: results one after another in one visit.
TEST(ReglasKit, BestOfTheVisitAfterAResult) {
  struct Case {
    const char* what;
    // The best held in memory before this result. The function keeps nothing between calls, so a
    // row for a later run passes the earlier best itself.
    double visit;
    Stored stored;
    double score;
    double best;
  };
  const std::vector<Case> cases = {
      {"the first result of all is stored, 0 too", 0, std::nullopt, 0, 0},
      {"a higher score replaces the stored best", 0, rt::Value(20), 30, 30},
      {"a lower score keeps the stored best", 0, rt::Value(120), 70, 120},
      {"a later run of 0 keeps the visit's best", 30, rt::Value(30), 0, 30},
      {"a stored best lowered meanwhile does not lower the visit's", 50, rt::Value(10), 0, 50},
      {"a stored best that is no number counts as none", 0, rt::Value("abc"), 0, 0},
      {"a numeric text counts as its number", 0, rt::Value(" 150 "), 70, 150},
      {"a negative stored best gives way to the visit's 0", 0, rt::Value(-10), 0, 0},
      {"eleven digits are kept whole", 0, rt::Value(99999999999.0), 0, 99999999999.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exact comparison of doubles is fine here, because std::max hands back one of its inputs
    // unchanged.
    EXPECT_EQ(mejorTrasResultado(c.visit, c.stored, c.score), c.best);
  }
}

TEST(ReglasKit, StoredSoundSettingOffOnlyForItsOwnNumber) {
  // Lesson 2 stores its setting under volume and lesson 5 under mute, so these two rows cover both
  // keys.
  const VarianteKit& volume = varianteKit(2);
  const VarianteKit& mute = varianteKit(5);
  struct Case {
    Stored stored;
    bool volumeOff, muteOff;
  };
  // The same number means opposite things for the two keys: 0 silences only volume, 1 only mute.
  // 0.5 silences neither, since the comparison is exact, and false is no number at all.
  const std::vector<Case> cases = {
      {std::nullopt, false, false}, {rt::Value(0), true, false},   {rt::Value(1), false, true},
      {rt::Value(0.0), true, false}, {rt::Value(" 0 "), true, false}, {rt::Value("1"), false, true},
      {rt::Value(""), false, false}, {rt::Value("off"), false, false}, {rt::Value(false), false, false},
      {rt::Value(0.5), false, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sonidoApagado(volume, cases[i].stored), cases[i].volumeOff);
    EXPECT_EQ(sonidoApagado(mute, cases[i].stored), cases[i].muteOff);
  }
}

TEST(ReglasKit, ResultLinesCarryTheRowsColourAndEnding) {
  EXPECT_EQ(lineaResultado(varianteKit(2), "Score: ", -10),
            "Score: <font color=\"#D2F3FF\">-10</font>");
  // Lesson 5 has a text after the number, lesson 2 an empty one, so the two checks cover both
  // endings.
  EXPECT_EQ(lineaResultado(varianteKit(5), "Your High Score: ", 120),
            "Your High Score: <font color=\"#E93B6B\">120</font> Points");
  EXPECT_EQ(comoTexto(12.5), "12.5");
  // Lesson 3 has no row, and the lookup throws instead of falling back to another lesson's row.
  EXPECT_THROW(varianteKit(3), std::out_of_range);
}

}  // namespace
}  // namespace curso
