// Draws every piece of artwork on one picture, to judge the look: art_contact_sheet [file.png]
#include <cstdio>
#include <string>

#include "art/art.hpp"
#include "art/tests/headless_stage.hpp"
#include "runtime/display.hpp"

namespace {

// The sheet is sized by hand to hold the last section: the big slide starts at y 1808 and is 400 x
// 0.96 = 384 px high, so it ends at 2192. Move this height along with the coordinates in build()
// when a section is added.
constexpr int kWidth = 980, kHeight = 2210;

// Places the child in its parent's coordinates and hands back a reference, so that build() can go
// on adding to a panel or scaling a slide. The parent's child list is what keeps the object alive
// afterwards.
template <class T>
T& at(rt::Container& parent, std::shared_ptr<T> child, double x, double y) {
  child->x = x;
  child->y = y;
  parent.addChild(child);
  return *child;
}

void heading(rt::Container& sheet, const std::string& label, double x, double y) {
  at(sheet, art::text(label, art::type::small, 400, 18), x, y);
}

// Lays the sections out from top to bottom at fixed coordinates, with nothing measured: a section
// that grows runs into the heading below it. Clips are stopped on a chosen frame and buttons are
// put in a chosen state, since the sheet is rendered once and nobody points at it.
void build(rt::Stage& stage) {
  auto sheet = std::make_shared<rt::Container>();
  sheet->graphics().beginFill(art::color::background);
  sheet->graphics().drawRect(0, 0, kWidth, kHeight);
  sheet->graphics().endFill();
  stage.addChild(sheet);
  rt::Container& s = *sheet;

  heading(s, "Avatars 1-40", 16, 10);
  // Ten avatars to a row, 72 px apart. Index 13 is avatar 14, in column 3 of row 1, at (232, 104).
  // Forty fill four rows that end at y 312; a fifth row would run over the heading at 340.
  for (int i = 0; i < art::kAvatars; ++i)
    at(s, art::avatar(i + 1, 64), 16 + (i % 10) * 72, 32 + (i / 10) * 72);

  heading(s, "Module button, frames 1-6", 16, 340);
  const char* captions[] = {"Lesson 1", "Lesson 2", "Quiz 1", "Lesson 3", "Quiz 2", "Final test"};
  for (int f = 1; f <= 6; ++f) {
    auto b = art::moduleButton(captions[f - 1], 140, 112);
    b->gotoAndStop(f);
    at(s, b, 16 + (f - 1) * 156, 362);
  }

  heading(s, "Medals 0-4", 16, 500);
  for (int level = 0; level < art::kMedalLevels; ++level)
    at(s, art::medal(level, 72), 16 + level * 84, 522);

  heading(s, "Page marks, busy, progress, captions", 460, 500);
  for (int n = 1; n <= 6; ++n) {
    auto mark = art::pageMark(n);
    // Marks 1 to 3 show the visited look of frame 2 and the rest stay on frame 1, so both looks
    // stand side by side.
    if (n <= 3) mark->gotoAndStop(2);
    at(s, mark, 460 + (n - 1) * 38, 522);
  }
  auto busy = art::busyIndicator();
  // On frame 4 the full dot is the fourth one, at three o'clock, with the fading dots behind it.
  busy->gotoAndStop(4);
  at(s, busy, 700, 516);
  // Zero shows the bare track and 1.0 a full bar, the two ends of the range.
  const double fractions[] = {0.0, 0.35, 1.0};
  for (int i = 0; i < 3; ++i) at(s, art::progressBar(fractions[i], 200, 14), 460, 568 + i * 22);
  at(s, art::caption("Unit 2", 110), 700, 572);
  at(s, art::caption("¡Muy bien!", 110, art::color::success), 820, 572);

  heading(s, "Buttons: up, over, down, disabled", 16, 640);
  using State = rt::Button::State;
  for (int row = 0; row < 2; ++row) {
    const auto style = row == 0 ? art::ButtonStyle::Primary : art::ButtonStyle::Secondary;
    // The column runs on after the three states, so the disabled button takes column 3, at x 16 +
    // 3 * 156 = 484.
    int column = 0;
    for (State state : {State::Up, State::Over, State::Down}) {
      auto b = art::button(row == 0 ? "Continuar" : "Volver", 140, 44, style);
      b->setState(state);
      at(s, b, 16 + column++ * 156, 662 + row * 58);
    }
    auto off = art::button(row == 0 ? "Continuar" : "Volver", 140, 44, style);
    art::setEnabled(*off, false);
    at(s, off, 16 + column * 156, 662 + row * 58);
  }

  heading(s, "Panel and type", 16, 800);
  auto& card = at(s, art::panel(400, 210), 16, 822);
  at(card, art::text("Unit 2: My school day", art::type::title, 360, 32), 20, 20);
  at(card,
     art::text("Read the words and listen. Then choose the picture that goes with each one.",
               art::type::body, 360, 60),
     20, 60);
  at(card, art::text("Caption text: page 3 of 12", art::type::small, 360, 20), 20, 130);
  at(card, art::progressBar(0.25, 360, 10), 20, 170);

  heading(s, "Pop-up", 500, 800);
  // popup() centres itself on the stage; at() overwrites that position with the one on the sheet.
  at(s, art::popup("Error de conexión",
                   "No pudimos guardar tu avance. Inténtalo nuevamente.",
                   {"Reintentar", "Salir"}),
     500, 822);

  heading(s, "Narrators, frames 1-4: silent, speaking, waving, thinking", 16, 1060);
  for (const art::Narrator who : {art::Narrator::Boy, art::Narrator::Girl})
    for (int f = 1; f <= 4; ++f) {
      // A new narrator for each frame, because one clip can show only one frame in a single
      // picture.
      auto n = art::narrator(who);
      n->gotoAndStop(f);
      at(s, n, 16 + (f - 1) * 160, who == art::Narrator::Boy ? 1082 : 1287);
    }

  heading(s, "Praise and try again, 300 x 160", 660, 1060);
  at(s, art::praise("Great job!", 300, 160), 660, 1082);
  at(s, art::tryAgain("Try again!", 300, 160), 660, 1287);

  heading(s, "Page bar: buttons up, over, down; visited marks", 16, 1500);
  auto& bar = at(s, art::panel(948, 50), 16, 1522);
  for (int page = 1; page <= 8; ++page) {
    auto b = art::pageButton(page, 34);
    if (page == 2) b->setState(State::Over);
    if (page == 3) b->setState(State::Down);
    at(bar, b, 16 + (page - 1) * 48, 8);
    auto mark = art::visitedMark(12);
    if (page <= 4) mark->gotoAndStop(2);
    // The mark covers the top right corner of its button: it starts 28 px into a 34 px button and
    // 4 px above it.
    at(bar, mark, 16 + (page - 1) * 48 + 28, 4);
  }
  // Counts across all three icons without starting again, so the nine buttons form one row. The
  // last one starts at 440 + 8 * 54 = 872 and ends at 910, inside the 948 px bar.
  int column = 0;
  for (const art::Icon icon : {art::Icon::Pause, art::Icon::Play, art::Icon::Menu})
    for (State state : {State::Up, State::Over, State::Down}) {
      auto b = art::iconButton(icon, 38);
      b->setState(state);
      at(bar, b, 440 + column++ * 54, 6);
    }

  heading(s, "Page captions; slides of lessons 1-8", 16, 1592);
  at(s, art::pageCaption("Lesson 3 · Page 1"), 16, 1614);
  at(s, art::pageCaption("Lesson 8 · Page 12"), 16, 1648);
  for (int lesson = 1; lesson <= 8; ++lesson) {
    // Four slides to a row. Lesson 6 gives 5 % 4 = 1 and 5 / 4 = 1, so it stands at (392, 1700).
    at(s, art::slide("Title", "Subtitle", lesson, 180, 74), 200 + (lesson - 1) % 4 * 192,
       1614 + (lesson - 1) / 4 * 86);
  }

  heading(s, "Presentation slide, 980 x 400 shown at 0.96", 16, 1786);
  auto& show = at(s, art::slide("My school day", "Talk about your daily routine at school",
                                3, 980, 400), 16, 1808);
  // At 0.96 the 980 px slide is about 941 px wide and fits beside the 16 px margin.
  show.scaleX = show.scaleY = 0.96;
}

}  // namespace

// Writes to the path given as first argument, or else to the one set at build time. It prints the
// path on success and returns 1 when the picture can't be saved.
int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : ART_CONTACT_SHEET;
  art::test::HeadlessStage run;
  build(run.stage());
  // The renderer takes the size of the sheet and not that of the stage, so that the whole sheet
  // lands in the picture.
  rt::Renderer renderer(kWidth, kHeight);
  renderer.render(run.stage(), rt::RenderQuality::High);
  if (!renderer.savePng(file)) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }
  std::printf("%s\n", file.c_str());
  return 0;
}
