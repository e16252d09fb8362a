// The artwork as the renderer draws it: looks that must be told apart are different pictures,
// state clips show one look per frame (medals too, so their levels differ), pictures drawn to a
// size stay within it, and arguments out of range fall back as documented.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "art/game_ski.hpp"
#include "art/tests/headless_stage.hpp"
#include "runtime/display.hpp"
#include "runtime/runtime.hpp"

namespace art {
namespace {

using Picture = std::vector<std::uint32_t>;
using Make = std::function<std::shared_ptr<rt::DisplayObject>()>;

// Pointer positions and expected bounds are counted from this offset: a box 220 wide drawn here
// ends at 228, still inside the 240 columns that are compared.
constexpr double kAt = 8;  // where an object under test stands on the stage

// googletest builds a new fixture for each test, so no test sees the stage, pointer or renderer
// cache of another. Within one test they are shared, and the tests below use that to follow an
// object from one drawing to the next.
class ArtTest : public ::testing::Test {
 protected:
  // Pixel (x, y) of a picture is at index y * kWidth + x, and the tests that index this way do no
  // bounds check. A larger object needs a larger raster here first.
  static constexpr int kWidth = 240, kHeight = 200;  // the corner of the stage drawn

  // The stage's top-left corner with `object` alone on it.
  Picture picture(std::shared_ptr<rt::DisplayObject> object) {
    // Clearing first lets the same object be pictured twice, and takes away whatever an earlier
    // call left on the stage.
    stage().removeAllChildren();
    object->x = object->y = kAt;
    stage().addChild(object);
    // Nothing ticks here, so a clip is drawn on the frame, and a button in the state, that the
    // caller has set.
    return draw();
  }
  Picture draw() {
    // One renderer serves the whole test, so a later drawing may come from its cache; the
    // tolerance in differingPixels() allows for that.
    renderer_.render(stage(), rt::RenderQuality::High);
    return test::pixelsOf(renderer_);
  }
  rt::Stage& stage() { return run_.stage(); }
  rt::Runtime& runtime() { return run_.host().runtime(); }
  void tick() { run_.host().tick(); }

 private:
  test::HeadlessStage run_;
  rt::Renderer renderer_{kWidth, kHeight};
};

// The largest difference in red, green or blue, with the top byte ignored: 0x102030 against
// 0x112530 differs by 1, 5 and 0, which gives 5. The casts to int come before the subtraction
// because an unsigned difference would wrap below zero.
int channelDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0})
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

// Pixels farther apart than a level or two, which is all that a picture copied from the
// renderer's cache differs by from the same picture drawn anew.
std::size_t differingPixels(const Picture& a, const Picture& b) {
  // Both pictures must be the same size, as b is read at a's indices. An empty a gives 0, which
  // reads as "no difference".
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += channelDistance(a[i], b[i]) > 2;
  return n;
}

// Every two pictures are told apart by more than a few stray pixels.
void expectAllDifferent(const std::vector<Picture>& pictures, const char* what) {
  // Counted over the whole 240 x 200 raster, background included, so the threshold does not grow
  // with the size of the object.
  constexpr std::size_t kAtLeast = 50;
  // Each pair is compared once: 4 pictures make 6 pairs. The numbers in the message count from 1
  // and so match avatar and frame numbers. A list of fewer than two pictures passes without any
  // check.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GE(differingPixels(pictures[i], pictures[j]), kAtLeast)
          << what << " " << i + 1 << " and " << j + 1;
}

// ---- avatars and fallbacks ------------------------------------------------------------------------

TEST_F(ArtTest, FortyAvatarsAreFortyDifferentPictures) {
  std::vector<Picture> pictures;
  for (int i = 1; i <= kAvatars; ++i) pictures.push_back(picture(avatar(i, 64)));
  expectAllDifferent(pictures, "avatars");
}

// The parameters are built outside any running test, so they hold makers instead of finished
// objects; the artwork is made in the test body, when the fixture's stage exists.
struct Fallback {
  const char* name;
  Make given, expected;
};
// googletest prints a parameter with this operator when a test fails; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Fallback& f) { return os << f.name; }

