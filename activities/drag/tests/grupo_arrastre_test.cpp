// The drag engine on a small page of three sets: a counted set (frame 10), a choice of two
// (frame 20) and a counted set that locks its placed items and jumps to a label (frame 30).
#include <gtest/gtest.h>

#include "activities/drag/pagina_arrastre.hpp"
#include "art/drag.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/services.hpp"
#include "runtime/tests/fixture.hpp"
#include "runtime/value_json.hpp"

namespace rt {
// GoogleTest finds this overload through the namespace of Value and uses it to show values as JSON
// when an expectation fails.
void PrintTo(const Value& v, std::ostream* os) { *os << toJson(v).dump(); }
}  // namespace rt

namespace curso::arrastre {
namespace {

// Items stand 100 apart and are 50 wide, which leaves a gap of 50 between neighbouring targets.
constexpr double kAncho = 50;

// Items of set k stand at (100 + 100 i, 100), their targets at (100 + 100 i, 300).
std::vector<ItemDePagina> fila(int n) {
  std::vector<ItemDePagina> v;
  for (int i = 0; i < n; ++i)
    v.push_back({"item", "", {100.0 + 100 * i, 100}, {100.0 + 100 * i, 300}});
  return v;
}

// The three sets differ in the options that the tests compare: how a set ends, whether a miss
// starts from "in", and whether placed items lock. The action on "nada" names a clip that the
// table does not have, to exercise a hit action without a clip.
DescripcionPagina pruebas() {
  DescripcionPagina d{.leccion = 1, .pagina = 4};
  GrupoDePagina contado{.grupo = {.digito = 1, .letra = 'a', .marco = 10, .items = 3,
                                  .alAcertarItem = {{detenEn("btn1a", 2), detenEn("nada", 2)},
                                                    {detenEn("btn2a", 2)},
                                                    {detenEn("btn3a", 2)}},
                                  .alAcertar = {avanza("estrellas")},
                                  .fallo = "mal"},
                        .hasta = 19, .ancho = kAncho, .items = fila(3)};
  GrupoDePagina dos{.grupo = {.digito = 2, .letra = 'b', .marco = 20, .items = 2,
                              .forma = Forma::DosOpciones, .final = Final::Feedback,
                              .destino = "bien", .fallo = "mal", .falloDesdeIn = true},
                    .hasta = 29, .ancho = kAncho, .items = fila(2)};
  GrupoDePagina bloquea{.grupo = {.digito = 3, .letra = 'c', .marco = 30, .items = 2,
                                  .final = Final::Salta, .destino = "fin", .fallo = "mal",
                                  .bloquea = true},
                        .hasta = 45, .ancho = kAncho, .items = fila(2)};
  d.grupos = {contado, dos, bloquea};
  d.clips = {{"estrellas", 2, 60, [] { return art::drag::starRow(3, 20); }},
             {"mal", 2, 60, [] { return feedbackMal("audio_nok_mc"); }},
             {"bien", 2, 60, [] { return feedbackBien("feedbackBien"); }}};
  d.etiquetas = {{"fin", 40}};
  return d;
}

// Each test calls pagina(k) first, since the other helpers read the page it creates. The helpers
// then drive the page through the runtime's pointer, in stage coordinates, and read back its
// children and exposed values.
class Arrastre : public rt::test::RuntimeTest {
 protected:
  Arrastre() : d_(pruebas()) {}

