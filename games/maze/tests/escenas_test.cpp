// The game clip in a headless run: what a first start stores and shows, and what the result
// report shows, stores and offers after each kind of ending.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "games/maze/escena_juego.hpp"
#include "games/maze/escenas.hpp"
#include "games/maze/juego.hpp"
#include "runtime/bitmap.hpp"
#include "runtime/store.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso::laberinto {
namespace {

// Builds a bare one-frame page that stands in for the real one, so a test can hold the game and
// its saved data without the page framework. A test first writes to `datos()`, then calls
// `arranca`, then reads the clips through `main_` or `en`. Tests that run several cases end each
// with `cierra`, which keeps the page for the next start.
class JuegoLaberinto : public rt::test::RuntimeTest {
 protected:
  void SetUp() override {
    pagina_ = std::make_shared<rt::Clip>(1);
    pagina_->markMovieRoot();
    // The same name that `datos` opens. The two must agree, or the tests would prepare and read a
    // store other than the game's.
    pagina_->library = "TEST/laberinto";
  }
  // Stores what a test puts there before the game starts, then starts it on its menu.
  MAIN_1& arranca() {
    auto main = std::make_shared<MAIN_1>();
    main->name = "Main";
    main_ = main;
    pagina_->addChild(main);
    stage().addChild(pagina_);
    tick(15);
    return *main;
  }
  // Takes the game off the stage, so that the next `arranca` starts afresh.
  void cierra() {
    pagina_->removeChild(*main_);
    stage().removeChild(*pagina_);
    main_.reset();
    tick();
  }
  rt::LocalStore& datos() { return rt().stores().open("TEST/laberinto", "SaveData"); }
  // Keeps a missing key apart from a stored 0. The difference matters for levels: "Level5" at 0
  // means unlocked with no points yet, while no "Level5" at all means locked.
  std::optional<std::int64_t> clave(const std::string& k) {
    const auto v = datos().get(k);
    return v ? std::optional(v->asInt()) : std::nullopt;
  }
  rt::Container& en(const std::string& ruta) { return main_->get<rt::Container>(ruta); }