class ArtFallbackTest : public ArtTest, public ::testing::WithParamInterface<Fallback> {};

TEST_P(ArtFallbackTest, DrawsTheDocumentedPicture) {
  const Picture expected = picture(GetParam().expected());
  EXPECT_EQ(differingPixels(picture(GetParam().given()), expected), 0u);
}

// The fallback is not the nearest valid value everywhere: avatar(41) becomes avatar 1, while
// medal(9) becomes the top level 4 and progress 3 becomes 1. NaN has a case of its own because
// every ordered comparison with it is false, so a plain range check can let it through. The last
// argument names the tests, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ArtFallbackTest,
    ::testing::Values(
        Fallback{"avatar0", [] { return avatar(0); }, [] { return avatar(1); }},
        Fallback{"avatarNegative", [] { return avatar(-3); }, [] { return avatar(1); }},
        Fallback{"avatar41", [] { return avatar(41); }, [] { return avatar(1); }},
        Fallback{"avatarIntMax", [] { return avatar(INT_MAX); }, [] { return avatar(1); }},
        Fallback{"medalBelow", [] { return medal(-1); }, [] { return medal(0); }},
        Fallback{"medalAbove", [] { return medal(9); }, [] { return medal(4); }},
        Fallback{"progressBelow", [] { return progressBar(-0.5, 200); },
                 [] { return progressBar(0, 200); }},
        Fallback{"progressAbove", [] { return progressBar(3, 200); },
                 [] { return progressBar(1, 200); }},
        Fallback{"progressNaN", [] { return progressBar(NAN, 200); },
                 [] { return progressBar(0, 200); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- clips of one look per frame ------------------------------------------------------------------

struct StateClip {
  const char* name;
  std::function<std::shared_ptr<rt::Clip>()> make;
  // True for a clip that plays by itself; it reverses the expectation of one test below and ends
  // another early.
  bool animates;
  // Takes the clip's frame number, counted from 1, and returns the same look made without a clip.
  std::function<std::shared_ptr<rt::DisplayObject>(int frame)> lookOf;  // empty: none on its own
};
std::ostream& operator<<(std::ostream& os, const StateClip& c) { return os << c.name; }

// The looks translate frame numbers into each function's own argument: frame 1 of the medal clip
// is level 0, hence medal(f - 1), while a module's frame number is its state's value.
std::vector<StateClip> stateClips() {
  return {
      {"moduleButton", [] { return moduleButton("Quiz 1", 150, 120); }, false,
       [](int f) { return moduleTile(static_cast<ModuleState>(f), "Quiz 1", 150, 120); }},
      {"medalClip", [] { return medalClip(64); }, false, [](int f) { return medal(f - 1, 64); }},
      {"pageMark", [] { return pageMark(7); }, false, {}},
      {"busyIndicator", [] { return busyIndicator(); }, true, {}},
      {"visitedMark", [] { return visitedMark(24); }, false, {}},
      {"narratorBoy", [] { return narrator(Narrator::Boy, 140); }, false, {}},
      {"narratorGirl", [] { return narrator(Narrator::Girl, 140); }, false, {}},
  };
}

class ArtClipTest : public ArtTest, public ::testing::WithParamInterface<StateClip> {};

TEST_P(ArtClipTest, EachFrameShowsItsOwnLookAndNoOther) {
  auto clip = GetParam().make();
  // Called to put the clip on the stage; the picture itself is not needed. The draw() calls below
  // then render this same clip.
  picture(clip);
  const int frames = clip->totalFrames();
  // Forwards and back again: a look left over from the frame before would show.
  std::vector<int> order;
  for (int f = 1; f <= frames; ++f) order.push_back(f);
  // For four frames the order is 1 2 3 4 3 2 1. The last frame is visited once, the others twice,
  // each time coming from a different neighbour.
  for (int f = frames - 1; f >= 1; --f) order.push_back(f);

  // One entry more than there are frames, so that frame f is stored at index f; entry 0 stays
  // empty.
  std::vector<Picture> byFrame(frames + 1);
  for (int f : order) {
    clip->gotoAndStop(f);
    const Picture shown = draw();
    // An empty entry means a first visit, with nothing to compare yet.
    if (!byFrame[f].empty()) {
      EXPECT_EQ(differingPixels(shown, byFrame[f]), 0u) << "frame " << f << " on return";
    }
    byFrame[f] = shown;
  }
  // Without the unused entry, frame f moves to index f - 1. Left in, it would fail the next check,
  // since an empty picture counts as equal to any other.
  byFrame.erase(byFrame.begin());
  expectAllDifferent(byFrame, "frames");

  if (!GetParam().lookOf) return;
  // Each look drawn here takes the clip's place on the stage, so this must follow all the drawing
  // of the clip.
  for (int f = 1; f <= frames; ++f)
    EXPECT_EQ(differingPixels(picture(GetParam().lookOf(f)), byFrame[f - 1]), 0u) << "frame " << f;
}

TEST_P(ArtClipTest, OnlyAnAnimationMovesOnByItself) {
  auto clip = GetParam().make();
  stage().addChild(clip);
  bool moved = false;
  // Any departure from frame 1 is remembered, so an animation that is back on frame 1 after the
  // last tick still counts as moved.
  for (int i = 0; i < 4; ++i) {
    tick();
    moved = moved || clip->currentFrame() != 1;
  }
  EXPECT_EQ(moved, GetParam().animates);
}

TEST_P(ArtClipTest, AStateClipRestsOnWhicheverFrameItIsSentTo) {
  if (GetParam().animates) return;  // an animation plays on
  auto clip = GetParam().make();
  stage().addChild(clip);
  tick();
  // gotoAndPlay asks the clip to play, so resting there has to come from the clip itself. The
  // checks below want both the frame kept and the playing stopped.
  clip->gotoAndPlay(clip->totalFrames());
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
  EXPECT_FALSE(clip->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Clips, ArtClipTest, ::testing::ValuesIn(stateClips()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtTest, BoyAndGirlDifferInEveryPose) {
  auto boy = narrator(Narrator::Boy, 140), girl = narrator(Narrator::Girl, 140);
  // The loop below sends both clips to frames 1 to 4, so a different count ends the test here.
  ASSERT_EQ(boy->totalFrames(), 4);
  ASSERT_EQ(girl->totalFrames(), 4);
  for (int f = 1; f <= 4; ++f) {
    boy->gotoAndStop(f);
    girl->gotoAndStop(f);
    const Picture b = picture(boy);
    EXPECT_GE(differingPixels(b, picture(girl)), 500u) << "frame " << f;
  }
}

// ---- buttons --------------------------------------------------------------------------------------

class ArtButtonTest : public ArtTest, public ::testing::WithParamInterface<ButtonStyle> {
 protected:
  static constexpr double kW = 140, kH = 44;
  // The pointer over the middle of the button, or away from it.
  void pointerOver(bool over) {
    // Over is the point (78, 30), the middle of a 140 x 44 button standing at 8; away is (239,
    // 199), the far corner of the raster.
    runtime().pointerMove(over ? kAt + kW / 2 : kWidth - 1, over ? kAt + kH / 2 : kHeight - 1);
  }
};

TEST_P(ArtButtonTest, UpOverDownAndDisabledAreFourDifferentPictures) {
  using State = rt::Button::State;
  std::vector<Picture> looks;
  // setState() gives the look without a pointer, and a new button for each state keeps one state
  // from affecting the next.
  for (State s : {State::Up, State::Over, State::Down}) {
    auto b = button("Continuar", kW, kH, GetParam());
    b->setState(s);
    looks.push_back(picture(b));
  }
  // Disabled is not one of the button's states here: it is set through setEnabled() on a button
  // otherwise left as made.
  auto off = button("Continuar", kW, kH, GetParam());
  setEnabled(*off, false);
  looks.push_back(picture(off));
  expectAllDifferent(looks, "looks (up, over, down, disabled)");
}

TEST_P(ArtButtonTest, DisabledLookStaysWhateverThePointerDoesUntilEnabledAgain) {
  const Picture up = picture(button("Continuar", kW, kH, GetParam()));
  auto off = button("Continuar", kW, kH, GetParam());
  setEnabled(*off, false);
  // The reference comes from a button the pointer has never touched, so any trace of hovering on b
  // shows up as a difference.
  const Picture disabled = picture(off);

  auto b = button("Continuar", kW, kH, GetParam());
  // The button must be on the stage before the pointer moves, or there is nothing to hover over.
  picture(b);
  pointerOver(true);
  // If hovering did not work, the checks below would pass without testing anything, so the test
  // stops here.
  ASSERT_EQ(b->state(), rt::Button::State::Over);
  setEnabled(*b, false);
  EXPECT_EQ(differingPixels(draw(), disabled), 0u);
  // The list ends with the pointer away; otherwise the button, once enabled, could rightly show
  // its over look and not match `up`.
  for (bool over : {false, true, false}) {
    pointerOver(over);
    EXPECT_EQ(differingPixels(draw(), disabled), 0u) << "pointer " << (over ? "over" : "away");
  }
  setEnabled(*b, true);
  EXPECT_EQ(differingPixels(draw(), up), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, ArtButtonTest,
                         ::testing::Values(ButtonStyle::Primary, ButtonStyle::Secondary),
                         [](const auto& info) {
                           return info.param == ButtonStyle::Primary ? "Primary" : "Secondary";
                         });

// ---- round buttons --------------------------------------------------------------------------------

struct RoundButton {
  const char* name;
  std::function<std::shared_ptr<rt::Button>()> make;
};
std::ostream& operator<<(std::ostream& os, const RoundButton& b) { return os << b.name; }

// Pages 1 and 8 differ in nothing but the number, so telling them apart shows that the number is
// drawn.
std::vector<RoundButton> roundButtons() {
  return {
      {"page1", [] { return pageButton(1, 40); }},
      {"page8", [] { return pageButton(8, 40); }},
      {"pause", [] { return iconButton(Icon::Pause, 40); }},
      {"play", [] { return iconButton(Icon::Play, 40); }},
      {"menu", [] { return iconButton(Icon::Menu, 40); }},
  };
}

class ArtRoundButtonTest : public ArtTest, public ::testing::WithParamInterface<RoundButton> {};

TEST_P(ArtRoundButtonTest, UpOverAndDownAreThreeDifferentPictures) {
  using State = rt::Button::State;
  std::vector<Picture> looks;
  for (State s : {State::Up, State::Over, State::Down}) {
    auto b = GetParam().make();
    b->setState(s);
    looks.push_back(picture(b));
  }
  expectAllDifferent(looks, "looks (up, over, down)");
}

TEST_P(ArtRoundButtonTest, PointerOverTheFaceMakesItOver) {
  auto b = GetParam().make();
  picture(b);
  // The centre of a 40 px button: the lip is 3.2, the disc 36.8 across, and its middle at 1.6 +
  // 18.4 = 20. For the pause and menu signs this x falls in the gap between their shapes, so the
  // disc itself has to react.
  runtime().pointerMove(kAt + 20, kAt + 20);
  EXPECT_EQ(b->state(), rt::Button::State::Over);
}

INSTANTIATE_TEST_SUITE_P(PageBar, ArtRoundButtonTest, ::testing::ValuesIn(roundButtons()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtTest, EachRoundButtonShowsItsOwnSymbol) {
  std::vector<Picture> pictures;
  for (const RoundButton& b : roundButtons()) pictures.push_back(picture(b.make()));
  // A failure names buttons by position: "2 and 4" means page 8 and play.
  expectAllDifferent(pictures, "buttons (page 1, page 8, pause, play, menu)");
}

// ---- pictures in a box ----------------------------------------------------------------------------

struct Boxed {
  const char* name;
  Make make;
  // The box the picture must stay within, measured from its own origin. With kAt added it must end
  // inside the raster, since the test reads the pixels of the whole box.
  double w, h;
};
std::ostream& operator<<(std::ostream& os, const Boxed& b) { return os << b.name; }

std::shared_ptr<rt::Clip> narratorIn(Narrator who, int frame) {
  auto n = narrator(who, 140);
  n->gotoAndStop(frame);
  return n;
}

class ArtBoxedTest : public ArtTest, public ::testing::WithParamInterface<Boxed> {};

TEST_P(ArtBoxedTest, DrawsWithinItsBoxAndFillsAGoodPartOfIt) {
  const Boxed& box = GetParam();
  // Drawn while the stage is still empty, this is the background that the object's pixels are
  // counted against.
  const Picture empty = draw();
  auto object = box.make();
  const Picture shown = picture(object);

  // Taken after picture() has placed the object, so the bounds include the offset kAt. Half a
  // pixel of slack is allowed on each side.
  const rt::Rect bounds = object->stageBounds();
  EXPECT_GE(bounds.x, kAt - 0.5);
  EXPECT_GE(bounds.y, kAt - 0.5);
  EXPECT_LE(bounds.right(), kAt + box.w + 0.5);
  EXPECT_LE(bounds.bottom(), kAt + box.h + 0.5);

  std::size_t drawn = 0;
  for (int y = kAt; y < kAt + box.h; ++y)
    for (int x = kAt; x < kAt + box.w; ++x)
      drawn += channelDistance(shown[y * kWidth + x], empty[y * kWidth + x]) > 2;
  // A fifth of the box must differ from the background: for 220 x 150 that is 6600 of 33000
  // pixels. This catches a picture that keeps within its bounds by being blank or far too small.
  EXPECT_GE(static_cast<double>(drawn), 0.2 * box.w * box.h);
}

// The poses are shared out, the boy on frames 1 and 3 and the girl on 2 and 4, so each pose is
// measured on one narrator.
INSTANTIATE_TEST_SUITE_P(
    LessonPages, ArtBoxedTest,
    ::testing::Values(
        Boxed{"praise", [] { return praise("Great job!", 220, 150); }, 220, 150},
        Boxed{"tryAgain", [] { return tryAgain("Try again!", 220, 150); }, 220, 150},
        Boxed{"slide", [] { return slide("At school", "Subjects and times", 3, 220, 160); }, 220,
              160},
        Boxed{"narratorSilent", [] { return narratorIn(Narrator::Boy, 1); }, 140,
              140 * kNarratorAspect},
        Boxed{"narratorSpeaking", [] { return narratorIn(Narrator::Girl, 2); }, 140,
              140 * kNarratorAspect},
        Boxed{"narratorWaving", [] { return narratorIn(Narrator::Boy, 3); }, 140,
              140 * kNarratorAspect},
        Boxed{"narratorThinking", [] { return narratorIn(Narrator::Girl, 4); }, 140,
              140 * kNarratorAspect},
        Boxed{"pageCaption", [] { return pageCaption("Lesson 3 · Page 1"); }, 220, 26}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtTest, EachLessonsSlideHasItsOwnColour) {
  // Only the shapes stand in the right part of the card, so only the colour tells it apart.
  constexpr double kW = 220, kShapesFrom = kAt + kW * 0.65;
  std::vector<Picture> pictures;
  for (int lesson = 1; lesson <= 8; ++lesson) {
    Picture p = picture(slide("Title", "Subtitle", lesson, kW, 160));
    // Blanks the columns left of x = 8 + 220 * 0.65 = 151, where differences would otherwise count
    // too. Title and subtitle are the same for all lessons, so the number is all that varies.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kShapesFrom; ++x) p[y * kWidth + x] = 0;
    pictures.push_back(p);
  }
  expectAllDifferent(pictures, "lessons");
}

// ---- layout ---------------------------------------------------------------------------------------

TEST_F(ArtTest, ProgressBarFillsItsFractionOfTheTrack) {
  constexpr double kW = 200, kH = 14;
  for (double fraction : {0.0, 0.25, 0.5, 1.0}) {
    const Picture p = picture(progressBar(fraction, kW, kH));
    // Along the middle row, the fill is the blue part of the picture.
    int filled = 0;
    // Row 8 + 7 = 15 on the stage, half way down the bar.
    const int row = static_cast<int>(kAt + kH / 2);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t c = p[row * kWidth + x];
      // A pixel counts as fill when its blue exceeds its red by more than 100, which greys and
      // white cannot do. c >> 16 is the red channel as long as the top byte is zero.
      if (int(c & 0xFF) - int(c >> 16) > 100) ++filled;
    }
    // At 0.25 the fill should be 50 pixels long, so 47 to 53 pass.
    EXPECT_NEAR(filled, fraction * kW, 3) << fraction;
  }
}

TEST_F(ArtTest, PopupButtonsSitInOneRowInsideTheCardBelowTheMessage) {
  for (const std::vector<std::string>& captions :
       std::vector<std::vector<std::string>>{{"Aceptar"}, {"Reintentar", "Salir"},
                                             {"Sí", "No", "Cancelar"}}) {
    auto p = popup("Atención", "¿Quieres salir del curso?", captions);
    // The popup is not put on a stage; card, message and buttons are compared with each other in
    // the popup's own space.
    const rt::Rect card = p->find("card")->stageBounds();
    const rt::Rect message = p->find("message")->stageBounds();
    EXPECT_EQ(p->get<rt::TextField>("title").text(), "Atención");
    // Starting from the card's left edge, one comparison serves both rules: the first button lies
    // inside the card, and each later one lies to the right of the one before without touching it.
    double previousRight = card.x;
    for (std::size_t i = 0; i < captions.size(); ++i) {
      auto& b = p->get<rt::Button>("button" + std::to_string(i + 1));
      const rt::Rect box = b.stageBounds();
      // The path leads through the button's up look to its enabled version, so a change to that
      // nesting has to be made here too.
      EXPECT_EQ(b.get<rt::TextField>("up.normal.caption").text(), captions[i]);
      EXPECT_GT(box.x, previousRight) << captions[i];
      EXPECT_LT(box.right(), card.right()) << captions[i];
      EXPECT_LT(box.bottom(), card.bottom()) << captions[i];
      EXPECT_GT(box.y, message.bottom()) << captions[i];
      previousRight = box.right();
    }
    // Names count from 1, so with two captions button3 must not exist.
    EXPECT_EQ(p->find("button" + std::to_string(captions.size() + 1)), nullptr);
  }
}

// The ski countdown pie's arc.
TEST(ArtSki, ArcsEndOnTheCircleAndAZeroArcDrawsNothing) {
  struct Case {
    double arc;
    double x, y;
  };
  // From (30, 0) around the centre (0, 0), counter-clockwise on screen (y grows downwards).
  for (const Case c : {Case{360, 30, 0}, {180, -30, 0}, {90, 0, -30}, {-90, 0, 30}, {720, 30, 0}}) {
    // The start (30, 0) with radius 30 and start angle 0 puts the centre at the origin. A quarter
    // turn of 90 ends at (0, -30), which is up on the screen, and -90 ends at (0, 30); two full
    // turns end where they began.
    rt::Graphics g;
    const rt::Point end = ski::drawArc(g, 30, 0, 30, c.arc, 0);
    EXPECT_NEAR(end.x, c.x, 1e-9) << c.arc;
    EXPECT_NEAR(end.y, c.y, 1e-9) << c.arc;
  }
  rt::Graphics g;
  const auto before = g.version();
  const rt::Point end = ski::drawArc(g, 5, 6, 30, 0, 0);
  // The version changes when something is drawn, so an equal one shows that the zero arc added
  // nothing, not even a move of the pen. The returned point is the start itself, hence the exact
  // comparison.
  EXPECT_EQ(g.version(), before);
  EXPECT_EQ(end.x, 5);
  EXPECT_EQ(end.y, 6);
}

}  // namespace
}  // namespace art
