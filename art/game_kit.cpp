// The arcade games' shared pieces: exit button, banner, toggles and the message clip.
#include "art/game_kit.hpp"

#include <cmath>
#include <functional>

#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::kit {

using namespace paint;

namespace {

using Symbol = std::function<void(rt::Graphics& g, std::uint32_t ink)>;

// A round toggle's look: an accent disc with a white rim and its symbol in a 100 x 100 space.
std::shared_ptr<rt::Container> toggleLook(const Symbol& symbol) {
  auto c = rt::make<rt::Container>();
  auto& g = designSpace(*c, kToggle).graphics();
  stroke(g, 6, 0xFFFFFF, [&] {
    g.beginFill(color::accent);
    g.drawCircle(50, 50, 46);
    g.endFill();
  });
  symbol(g, 0xFFFFFF);
  c->filters.push_back(shadow(1.5));
  return c;
}

// A state clip of one toggle look per frame, with the hand over it.
std::shared_ptr<rt::Clip> toggle(std::vector<Symbol> frames) {
  auto clip = stateClip(static_cast<int>(frames.size()),
                        [frames](int f) { return toggleLook(frames[f - 1]); });
  clip->buttonMode = true;
  clip->pointerChildren = false;  // the toggle itself takes the pointer, never its look
  return clip;
}

void speakerSign(rt::Graphics& g, std::uint32_t c) {
  polygon(g, {{24, 40}, {36, 40}, {52, 26}, {52, 74}, {36, 60}, {24, 60}}, c);
}
void soundOnSign(rt::Graphics& g, std::uint32_t c) {
  speakerSign(g, c);
  stroke(g, 6, c, [&] { arc(g, 56, 50, 12, -50, 50); });
  stroke(g, 6, c, [&] { arc(g, 56, 50, 24, -50, 50); });
}
void soundOffSign(rt::Graphics& g, std::uint32_t c) {
  speakerSign(g, c);
  stroke(g, 7, c, [&] {
    g.moveTo(60, 38);
    g.lineTo(80, 62);
    g.moveTo(80, 38);
    g.lineTo(60, 62);
  });
}
void pauseBars(rt::Graphics& g, std::uint32_t c) {
  roundRect(g, 34, 30, 11, 40, 4, c);
  roundRect(g, 55, 30, 11, 40, 4, c);
}
// Four corners pointing outwards.
void fullScreenSign(rt::Graphics& g, std::uint32_t c) {
  stroke(g, 7, c, [&] {
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      const double x = 50 + sx * 22, y = 50 + sy * 22;
      g.moveTo(x - sx * 14, y);
      g.lineTo(x, y);
      g.lineTo(x, y - sy * 14);
    }
  });
}
void backSign(rt::Graphics& g, std::uint32_t c) {
  polygon(g, {{26, 50}, {50, 28}, {50, 42}, {74, 42}, {74, 58}, {50, 58}, {50, 72}}, c);
}

const rt::TextFormat kResult = onDark(26);

std::shared_ptr<rt::TextField> resultField(const char* name, double y) {
  auto field = text("", kResult, kMessageW - 60, 40, Align::Centre);
  field->name = name;
  field->x = 30;
  field->y = y;
  return field;
}

// A line of the result screen, below the results and above a button.
std::shared_ptr<rt::TextField> hintLine(const std::string& hint) {
  rt::TextFormat f = onDark(15, false);
  f.color = lighter(color::muted, 0.4);
  auto l = text(hint, f, kMessageW - 80, 26, Align::Centre);
  l->x = 40;
  l->y = 192;
  return l;
}

// The result screen's hint on each of its frames: a "{s}" in it counts the seconds down to the
// screen's last frame, which shows the hint's end instead.
void placeResultHint(rt::Clip& clip, const MessageScreens& s) {
  const std::size_t mark = s.resultHint.find("{s}");
  if (mark == std::string::npos || s.resultFrames <= 2) {
    clip.place(2, s.resultFrames, "aviso", [hint = s.resultHint] { return hintLine(hint); });
    return;
  }
  const double fps = rt::Stage::kDefaultFrameRate;
  const auto secondsAt = [&](int f) { return static_cast<int>(std::ceil((s.resultFrames - f) / fps)); };
  for (int from = 2; from < s.resultFrames;) {
    const int left = secondsAt(from);
    int to = from;
    while (to + 1 < s.resultFrames && secondsAt(to + 1) == left) ++to;
    std::string hint = s.resultHint;
    hint.replace(mark, 3, std::to_string(left));
    clip.place(from, to, "aviso", [hint] { return hintLine(hint); });
    from = to + 1;
  }
  clip.place(s.resultFrames, s.resultFrames, "aviso", [hint = s.resultHintEnd] { return hintLine(hint); });
}

}  // namespace

