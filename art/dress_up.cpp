// The dress-up page's character and every variant of its parts.
#include <cmath>
#include <numbers>
#include <string>

#include "art/choice.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art {

namespace {

// Draws the dress-up character from vector shapes: one plain grey figure, and the parts that lie
// over it. Figure and parts share one coordinate space, with the head centred at (100, 78), so a
// part lines up only when it is placed at the figure's own origin. A part is chosen by a name and
// a variant number k counted from 1. The number is turned into colours, patterns and shapes by
// arithmetic or a switch, and the helpers append to the graphics they are given. Later drawing
// covers earlier drawing, so the order of the calls within a part matters.
constexpr std::uint32_t kColores[] = {0xD9534F, 0x3B7DDD, 0x3AA55D, 0xF2B53A, 0x8A63C9, 0xEC7A3C, 0x2F8F8A,
                                      0xE5598A, 0x5C3B28, 0x2E3A4B, 0x9CB7DD, 0xB5D86A, 0x6C4A9E};
constexpr std::uint32_t kPieles[] = {0xF4C7A1, 0xDDA476, 0xA86F48};
constexpr std::uint32_t kPelos[] = {0x2E2523, 0x5C3B28, 0xC99A4B, 0xB5442E, 0x7D8898};
constexpr std::uint32_t kIris[] = {0x2B2B33, 0x3B7DDD, 0x3AA55D, 0x8A5A2B, 0x7D8898, 0x8A63C9, 0x2F8F8A};
constexpr double kCx = 100, kCy = 78, kR = 40;  // the head

// Scales each colour channel to 70% on its own and drops the fraction: 0xD9534F becomes 0x973A37.
// Masking before scaling keeps one channel from spilling into the next.
std::uint32_t oscuro(std::uint32_t c) {
  auto canal = [c](int s) { return static_cast<std::uint32_t>(((c >> s) & 0xFF) * 0.7) << s; };
  return canal(16) | canal(8) | canal(0);
}

// Wraps any index into the 13 colours, negative ones too, since C++'s % keeps the sign: -1 gives
// -1 + 13 = 12, the last colour. Callers add different offsets to k so that equal variant numbers
// of different garments start at different colours.
std::uint32_t variantColour(int i) { return kColores[((i % 13) + 13) % 13]; }

void relleno(rt::Graphics& g, std::uint32_t c) { g.beginFill(c); }
void caja(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t c, double radio = 0) {
  g.beginFill(c);
  if (radio > 0) g.drawRoundRect(x, y, w, h, radio);
  else g.drawRect(x, y, w, h);
  g.endFill();
}
// A pattern over a w x h box: 0 none, 1 stripes, 2 dots.
void dibujo(rt::Graphics& g, int cual, double x, double y, double w, double h) {
  // Stripes are inset 2 at each side and start 8 below the top. In the 110-tall box at y = 134
  // they run from 142 to 238 in steps of 16, and the last one ends exactly on the bottom, 244.
  if (cual == 1)
    for (double yy = y + 8; yy < y + h - 4; yy += 16) caja(g, x + 2, yy, w - 4, 6, 0xFFFFFF);
  if (cual == 2)
    for (double yy = y + 12; yy < y + h - 6; yy += 20)
      for (double xx = x + 12; xx < x + w - 6; xx += 20) paint::circle(g, xx, yy, 4, 0xFFFFFF);
}

void cara(rt::Graphics& g, int k, bool hombre) {
  // Skin repeats every 3 variants, hair colour every 5 and hair length every 2, so k = 1 to 30 are
  // all different. k must be at least 1, because these indexes are not wrapped for negatives.
  const std::uint32_t piel = kPieles[(k - 1) % 3], pelo = kPelos[(k - 1) % 5];
  const bool largo = (k - 1) % 2 == 0;
  // Long hair goes down before the head so that the face covers its middle and only the sides and
  // lower end show.
  if (!hombre && largo) caja(g, kCx - kR - 4, kCy - 20, 2 * kR + 8, 90, pelo, 20);
  paint::circle(g, kCx, kCy, kR, piel);
  if (hombre && !largo) {
    // Spiky hair.
    relleno(g, pelo);
    g.moveTo(kCx - kR, kCy - 8);
    // Nine points, 10 apart, from x = 60 to 140: even ones stay at y = 36 and odd ones rise to y =
    // 20, which makes four spikes.
    for (int i = 0; i <= 8; ++i) g.lineTo(kCx - kR + i * kR / 4, kCy - kR - (i % 2 ? 18 : 2));
    g.lineTo(kCx + kR, kCy - 8);
    g.closePath();
    g.endFill();
  } else {
    g.beginFill(pelo);
    g.drawEllipse(kCx - kR, kCy - kR - 6, 2 * kR, kR + 4);
    g.endFill();
    if (!hombre && !largo) paint::circle(g, kCx, kCy - kR - 8, 14, pelo);  // a bun
  }
}

void ojos(rt::Graphics& g, int k) {
  for (const double x : {kCx - 16, kCx + 16}) {
    g.beginFill(0xFFFFFF);
    if (k % 2) g.drawCircle(x, kCy - 4, 8);
    else g.drawEllipse(x - 10, kCy - 10, 20, 12);
    g.endFill();
    // The iris is centred at y = 74 for both eye shapes, the middle of the circle and of the 68 to
    // 80 ellipse. k must be 1 to 7, the length of kIris.
    paint::circle(g, x, kCy - 4, 4.5, kIris[k - 1]);
    if (k >= 5) {  // lashes
      g.lineStyle(2, 0x2B2B33);
      for (int i = -1; i <= 1; ++i) {
        g.moveTo(x + i * 5, kCy - 11);
        g.lineTo(x + i * 7, kCy - 17);
      }
      g.lineStyle(0);
    }
  }
}

void boca(rt::Graphics& g, int k) {
  const double y = kCy + 20;
  const std::uint32_t labio = k % 3 == 0 ? 0xE5598A : 0x8E3B3F;
  switch (k) {
    case 1:
    case 7:
      g.lineStyle(4, labio);
      g.moveTo(kCx - 14, y - 2);
      // The control point bends the line: k = 1 has level corners and a deep curve, while k = 7
      // has a shallow one whose right corner ends 6 higher than the left.
      g.curveTo(kCx, y + (k == 1 ? 12 : 4), kCx + 14, y - (k == 7 ? 8 : 2));
      g.lineStyle(0);
      break;
    case 2:
      relleno(g, labio);
      g.moveTo(kCx - 16, y - 3);
      g.curveTo(kCx, y + 20, kCx + 16, y - 3);
      g.closePath();
      g.endFill();
      break;
    case 3: paint::circle(g, kCx, y + 2, 6, labio); break;
    case 4: caja(g, kCx - 12, y, 24, 4, labio); break;
    case 5:
      caja(g, kCx - 15, y - 4, 30, 12, labio, 6);
      caja(g, kCx - 11, y - 2, 22, 5, 0xFFFFFF);
      break;
    default:
      caja(g, kCx - 14, y - 2, 28, 6, labio, 3);
      g.beginFill(0xF08A8A);
      g.drawEllipse(kCx - 6, y + 1, 12, 12);
      g.endFill();
  }
}

void lentes(rt::Graphics& g, int k) {
  if (k == 1) return;
  // Entry 0 only fills the place of k = 1, which has already returned. k may be at most 6.
  const std::uint32_t montura[] = {0, 0x2E3A4B, 0x3B7DDD, 0x141414, 0xD9534F, 0x3AA55D};
  const std::uint32_t c = montura[k - 1];
  for (const double x : {kCx - 16, kCx + 16}) {
    if (k == 4) paint::circle(g, x, kCy - 4, 11, c);  // sunglasses
    g.lineStyle(k == 6 ? 5 : 3, c);
    if (k == 3 || k == 6) g.drawRect(x - 11, kCy - 14, 22, 20);
    else g.drawCircle(x, kCy - 4, 11);
    g.lineStyle(0);
  }
  g.lineStyle(3, c);
  // The bridge joins the inner edges of the lenses: their centres are 84 and 116 and they reach 11
  // each way, hence 95 to 105.
  g.moveTo(kCx - 5, kCy - 6);
  g.lineTo(kCx + 5, kCy - 6);
  g.lineStyle(0);
}

void sombrero(rt::Graphics& g, int k) {
  // Hats are measured from the crown of the head, y = 38. The top hat rises 56 above it, to y =
  // -18, so it extends above the figure's origin.
  const double top = kCy - kR;
  switch (k) {
    case 2:  // a cap
      caja(g, kCx - kR, top - 14, 2 * kR, 26, 0xD9534F, 13);
      caja(g, kCx, top + 4, kR + 24, 8, oscuro(0xD9534F), 4);
      break;
    case 3:  // a top hat
      caja(g, kCx - 28, top - 56, 56, 60, 0x2E3A4B);
      caja(g, kCx - 48, top, 96, 10, 0x2E3A4B, 4);
      caja(g, kCx - 28, top - 14, 56, 8, 0xD9534F);
      break;
    case 4:  // a beanie
      caja(g, kCx - kR - 2, top - 16, 2 * kR + 4, 34, 0x3AA55D, 16);
      paint::circle(g, kCx, top - 20, 10, 0xF2B53A);
      break;
    case 5:  // a sun hat
      g.beginFill(0xE9C46A);
      g.drawEllipse(kCx - 70, top - 2, 140, 22);
      g.endFill();
      caja(g, kCx - 32, top - 30, 64, 36, 0xE9C46A, 14);
      caja(g, kCx - 32, top - 4, 64, 7, 0x8A63C9);
      break;
    default: break;
  }
}

void cuello(rt::Graphics& g, int k, bool pajarita) {
  if (k == 1) return;
  const std::uint32_t c = variantColour(k + 2);
  if (pajarita) {
    if (k == 6) {  // a tie
      relleno(g, c);
      g.moveTo(kCx - 7, 130);
      g.lineTo(kCx + 7, 130);
      g.lineTo(kCx + 10, 200);
      g.lineTo(kCx, 212);
      g.lineTo(kCx - 10, 200);
      g.closePath();
      g.endFill();
      return;
    }
    // s mirrors one triangle to the left and right of the centre line, and the knot is drawn
    // afterwards to cover the point where they meet.
    for (const double s : {-1.0, 1.0}) {
      relleno(g, c);
      g.moveTo(kCx, 134);
      g.lineTo(kCx + s * 22, 122);
      g.lineTo(kCx + s * 22, 146);
      g.closePath();
      g.endFill();
    }
    paint::circle(g, kCx, 134, 6, oscuro(c));
  } else {
    caja(g, 58, 118, 84, 20, c, 10);
    caja(g, 112, 126, 18, 70, c, 6);
    // Stripes at y = 140, 154, 168 and 182 on the hanging end, which itself stops at 196.
    for (double y = 140; y < 196; y += 14) caja(g, 112, y, 18, 5, 0xFFFFFF);
  }
}

}  // namespace