  std::shared_ptr<rt::Clip> pagina_;
  std::shared_ptr<MAIN_1> main_;
};

TEST_F(JuegoLaberinto, AFirstStartStoresTheDefaultsAndUnlocksOnlyLevelOne) {
  arranca();
  EXPECT_EQ(datos().get("MouseColour"), rt::Value(0));
  EXPECT_EQ(datos().get("SFXVolume"), rt::Value(0.6));
  EXPECT_EQ(datos().get("MusicVolume"), rt::Value(0.6));
  EXPECT_EQ(clave("Level0"), 0);
  // The three settings and Level0 make up the four, so no key exists for a locked level.
  EXPECT_EQ(datos().all().size(), 4u);
  auto& continuar = en("MENU.Continue");
  EXPECT_FALSE(continuar.visible);
  EXPECT_EQ(continuar.alpha, 0) << "invisible, not dimmed";
  EXPECT_EQ(main_->get<rt::TextField>("LEVELS.List.L0.Score").text(), "0");
  EXPECT_EQ(en("LEVELS.List.L0").alpha, 1);
  for (int i = 1; i < 18; ++i) {
    SCOPED_TRACE(i);
    const std::string b = "LEVELS.List.L" + std::to_string(i);
    EXPECT_EQ(main_->get<rt::TextField>(b + ".Score").text(), "Locked");
    EXPECT_EQ(en(b).alpha, 0.25);
    EXPECT_FALSE(en(b).pointerEnabled);
  }
}

// The meters count in tenths, with frame 1 as silence: 0.33 becomes 3 tenths, frame 4, and is
// stored again as 0.3; 2.5 is held to 10 tenths, frame 11, and stored as 1.0.
TEST_F(JuegoLaberinto, StoredSettingsAreTakenAndTheMetersRewriteTheVolumes) {
  datos().set("MouseColour", 1);
  datos().set("SFXVolume", 0.33);
  datos().set("MusicVolume", 2.5);
  auto& main = arranca();
  EXPECT_EQ(main.get<rt::Clip>("OPTIONS.SFXVolume").currentFrame(), 4);
  EXPECT_EQ(main.get<rt::Clip>("OPTIONS.MusicVolume").currentFrame(), 11);
  EXPECT_EQ(datos().get("SFXVolume"), rt::Value(0.3));
  EXPECT_EQ(datos().get("MusicVolume"), rt::Value(1.0));
  EXPECT_EQ(datos().get("MouseColour"), rt::Value(1));
}

// What the report shows and stores, by the best scores stored before and the ending.
struct Final {
  const char* que;
  int nivel;
  std::optional<int> mejorAntes, siguienteAntes;
  const char* resultado;
  int puntaje;
  const char* score;
  const char* highScore;
  std::uint32_t color;
  std::optional<int> mejorDespues, siguienteDespues;
  // At 0.25 the button is seen but locked, and at 1 it can be pressed.
  double alphaNext;  // 0: Next Level hidden, Finished shown
};

// The one text on the card beside the result, where Next Level stood on the last level.
constexpr const char* kUltimo = "THIS IS THE LAST LEVEL";

TEST_F(JuegoLaberinto, TheReportShowsStoresAndOffersWhatEachEndingEarns) {
  // Equalling the best is no record: 120 against 120 keeps the plain white text. Any win opens the
  // next level, even 80 against a best of 500, and a catch opens none. A catch still raises the
  // stored best, from 120 to 300 in the fourth case, though its text doesn't say so. A next level
  // that already has a best, such as 40, keeps it.
  const Final casos[] = {
      {"first win above 0", 0, 0, {}, "success", 120, "YOU SCORED\n120",
       "YOU BROKE\nTHE HIGH SCORE!", 0xFFFF00, 120, 0, 1},
      {"the same score again", 0, 120, 0, "success", 120, "YOU SCORED\n120", "HIGH SCORE\n120",
       0xFFFFFF, 120, 0, 1},
      {"a win below the best", 2, 500, {}, "success", 80, "YOU SCORED\n80", "HIGH SCORE\n500",
       0xFFFFFF, 500, 0, 1},
      {"caught above the best, the next locked", 0, 120, {}, "death", 300, "YOU GOT\nEATEN...",
       "BETTER LUCK\nNEXT TIME!", 0xFFFFFF, 300, {}, 0.25},
      {"caught, the next unlocked before", 3, 0, 40, "death", 0, "YOU GOT\nEATEN...",
       "BETTER LUCK\nNEXT TIME!", 0xFFFFFF, 0, 40, 1},
      {"the last level won", 17, 0, {}, "success", 90, "YOU SCORED\n90",
       "YOU BROKE\nTHE HIGH SCORE!", 0xFFFF00, 90, {}, 0},
      {"caught on the last level", 17, 500, {}, "death", 40, "YOU GOT\nEATEN...",
       "BETTER LUCK\nNEXT TIME!", 0xFFFFFF, 500, {}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    datos().clear();
    const std::string k = "Level" + std::to_string(c.nivel), k1 = "Level" + std::to_string(c.nivel + 1);
    if (c.mejorAntes) datos().set(k, *c.mejorAntes);
    if (c.siguienteAntes) datos().set(k1, *c.siguienteAntes);
    auto& main = arranca();
    main.get<GAME_31>("GAME").loadLevel(c.nivel);
    tick(15);
    // Shows that loading a level brings the button up; without this, its absence after the report
    // would prove nothing.
    ASSERT_TRUE(en("MENU.Continue").visible);
    main.get<REPORT_37>("REPORT").show(c.resultado, c.puntaje);
    tick(15);
    EXPECT_EQ(main.get<rt::TextField>("REPORT.Score").text(), c.score);
    const auto& high = main.get<rt::TextField>("REPORT.HighScore");
    EXPECT_EQ(high.text(), c.highScore);
    EXPECT_EQ(high.format.color, c.color);
    EXPECT_EQ(clave(k), c.mejorDespues);
    EXPECT_EQ(clave(k1), c.siguienteDespues);
    auto& next = en("REPORT.Next");
    EXPECT_EQ(next.visible, c.alphaNext > 0);
    const auto& finished = main.get<rt::TextField>("REPORT.Finished");
    EXPECT_EQ(finished.visible, c.alphaNext == 0);
    if (finished.visible) {
      EXPECT_EQ(finished.text(), kUltimo) << "true after a loss as after a win";
    }
    if (c.alphaNext > 0) {
      EXPECT_EQ(next.alpha, c.alphaNext);
      EXPECT_EQ(next.pointerEnabled, c.alphaNext == 1);
    }
    EXPECT_FALSE(en("MENU.Continue").visible) << "no level under way";
    EXPECT_FALSE(clave("Level18")) << "no level after the last";
    cierra();
  }
}

TEST_F(JuegoLaberinto, ALastItemEatenAsTheMouseIsCaughtCountsAsWonThenReportsTheCatch) {
  datos().set("Level4", 100);
  auto& main = arranca();
  auto& informe = main.get<REPORT_37>("REPORT");
  main.get<GAME_31>("GAME").loadLevel(4);
  tick(15);
  // Both endings arrive with no tick between them, in the order in which the world reports them
  // within one step. The win raises Level4 from 100 to 250 and opens Level5; the catch then
  // changes the text shown and takes neither back.
  informe.show("success", 250);
  informe.show("death", 250);
  tick(15);
  EXPECT_EQ(clave("Level4"), 250);
  EXPECT_EQ(clave("Level5"), 0);
  EXPECT_EQ(main.get<rt::TextField>("REPORT.Score").text(), "YOU GOT\nEATEN...");
  EXPECT_EQ(en("REPORT.Next").alpha, 1) << "the level after it is open now";
  EXPECT_EQ(main.exposedValue("ActiveScene"), rt::Value("REPORT"));
}

TEST_F(JuegoLaberinto, AStoredBestTheGameCannotCountWithReadsAsTheNearestItCanAndNeverWraps) {
  struct Caso {
    const char* que;
    rt::Value guardado;
    const char* lista;
  } casos[] = {
      {"just past the largest whole number", std::int64_t{2147483648}, "2147483647"},
      {"eleven digits", std::int64_t{99999999999}, "2147483647"},
      {"as a real number", 1e300, "2147483647"},
      {"negative", -5, "0"},
      {"a fraction", 12.7, "12"},
      {"a text", "many", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    datos().clear();
    datos().set("Level0", c.guardado);
    auto& main = arranca();
    EXPECT_EQ(main.get<rt::TextField>("LEVELS.List.L0.Score").text(), c.lista);
    main.get<GAME_31>("GAME").loadLevel(0);
    tick(15);
    main.get<REPORT_37>("REPORT").show("success", 0);
    tick(15);
    EXPECT_EQ(main.get<rt::TextField>("REPORT.HighScore").text(), std::string("HIGH SCORE\n") + c.lista);
    // Compares the raw value, since `clave` would turn it into a whole number. The -5 stays too:
    // it counts as 0, and a score of 0 doesn't beat that.
    EXPECT_EQ(datos().get("Level0"), c.guardado) << "a score of 0 raises nothing";
    cierra();
  }
}

TEST_F(JuegoLaberinto, AStoredLookAboveTheLastBecomesTheFirstAndOneBelowTheFirstTheLast) {
  const std::pair<rt::Value, int> casos[] = {
      {5, 0}, {-1, 1}, {std::int64_t{4294967297}, 0}, {std::int64_t{-4294967296}, 1}, {1e300, 0}};
  for (const auto& [guardado, look] : casos) {
    SCOPED_TRACE(testing::PrintToString(guardado.asNumber()));
    datos().clear();
    datos().set("MouseColour", guardado);
    arranca();
    EXPECT_EQ(clave("MouseColour"), look);
    cierra();
  }
}

TEST_F(JuegoLaberinto, TheOptionsShowTheMouseFromItsFirstPoseAtItsPlace) {
  auto& main = arranca();
  const auto& opciones = main.get<rt::Container>("OPTIONS");
  const auto& vista = main.get<rt::Bitmap>("OPTIONS.Preview");
  EXPECT_EQ(vista.data.get(), main.EntityAvatar(0).get()) << "the mouse's own look, changing with it";
  EXPECT_EQ(vista.x, 49);
  EXPECT_EQ(vista.y, -119);
  ASSERT_TRUE(vista.mask.get());
  // Measured in the coordinates of OPTIONS, as the bitmap's place is. Window and bitmap share
  // their top left corner, so just the first 48 by 48 pixels of the picture show.
  const rt::Rect ventana = vista.mask.get()->boundsIn(&opciones);
  EXPECT_EQ(ventana.x, 49);
  EXPECT_EQ(ventana.y, -119);
  EXPECT_EQ(ventana.w, 48);
  EXPECT_EQ(ventana.h, 48);
}

TEST_F(JuegoLaberinto, LoadingALevelOutsideTheTableDoesNothing) {
  auto& main = arranca();
  auto& juego = main.get<GAME_31>("GAME");
  juego.loadLevel(2);
  tick(15);
  // One below the first index, one past the last (17), and one far outside.
  for (int index : {-1, 18, 1000}) {
    juego.loadLevel(index);
    tick(15);
    EXPECT_EQ(juego.CurrentLevel, 2) << index;
    EXPECT_EQ(main.exposedValue("TargetScene"), rt::Value("GAME")) << index;
  }
  // Index 2 is the third level, with 23 items of tile 2 and 23 of tile 3; the refused loads have
  // left its count alone.
  EXPECT_EQ(juego.exposedValue("ItemCount"), rt::Value(46));
}

}  // namespace
}  // namespace curso::laberinto
