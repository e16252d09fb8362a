/*
 * Draws the fixed pictures of two word games in two ways: some functions return a new display
 * object, others draw straight into a Graphics that the caller owns. The state comes in as a flag
 * or a count and is used once, so showing another state means building the picture again. The
 * drawing functions add to what the Graphics already holds and don't clear it.
 */
#include "art/words.hpp"

#include "runtime/display.hpp"

namespace art::words {

namespace {

// Slots and tiles both go through here, so a tile covers its slot exactly. The 1 px inset keeps
// their 2 px outline within the side.
void square(rt::Graphics& g, double side) {
  const double half = side / 2;
  g.drawRoundRect(-half + 1, -half + 1, side - 2, side - 2, 6);
}

}  // namespace

// Both states have the same outline and differ in colour alone, so a cell can be replaced by its
// found version without moving.
std::shared_ptr<rt::Container> letterCell(const std::string& letter, bool found, double side) {
  auto c = std::make_shared<rt::Container>();
  c->graphics().lineStyle(1, found ? color::success : color::line);
  c->graphics().beginFill(found ? 0xCDEBD6 : color::panel);
  c->graphics().drawRoundRect(1, 1, side - 2, side - 2, 6);
  c->addChild(at(text(letter, type::title, side, 30, Align::Centre), 0, 6));
  return c;
}

std::shared_ptr<rt::Container> foundRing(double side) {
  auto d = std::make_shared<rt::Container>();
  d->graphics().lineStyle(3, color::success);
  // With radius side / 2 - 2 the 3 px line ends half a pixel inside the cell.
  d->graphics().drawCircle(side / 2, side / 2, side / 2 - 2);
  return d;
}

std::shared_ptr<rt::Container> letterMark(bool found, double width) {
  auto m = std::make_shared<rt::Container>();
  m->graphics().beginFill(found ? color::success : color::line);
  m->graphics().drawRoundRect(2, 0, width - 4, 6, 3);
  return m;
}

std::shared_ptr<rt::Container> strikeThrough(double width) {
  auto t = std::make_shared<rt::Container>();
  t->graphics().beginFill(color::success);
  t->graphics().drawRect(0, 15, width, 3);
  return t;
}

void drawClockCard(rt::Graphics& g) {
  g.beginFill(color::panel);
  g.drawRoundRect(0, 0, 300, 64, 12);
}

std::shared_ptr<rt::Container> clockBar(bool running) {
  auto bar = std::make_shared<rt::Container>();
  bar->graphics().beginFill(running ? color::warning : color::line);
  bar->graphics().drawRoundRect(0, 0, 220, 10, 5);
  return bar;
}

void drawSlot(rt::Graphics& g, double side) {
  g.lineStyle(2, color::muted);
  g.beginFill(color::panel);
  square(g, side);
}

void drawTile(rt::Graphics& g, double side) {
  g.lineStyle(2, color::accent);
  g.beginFill(0xDCE8FA);
  square(g, side);
}

void drawHomeLine(rt::Graphics& g, double side) {
  g.beginFill(color::line);
  // Starts 3 px below the tile's lower edge, so a tile lying at home doesn't hide it.
  g.drawRect(-side / 2, side / 2 + 3, side, 3);
}

std::shared_ptr<rt::Shape> spaceSign(double side) {
  const double half = side / 2;
  auto sign = std::make_shared<rt::Shape>();
  auto& g = sign->graphics();
  g.lineStyle(3, color::accent);
  // Down, across and up again, 9 px in from both sides of the tile.
  g.moveTo(-half + 9, 2);
  g.lineTo(-half + 9, 9);
  g.lineTo(half - 9, 9);
  g.lineTo(half - 9, 2);
  g.lineStyle(0);
  return sign;
}

// Cups are 32 px wide with their outline and 40 px apart, which leaves gaps of 8. A `won` above
// `total` marks them all as won, and a total of 0 gives an empty row.
std::shared_ptr<rt::Container> trophyRow(int total, int won) {
  auto row = std::make_shared<rt::Container>();
  for (int k = 0; k < total; ++k) {
    auto cup = std::make_shared<rt::Container>();
    const bool isWon = k < won;
    cup->graphics().lineStyle(2, isWon ? color::success : color::line);
    cup->graphics().beginFill(isWon ? 0xF2C14E : color::panel);
    cup->graphics().drawCircle(16, 16, 15);
    row->addChild(at(cup, k * 40.0, 0));
  }
  return row;
}

}  // namespace art::words