// A screen's button: a face "bg_mc" and its caption "txt", which takes no pointer input, at the
// foot of the card, `dx` from its middle.
std::shared_ptr<rt::Clip> screenButton(const std::string& name, const std::string& caption,
                                       double dx, double kW) {
  constexpr double kH = 50;
  auto b = rt::make<rt::Clip>();
  b->name = name;
  auto face = rt::make<rt::Container>();
  face->name = "bg_mc";
  roundRect(face->graphics(), 0, 3, kW, kH - 3, (kH - 3) / 2, darker(color::accent, 0.28));
  roundRect(face->graphics(), 0, 0, kW, kH - 3, (kH - 3) / 2, color::accent);
  b->addChild(face);
  auto label = centredLine(caption, onDark(20), kW, kH - 3);
  label->name = "txt";
  label->pointerEnabled = false;
  b->addChild(label);
  b->buttonMode = true;
  b->x = (kMessageW - kW) / 2 + dx;
  b->y = kMessageH - kH - 28;
  return b;
}

// A dark card, so that the result numbers' own light colours stand out.
std::shared_ptr<rt::Container> screenCard(const std::string& title) {
  auto p = rt::make<rt::Container>();
  roundRect(p->graphics(), 0, 0, kMessageW, kMessageH, 18, color::ink, 0.94);
  p->filters.push_back(shadow(4));
  auto t = centredLine(title, onDark(24), kMessageW, 40);
  t->name = "title";
  t->y = 22;
  p->addChild(t);
  return p;
}

std::shared_ptr<rt::Button> exitGameButton() {
  return button("Exit game", 130, 40, ButtonStyle::Secondary);
}

std::shared_ptr<rt::Clip> banner() {
  constexpr double kW = 380, kH = 86;
  auto clip = rt::make<rt::Clip>();
  auto& g = clip->graphics();
  roundRect(g, -kW / 2, -kH / 2, kW, kH, 22, color::ink, 0.88);
  auto t = centredLine("", onDark(34), kW - 40, kH);
  t->name = "txt";
  t->x = -kW / 2 + 20;
  t->y -= kH / 2;
  clip->addChild(t);
  clip->setPointerInput(false);  // an announcement, never in the way of a click
  return clip;
}

void setResultLine(rt::TextField& field, const std::string& html) {
  field.setHtmlText(html);
  // The size at which the line fits the field's width without wrapping; a long number shrinks it.
  const rt::TextFormat::Align align = field.format.align;
  field.format = fitting(field.text(), kResult, field.boxWidth, textHeight(kResult));
  field.format.align = align;
}

std::shared_ptr<rt::Clip> soundToggle() { return toggle({soundOnSign, soundOffSign}); }
std::shared_ptr<rt::Clip> pauseToggle() { return toggle({pauseBars, playSign}); }
std::shared_ptr<rt::Clip> screenToggle() { return toggle({fullScreenSign}); }
std::shared_ptr<rt::Clip> backButton() { return toggle({backSign}); }

std::shared_ptr<rt::Clip> messageClip(const MessageScreens& s) {
  auto clip = rt::make<rt::Clip>(s.resultFrames + (s.extraScreen ? 1 : 0));
  clip->place(1, 1, "inicio", [s] {
    auto card = screenCard(s.title);
    // As many lines as stand between the title and the buttons, closer together when there
    // are six.
    const bool six = s.howToPlay.size() > 5;
    double y = six ? 74 : 78;
    const double step = six ? 24 : 28;
    for (const std::string& line : s.howToPlay) {
      auto l = text(line, onDark(16, false), kMessageW - 80, 26, Align::Centre);
      l->x = 40;
      l->y = y;
      card->addChild(l);
      y += step;
    }
    return card;
  });
  const bool fila = !s.settingsButton.empty() || !s.exitButton.empty();
  clip->place(1, 1, s.startButton, [s, fila] { return screenButton(s.startButton, "Start", 0, fila ? 150 : 180); });
  if (!s.settingsButton.empty())
    clip->place(1, 1, s.settingsButton, [s] { return screenButton(s.settingsButton, "Settings", -165, 150); });
  if (!s.exitButton.empty())
    clip->place(1, 1, s.exitButton, [s] { return screenButton(s.exitButton, "Exit", 165, 150); });
  if (s.extraScreen) s.extraScreen(*clip, s.resultFrames + 1);
  // The same title after any end, a lost game too.
  clip->place(2, s.resultFrames, "resultado", [] { return screenCard("Your result"); });
  const auto fields = [](rt::Container& c) {
    c.addChild(resultField("txt_score", 96));
    c.addChild(resultField("txt_max_score", 146));
  };
  if (s.textsClip.empty()) {
    clip->place(2, s.resultFrames, "txt_score", [] { return resultField("txt_score", 96); });
    clip->place(2, s.resultFrames, "txt_max_score", [] { return resultField("txt_max_score", 146); });
  } else {
    clip->place(2, s.resultFrames, "score_mc", [s, fields] {
      auto holder = rt::make<rt::Container>();
      auto texts = rt::make<rt::Clip>();
      texts->name = s.textsClip;
      fields(*texts);
      holder->addChild(texts);
      return holder;
    });
  }
  if (!s.homeButton.empty())
    clip->place(2, s.resultFrames, s.homeButton, [s] { return screenButton(s.homeButton, s.homeCaption); });
  if (!s.resultHint.empty()) placeResultHint(*clip, s);
  // It rests on the start screen, and on the result screen's last frame.
  clip->restOn(1);
  clip->restOn(s.resultFrames);
  return clip;
}

}  // namespace art::kit