// The garments in dressUpPart are cut slightly larger than these boxes: the top is 112 wide over a
// body of 100. Moving a limb here means moving the matching garment there.
std::shared_ptr<rt::DisplayObject> dressUpFigure() {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  const std::uint32_t base = 0xDCE3EC;
  paint::circle(g, kCx, kCy, kR, base);
  caja(g, kCx - 12, 110, 24, 24, base);
  caja(g, 22, 140, 26, 110, base, 13);   // arms
  caja(g, 152, 140, 26, 110, base, 13);
  caja(g, 50, 128, 100, 122, base, 24);  // body
  caja(g, 62, 250, 32, 112, base, 12);   // legs
  caja(g, 106, 250, 32, 112, base, 12);
  return s;
}

std::shared_ptr<rt::DisplayObject> dressUpPart(const std::string& clip, int k) {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  // A trailing 2 selects the second character and is cut off before the comparison, so "cara2" and
  // "cara" take the same branch. Only that branch uses the flag. The name must not be empty, and
  // one that matches no branch gives an empty shape.
  const bool hombre = clip.back() == '2';
  const std::string parte = hombre ? clip.substr(0, clip.size() - 1) : clip;
  if (parte == "polera") {
    caja(g, 44, 126, 112, 126, variantColour(k - 1), 24);
    caja(g, 18, 134, 34, 50, variantColour(k - 1), 14);  // sleeves
    caja(g, 148, 134, 34, 50, variantColour(k - 1), 14);
    dibujo(g, (k - 1) % 3, 48, 134, 104, 110);
  } else if (parte == "falda") {
    relleno(g, variantColour(k + 3));
    g.moveTo(58, 246);
    g.lineTo(142, 246);
    g.lineTo(166, 316);
    g.lineTo(34, 316);
    g.closePath();
    g.endFill();
    // The pattern keeps to the waist's width, 58 to 142, so it stays inside the slanting sides.
    dibujo(g, k % 3, 58, 250, 84, 62);
  } else if (parte == "pantalon") {
    caja(g, 58, 244, 84, 30, variantColour(k + 5), 8);
    caja(g, 58, 250, 40, 112, variantColour(k + 5), 10);
    caja(g, 102, 250, 40, 112, variantColour(k + 5), 10);
    dibujo(g, k % 3, 58, 262, 84, 92);
  } else if (parte == "zapatos" || parte == "zapatillas") {
    for (const double x : {50.0, 104.0}) {
      g.beginFill(variantColour(k + 7));
      g.drawEllipse(x, 356, 50, 26);
      g.endFill();
      if (parte == "zapatillas") {
        caja(g, x + 2, 374, 46, 6, 0xFFFFFF, 3);
        g.lineStyle(2, 0xFFFFFF);
        g.moveTo(x + 18, 362);
        g.lineTo(x + 30, 368);
        g.lineStyle(0);
      }
    }
  } else if (parte == "bufanda" || parte == "mono") {
    cuello(g, k, parte == "mono");
  } else if (parte == "cara") {
    cara(g, k, hombre);
  } else if (parte == "ojos") {
    ojos(g, k);
  } else if (parte == "boca") {
    boca(g, k);
  } else if (parte == "lentes") {
    lentes(g, k);
  } else if (parte == "sombrero") {
    sombrero(g, k);
  }
  return s;
}

}  // namespace art