  // A fresh page, stopped on the set-up frame of set k (1 to 3).
  PaginaArrastre& pagina(int k, double escala = 1, double x = 0) {
    // Takes the previous page off the stage, so that a test can loop over cases and start each
    // from an untouched page.
    if (pagina_) stage().removeChild(*pagina_);
    pagina_ = std::make_shared<PaginaArrastre>(d_);
    pagina_->markMovieRoot();
    pagina_->scaleX = pagina_->scaleY = escala;
    pagina_->x = x;
    stage().addChild(pagina_);
    tick(10);
    // Set-up frames are 10 apart and each stops the page, so one play and ten ticks reach the
    // next: k = 3 ends on frame 30.
    for (int s = 1; s < k; ++s) {
      pagina_->play();
      tick(10);
    }
    return *pagina_;
  }
  // The name must exist on the current frame, as the result is dereferenced unchecked. In clip() a
  // child of another type throws std::bad_cast.
  rt::DisplayObject& hijo(const std::string& n) { return *pagina_->find(n); }
  rt::Clip& clip(const std::string& n) { return dynamic_cast<rt::Clip&>(hijo(n)); }
  rt::Value valor(const std::string& n) { return *pagina_->exposedValue(n); }
  rt::Point centro(const std::string& n) {
    // Uses stage bounds rather than x and y, so the press also lands on the item when the page is
    // scaled or moved.
    const rt::Rect r = hijo(n).stageBounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void presiona(const std::string& n) {
    const rt::Point c = centro(n);
    rt().pointerMove(c.x, c.y);
    rt().pointerDown(c.x, c.y);
  }
  // Presses the item at its centre and lets it go with its origin at (x, y) in stage space.
  void arrastra(const std::string& n, double x, double y) {
    // The press moves the item's origin onto the pointer, so (x, y) is where its top left corner
    // ends up, wherever it was pressed.
    presiona(n);
    rt().pointerMove(x, y);
    rt().pointerUp(x, y);
  }
  // The item's place in the page's space.
  std::pair<double, double> en(const std::string& n) { return {hijo(n).x, hijo(n).y}; }
  rt::Cursor cursor() { return rt().settings().cursor(); }

  DescripcionPagina d_;
  std::shared_ptr<PaginaArrastre> pagina_;
};

using P = std::pair<double, double>;

TEST_F(Arrastre, SetUpStopsThePageZeroesTheSetAndRecordsStartPlaces) {
  auto& p = pagina(1);
  EXPECT_EQ(p.currentFrame(), 10);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(valor("suma1"), rt::Value(0));
  EXPECT_EQ(valor("suma_arr1"), rt::Value(std::vector<int>{0, 0, 0}));
  // btn2a is the second item of the row, so its recorded start is 100 + 100 * 1 = 200.
  EXPECT_EQ(valor("pos2aX"), rt::Value(200.0));
  EXPECT_EQ(valor("pos2aY"), rt::Value(100.0));
  EXPECT_TRUE(valor("xpos1").isNull()) << "no press yet";
  EXPECT_FALSE(p.exposedValue("suma2")) << "a choice of two has no counter";
  EXPECT_EQ(cursor(), rt::Cursor::Hand);
}

TEST_F(Arrastre, PressHoldsTheOriginOnThePointerWithoutRaisingTheItem) {
  auto& p = pagina(1);
  // The position among the page's children decides what is drawn on top, so an unchanged index
  // shows that dragging does not bring the item to the front.
  const std::size_t antes = p.childIndex(hijo("btn1a"));
  hijo("btn1a").x = 100.75;  // the drag-start place drops the fraction
  presiona("btn1a");
  const rt::Point c = rt().stage().pointer();
  // The press is at the item's centre, yet x and y equal the pointer at once: the offset between
  // the pointer and the origin is not kept.
  EXPECT_EQ(en("btn1a"), (P{c.x, c.y}));
  rt().pointerMove(640, 420);
  EXPECT_EQ(en("btn1a"), (P{640, 420}));
  EXPECT_EQ(p.childIndex(hijo("btn1a")), antes);
  EXPECT_EQ(valor("xpos1"), rt::Value(100));
  EXPECT_EQ(valor("ypos1"), rt::Value(100));
  EXPECT_EQ(cursor(), rt::Cursor::Button);
  rt().pointerUp(640, 420);
  EXPECT_EQ(cursor(), rt::Cursor::Auto);
}

TEST_F(Arrastre, ReleaseHitsOnlyByOverlappingItsOwnTarget) {
  // btn1a's target is at (100, 300), btn2a's at (200, 300); boxes 50 x 26.
  struct Caso {
    // At (149.5, 325.5) the item overlaps the target, which ends at (150, 326), by half a pixel
    // each way. At x = 150 they share an edge with no area, which is a miss.
    const char* que;
    double x, y;
    bool acierto;
  } casos[] = {
      {"on its own target", 110, 305, true},
      {"overlapping by half a pixel", 149.5, 325.5, true},
      {"edges touching", 150, 300, false},
      {"on another item's target only", 200, 300, false},
      {"over both targets", 140, 300, true},
      {"nowhere near", 700, 50, false},
  };
  for (const Caso& k : casos) {
    pagina(1);
    arrastra("btn1a", k.x, k.y);
    EXPECT_EQ(en("btn1a"), (k.acierto ? P{100, 300} : P{100, 100})) << k.que;
    EXPECT_EQ(valor("suma1"), rt::Value(k.acierto ? 1 : 0)) << k.que;
    EXPECT_EQ(clip("btn1a").currentFrame(), k.acierto ? 2 : 1) << k.que;
    // No tick runs after the release, so frame 2 is where a miss starts the clip; frame 1 means it
    // was left at rest.
    EXPECT_EQ(clip("mal").currentFrame(), k.acierto ? 1 : 2) << k.que;
    EXPECT_EQ(clip("estrellas").currentFrame(), k.acierto ? 2 : 1) << k.que;
  }
  EXPECT_TRUE(reports.empty()) << "a hit action on a clip that is not there does nothing";
}

TEST_F(Arrastre, AnItemCountsOnceWhileItsHitActionsRepeatAndTheLastHitPlaysThePageOn) {
  auto& p = pagina(1);
  arrastra("btn1a", 100, 300);
  arrastra("btn1a", 105, 300);  // dropped on its target again
  EXPECT_EQ(valor("suma1"), rt::Value(1));
  // Two hits by the same item moved the stars from frame 1 to 3, although the counter stayed at 1.
  EXPECT_EQ(clip("estrellas").currentFrame(), 3);
  arrastra("btn2a", 200, 300);
  // Gives the page time to move on, so that a set completing too early would show up as a later
  // frame.
  tick(3);
  EXPECT_EQ(p.currentFrame(), 10) << "two of three placed: the page waits";
  arrastra("btn3a", 300, 300);
  EXPECT_EQ(valor("suma_arr1"), rt::Value(std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(p.isPlaying());
  tick();
  EXPECT_EQ(p.currentFrame(), 11);
}

TEST_F(Arrastre, APlacedItemDraggedAwayGoesBackToItsStartAndStaysCounted) {
  pagina(1);
  arrastra("btn2a", 200, 300);
  // (600, 200) is clear of every target. The item returns to its recorded start rather than to the
  // target it was on, and keeps its placed look on frame 2.
  arrastra("btn2a", 600, 200);
  EXPECT_EQ(en("btn2a"), (P{200, 100}));
  EXPECT_EQ(valor("suma1"), rt::Value(1));
  EXPECT_EQ(clip("btn2a").currentFrame(), 2);
  EXPECT_EQ(clip("mal").currentFrame(), 2);
}

TEST_F(Arrastre, ChoiceOfTwoCompletesOnlyWithTheRightItemOnItsOwnTarget) {
  auto& p = pagina(2);
  ASSERT_EQ(p.currentFrame(), 20);
  arrastra("btn2b", 200, 300);  // the distractor on its own target: no feedback
  EXPECT_EQ(en("btn2b"), (P{200, 300}));
  EXPECT_EQ(clip("mal").currentFrame(), 1);
  EXPECT_EQ(clip("bien").currentFrame(), 1);
  arrastra("btn1b", 200, 300);  // the right item on the distractor's target: a miss, from "in"
  EXPECT_EQ(en("btn1b"), (P{100, 100}));
  // This set has falloDesdeIn, so its miss starts on frame 3, while the sets without it start the
  // same clip on frame 2.
  EXPECT_EQ(clip("mal").currentFrame(), 3);
  arrastra("btn1b", 100, 300);
  EXPECT_EQ(clip("bien").currentFrame(), 2);
  // The hit alone does not move the page: it is still on frame 20 after 51 ticks of the feedback
  // clip, and the next tick sets it playing.
  tick(51);
  EXPECT_EQ(p.currentFrame(), 20) << "the feedback holds the page until its end";
  tick();
  EXPECT_TRUE(p.isPlaying());
}

TEST_F(Arrastre, APlacedItemOfALockingSetTakesNoMorePointerInput) {
  auto& p = pagina(3);
  arrastra("btn1c", 100, 300);
  presiona("btn1c");
  // The press finds nothing to drag, so the release at (600, 50) is not taken as a miss and the
  // item stays on its target.
  EXPECT_EQ(rt().stage().dragged(), nullptr);
  EXPECT_EQ(cursor(), rt::Cursor::Auto);
  rt().pointerUp(600, 50);
  EXPECT_EQ(en("btn1c"), (P{100, 300}));
  EXPECT_EQ(clip("mal").currentFrame(), 1);
  // This is the second of two items, so the set completes and jumps to "fin", which the table puts
  // on frame 40.
  arrastra("btn2c", 200, 300);  // the other item still drags; the set jumps to its label
  EXPECT_EQ(p.currentFrame(), 40);
  EXPECT_TRUE(p.isPlaying());
}

TEST_F(Arrastre, OnlyTheReleaseOfTheDragThatThePressOfTheItemBeganCounts) {
  pagina(1);
  // Pressed on empty space and released over an item already on its target.
  rt().pointerMove(900, 450);
  rt().pointerDown(900, 450);
  // Puts the item on its target by hand, so a release handler that checked only the overlap would
  // count a hit here.
  hijo("btn1a").x = 100;
  hijo("btn1a").y = 300;
  const rt::Point sobre = centro("btn1a");
  rt().pointerMove(sobre.x, sobre.y);
  rt().pointerUp(sobre.x, sobre.y);
  EXPECT_EQ(valor("suma1"), rt::Value(0));
  EXPECT_EQ(clip("mal").currentFrame(), 1);
  // The release of a drag goes to the dragged item even over another item: a miss for it only.
  const rt::Point otro = centro("btn3a");
  // The centre of btn3a is at (325, 113), far above the targets at y = 300, so the dragged item
  // misses and btn3a must stay where it is.
  arrastra("btn2a", otro.x, otro.y);
  EXPECT_EQ(en("btn2a"), (P{200, 100}));
  EXPECT_EQ(en("btn3a"), (P{300, 100}));
  EXPECT_EQ(clip("mal").currentFrame(), 2);
}

TEST_F(Arrastre, InAScaledPageTheBoxesAndTheOriginAreTakenInStageSpace) {
  pagina(1, 0.5, 40);
  // btn1a's target stands at (40 + 50, 150) on the stage.
  arrastra("btn1a", 92, 152);
  EXPECT_EQ(en("btn1a"), (P{100, 300}));
  // At half size the second target covers x from 40 + 100 = 140 to 165 on the stage. Dropping at
  // 165 shares only that edge, while y = 152 does overlap, so x alone decides.
  arrastra("btn2a", 165, 152);  // btn2a's left edge on its target's right edge: touching only
  EXPECT_EQ(en("btn2a"), (P{200, 100}));
}

TEST_F(Arrastre, AnItemWhoseTargetIsGoneIsAMiss) {
  auto& p = pagina(1);
  // With its target removed, a drop at the old place goes back to the start and plays the miss
  // clip, and no error is reported.
  p.removeChild(hijo("btn1aTarget"));
  arrastra("btn1a", 100, 300);
  EXPECT_EQ(en("btn1a"), (P{100, 100}));
  EXPECT_EQ(clip("mal").currentFrame(), 2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(Arrastre, ShowingASetUpFrameAgainSetsTheSetUpAnewWithoutDoublingItsHandlers) {
  auto& p = pagina(1);
  arrastra("btn1a", 100, 300);
  p.gotoAndStop(11);
  // Leaving frame 10 and coming back runs the set-up again: the counter returns to 0 and the start
  // places are read from where the items stand now.
  p.gotoAndStop(10);
  EXPECT_EQ(valor("suma1"), rt::Value(0));
  EXPECT_EQ(valor("pos1aY"), rt::Value(300.0)) << "a placed item starts from its target now";
  arrastra("btn1a", 100, 300);
  // One hit before the return and one after it take the stars from frame 1 to 3; a handler added
  // twice would move them further.
  EXPECT_EQ(clip("estrellas").currentFrame(), 3) << "one hit action per hit";
}

TEST_F(Arrastre, UnloadingThePageMidDragEndsTheDrag) {
  pagina(1);
  presiona("btn1a");
  stage().removeChild(*pagina_);
  // The page is released and the fixture's own reference dropped while the button is still down.
  // The pointer events that follow must find no drag left and cause no report.
  rt().releaseTree(*pagina_);
  pagina_.reset();
  rt().pointerMove(100, 300);
  rt().pointerUp(100, 300);
  tick();
  EXPECT_EQ(rt().stage().dragged(), nullptr);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso::arrastre
