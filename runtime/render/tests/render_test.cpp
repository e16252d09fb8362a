// Pictures of small scenes against reference images, and the drawing rules behind them.
#include <gtest/gtest.h>

#include "testsupport/temp_dir.hpp"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/render/renderer.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Colours without an alpha byte, as pixel() returns them and as fills and text formats take them
// here. BitmapData takes 0xAARRGGBB instead, so a bitmap's opaque red is written 0xFFFF0000.
constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00,
                        kBlue = 0x0000FF, kBlack = 0x000000;

// The offset goes into the path and the shape's own x and y stay 0. So `s->x = -32` on a rectangle
// drawn at 170 puts it at 138, and a scale or rotation pivots on the parent's origin, not on the
// rectangle's corner.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t color,
                            double alpha = 1) {
  auto s = make<Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// Unlike rect(), this places the object itself: x and y are its position, so a test that sets `x`
// later replaces the place instead of adding to it.
std::shared_ptr<TextField> field(double x, double y, double w, double h, const std::string& text) {
  auto t = make<TextField>(w, h);
  t->x = x;
  t->y = y;
  t->setText(text);
  return t;
}

// A picture of w x h, opaque but for what `change` makes of it, with stripes so that a wrong
// pixel shows.
std::shared_ptr<Bitmap> striped(double x, double y, int w, int h,
                                const std::function<void(BitmapData&)>& change = {}) {
  // The top byte FF makes the ground opaque. Tests that need a see-through pixel put one in with
  // `change`, or later through the bitmap's `data`, which is this same shared object.
  auto data = std::make_shared<BitmapData>(w, h, 0xFF336699);
  // Columns 0, 3, 6 and so on get the second colour, so a picture drawn one or two pixels aside
  // differs from the right one.
  for (int i = 0; i < w; i += 3) data->fillRect(i, 0, 1, h, 0xFFEECC22);
  if (change) change(*data);
  auto b = make<Bitmap>(data);
  b->x = x;
  b->y = y;
  return b;
}

// The stage is opaque, so premultiplied pixels are plain colours.
std::uint32_t pixel(const Renderer& r, int x, int y) {
  // The stride counts bytes, so it is applied before the cast to 32-bit words. Nothing checks the
  // range: x and y have to lie inside the renderer's image. The mask drops the alpha byte.
  const auto* row = reinterpret_cast<const std::uint32_t*>(r.pixels() + y * r.stride());
  return row[x] & 0xFFFFFF;
}

// The largest difference among red, green and blue, not their sum: 0x7F7FFF against 0x8080FF gives
// 1. The bytes become int before the subtraction, because an unsigned difference would wrap round
// instead of going below zero.
int channelDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0})
    d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

// Copies the image row by row without padding, so pixel (x, y) is at index y * width + x. As the
// copy stands apart from the renderer, it can be compared with == after later frames have been
// drawn.
std::vector<std::uint32_t> picture(const Renderer& r) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) out.push_back(pixel(r, x, y));
  return out;
}

// Gives each test a host of its own, with an empty temporary directory behind it, so neither
// display objects nor stored data pass from one test to another.
class RenderTest : public ::testing::Test {
 protected:
  // dir_ is declared before host_ and therefore already exists here. The content folder is made
  // before the host is given its path.
  RenderTest() {
    HeadlessHost::Options o;
    o.storeDir = dir_ / "stores";
    o.contentDir = dir_ / "content";
    fs::create_directories(o.contentDir);
    host_ = std::make_unique<HeadlessHost>(o);
  }
  // The host goes first, while the directory it was given still exists.
  ~RenderTest() override {
    host_.reset();
  }
  // Belongs to the host's runtime, so the reference holds only as long as host_ does.
  Stage& stage() { return host_->runtime().stage(); }
  void draw(Renderer& r, RenderQuality q = RenderQuality::High) { r.render(stage(), q); }

  // The pixels that focus changes in an input field 100 px wide holding `text` with the caret
  // at `caret`; maxX is -1 when there are none.
  struct Changed {
    // Both ends are inclusive: a line one pixel wide has minX == maxX.
    int minX, maxX, minY, maxY;
  };
  // Draws the same field twice with one renderer, without and then with the focus, and returns the
  // box around the pixels that differ. The field fills the image exactly, so text that scrolls on
  // focus is counted along with the caret.
  Changed whatFocusChanges(const std::string& text, std::size_t caret, bool wrap, int height) {
    // Several calls may run in one test; the field of the call before must not remain under this
    // one.
    stage().removeAllChildren();
    auto input = field(0, 0, 100, height, text);
    input->type = TextField::Type::Input;
    input->multiline = input->wordWrap = wrap;
    input->setCaret(caret);
    stage().addChild(input);
    Renderer r(100, height);
    // The focus is cleared before the first frame, so that this frame is the one without a caret
    // whatever held the focus before.
    stage().setFocus(nullptr);
    draw(r);
    const auto unfocused = picture(r);
    stage().setFocus(input.get());
    draw(r);
    const auto focused = picture(r);
    // Starts inside out, each minimum above and each maximum below any real pixel, so the first
    // difference sets all four. With no difference maxX stays -1, which callers take as "no
    // caret".
    Changed c{100, -1, height, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 100; ++x)
        if (focused[y * 100 + x] != unfocused[y * 100 + x])
          c = {std::min(c.minX, x), std::max(c.maxX, x), std::min(c.minY, y), std::max(c.maxY, y)};
    return c;
  }

  // Declared before host_: members are destroyed in reverse order, so the directory outlasts the
  // host.
  testsupport::TempDir dir_{"render-test"};
  std::unique_ptr<HeadlessHost> host_;
};

// ---- reference images -------------------------------------------------------------------------

// Some pixel of the box [x, x+w) x [y, y+h) is within `tolerance` of `color`.
struct Probe {
  // The top left corner of the box. With the default w and h it is the single pixel (x, y).
  int x, y;
  std::uint32_t color;
  // The largest difference allowed in any one channel, as channelDistance() measures it.
  int tolerance = 12;
  int w = 1, h = 1;
};

// A picture to build and what to look for in it. The name also serves as the test's name and as
// the name of the reference image, so it must be unique. Width and height are those of the image,
// which shows just that corner of the stage.
struct Scene {
  const char* name;
  int width, height;
  // Run inside the test, not when the list is made: the list is needed to register the tests,
  // before there is a stage to add anything to.
  std::function<void(Stage&)> build;
  std::vector<Probe> probes;
};

// GoogleTest prints a parameter with this operator when it finds one; otherwise a failing scene
// would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const Scene& s) { return os << s.name; }

// The probes catch a wrong picture even when the reference image was made from it: they state
// colours worked out by hand, while the image covers everything between them.
std::vector<Scene> scenes() {
  return {
      {"shapes_transforms", 220, 110,
       [](Stage& st) {
         // Drawn at its full size it would cover 0..50 x 0..50 in black; the probe at (5, 40)
         // expects white there.
         auto collapsed = rect(0, 0, 50, 50, kBlack);  // scale 0: nothing, and no harm
         collapsed->scaleX = 0;
         st.addChild(collapsed);
         auto scaled = make<Container>();
         scaled->x = 10, scaled->y = 10, scaled->scaleX = scaled->scaleY = 2;
         scaled->addChild(rect(5, 0, 10, 10, kRed));  // stage 20..40 x 10..30
         st.addChild(scaled);
         auto mirrored = make<Container>();
         mirrored->x = 150, mirrored->y = 10, mirrored->scaleX = -1;
         mirrored->addChild(rect(0, 0, 40, 20, kGreen));  // stage 110..150
         st.addChild(mirrored);
         auto turned = make<Container>();
         turned->x = 60, turned->y = 55, turned->rotation = 30;
         auto curve = make<Shape>();
         curve->x = 20, curve->scaleY = -1, curve->skewX = 20;
         auto& g = curve->graphics();
         g.lineStyle(3, 0xFF8800);
         g.beginFill(kBlue);
         g.moveTo(0, 0);
         g.lineTo(40, 0);
         g.curveTo(50, 20, 30, 30);
         g.cubicTo(20, 40, 0, 20, 0, 0);
         g.endFill();
         turned->addChild(curve);
         st.addChild(turned);
         // Would cover 170..200 x 60..90, so the probe at (185, 75) turns red if `visible` is
         // ignored.
         auto hidden = rect(170, 60, 30, 30, kRed);
         hidden->visible = false;
         st.addChild(hidden);
         // The two shapes have different colours, so the probe at (190, 20) tells the Over shape,
         // green, from the first one, red.
         auto button = make<Button>(rect(0, 0, 20, 20, kRed), rect(0, 0, 20, 20, kGreen));
         button->x = 180, button->y = 10;
         button->setState(Button::State::Over);
         st.addChild(button);
         // At (10, 80) the clip's own blue covers 10..40 and the red child 25..40. The probe at x
         // = 15 therefore sees the clip's drawing and the one at x = 35 the child above it.
         auto clip = make<Clip>();  // its own drawing lies under its children
         clip->x = 10, clip->y = 80;
         clip->graphics().beginFill(kBlue);
         clip->graphics().drawRect(0, 0, 30, 20);
         clip->addChild(rect(15, 0, 15, 20, kRed));
         st.addChild(clip);
       },
       {{30, 20, kRed}, {130, 20, kGreen}, {155, 20, kWhite}, {185, 75, kWhite},
        {190, 20, kGreen}, {5, 40, kWhite}, {15, 90, kBlue}, {35, 90, kRed}}},

      {"alpha_group", 160, 100,
       [](Stage& st) {
         // The squares overlap at stage 30..50. A group fades as one picture, so the overlap has
         // the colour of the rest: red at half over white is 0xFF8080. Fading each square on its
         // own would give about 0xFF4040 at (40, 40).
         auto group = make<Container>();
         group->x = 10, group->y = 10, group->alpha = 0.5;
         group->addChild(rect(0, 0, 40, 40, kRed));
         group->addChild(rect(20, 20, 40, 40, kRed));
         st.addChild(group);
         // The outline, 6 wide, is centred on the edge at x = 90, so its inner half lies over the
         // blue fill. Fill and line fade together: black at half over white gives 0x808080 at (90,
         // 35), with no blue showing through the line.
         auto outlined = make<Shape>();
         outlined->alpha = 0.5;
         outlined->graphics().lineStyle(6, kBlack);
         outlined->graphics().beginFill(kBlue);
         outlined->graphics().drawRect(90, 10, 50, 50);
         st.addChild(outlined);
         // Alphas multiply down the tree: 0.5 * 0.5 leaves a quarter of the blue, and red and
         // green keep three quarters of white's 255, about 191, which is 0xBF.
         auto outer = make<Container>();
         outer->alpha = 0.5;
         auto inner = rect(90, 70, 50, 20, kBlue);
         inner->alpha = 0.5;
         outer->addChild(inner);
         st.addChild(outer);
       },
       {{20, 20, 0xFF8080, 3}, {40, 40, 0xFF8080, 3}, {90, 35, 0x808080, 3},
        {115, 80, 0xBFBFFF, 3}}},

      {"mask", 120, 120,
       [](Stage& st) {
         // The circle is added above the content and is red, yet the centre must be blue: an
         // object used as a mask is not drawn itself. (60, 25) is 35 from the centre, inside the
         // radius of 40, while (15, 15) is inside the square but outside the circle.
         auto content = rect(10, 10, 100, 100, kBlue);
         st.addChild(content);
         auto circle = make<Shape>();
         circle->graphics().beginFill(kRed);
         circle->graphics().drawCircle(60, 60, 40);
         st.addChild(circle);
         content->mask = circle;
       },
       {{60, 60, kBlue}, {60, 25, kBlue}, {15, 15, kWhite}, {105, 105, kWhite}}},

      {"gradients", 200, 80,
       [](Stage& st) {
         // Runs from red at x = 10 to blue at x = 90, so x = 50 is halfway and close to 0x800080.
         // One pixel in from either end the colour has moved by about 5 of 255, within the probes'
         // 12.
         Fill linear;
         linear.kind = Fill::Kind::Linear;
         linear.x0 = 10, linear.x1 = 90;
         linear.stops = {{kRed, 1, 0}, {kBlue, 1, 1}};
         auto bar = make<Shape>();
         bar->graphics().beginGradientFill(linear);
         bar->graphics().drawRect(10, 10, 80, 60);
         st.addChild(bar);
         // White at the centre, black at radius 30. The probe at (150, 68) is about 28 from the
         // centre, where some 17 of 255 is left; hence its wider tolerance.
         Fill radial;
         radial.kind = Fill::Kind::Radial;
         radial.x0 = radial.x1 = 150, radial.y0 = radial.y1 = 40, radial.r = 30;
         radial.stops = {{kWhite, 1, 0}, {kBlack, 1, 1}};
         auto ball = make<Shape>();
         ball->graphics().beginGradientFill(radial);
         ball->graphics().drawCircle(150, 40, 30);
         st.addChild(ball);
       },
       {{11, 40, kRed, 12}, {89, 40, kBlue, 12}, {50, 40, 0x800080, 12}, {150, 40, kWhite, 12},
        {150, 68, kBlack, 40}}},

      {"bitmap_alpha", 100, 100,
       [](Stage& st) {
         // Each bitmap pixel covers 20 x 20 on the stage from (10, 10), so row 1 is at y 30..50.
         // Its blue has alpha 0x80: over white, red and green keep 255 - 128 = 127, or 0x7F. Row 2
         // is left as the bitmap was made and has to show the white stage.
         auto data = std::make_shared<BitmapData>(4, 4);
         data->fillRect(0, 0, 4, 1, 0xFFFF0000);
         data->fillRect(0, 1, 4, 1, 0x800000FF);
         data->fillRect(0, 3, 4, 1, 0xFF00FF00);
         data->setPixel(3, 0, 0x00FF0000);  // transparent, whatever its colour
         auto bitmap = make<Bitmap>(data);
         bitmap->x = 10, bitmap->y = 10, bitmap->scaleX = bitmap->scaleY = 20;
         st.addChild(bitmap);
       },
       {{20, 20, kRed}, {20, 40, 0x7F7FFF, 2}, {20, 60, kWhite}, {20, 80, kGreen},
        {80, 20, kWhite}}},

      {"text_plain", 220, 110,
       [](Stage& st) {
         // The box covers x 10..209. The probes at 10 and 209 find the border's left and right
         // columns, and (12, 12) the background inside them.
         auto title = field(10, 10, 200, 24, "Hello, world");
         title->background = true, title->backgroundColor = 0xFFFFCC;
         title->border = true;
         title->format.align = TextFormat::Align::Centre;
         title->format.size = 16;
         st.addChild(title);
         // Glyph pixels cannot be foretold one by one, so the probe searches a box 120 x 40 from
         // (12, 60) for one pixel near the text's colour.
         auto body = field(10, 40, 130, 64, "A longer sentence that wraps inside its box.");
         body->multiline = body->wordWrap = true;
         body->format.color = 0x003399;
         st.addChild(body);
         auto right = field(145, 40, 70, 20, "right");
         right->format.align = TextFormat::Align::Right;
         right->border = true;
         st.addChild(right);
         auto lines = field(145, 64, 70, 40, "centred\nlines");  // each line centred
         lines->format.align = TextFormat::Align::Centre;
         lines->multiline = true;
         lines->border = true;
         st.addChild(lines);
       },
       {{12, 12, 0xFFFFCC}, {10, 20, kBlack}, {209, 20, kBlack}, {12, 60, 0x003399, 60, 120, 40}}},

      {"text_html", 260, 80,
       [](Stage& st) {
         // The probe looks for one reddish pixel in 10..110 x 34..70, the second line: it needs
         // the line break, the font's colour and its size to have been taken from the markup. The
         // rest is left to the reference image.
         auto t = make<TextField>(240, 60);
         t->x = 10, t->y = 10;
         t->multiline = t->wordWrap = true;
         t->setHtmlText("<b>Bold</b> <i>italic</i> <u>under</u><br><font color=\"#FF0000\" "
                        "size=\"22\">big red</font> <font face=\"Courier New\">mono</font>");
         st.addChild(t);
       },
       {{10, 34, kRed, 40, 100, 36}}},

      {"input_caret_password", 220, 70,
       [](Stage& st) {
         // This scene has no probes, so caret, border and bullets are judged by the reference
         // image alone. The focus goes to the first field; the password field is drawn without it.
         auto input = field(10, 10, 200, 24, "abc");
         input->type = TextField::Type::Input;
         input->border = true;
         input->caretEnd();
         st.addChild(input);
         st.setFocus(input.get());
         auto secret = field(10, 40, 200, 24, "secret");
         secret->type = TextField::Type::Input;
         secret->password = true;
         secret->border = true;
         st.addChild(secret);
       },
       {}},

      {"tint", 210, 60,
       [](Stage& st) {
         // Full tint replaces red by green. At 0.5 the two are mixed half and half to 0x808000,
         // and brightness 0.5 takes blue halfway to white, 0x8080FF.
         auto full = rect(10, 10, 40, 40, kRed);
         full->colorTransform = ColorTransform::tint(kGreen, 1);
         st.addChild(full);
         auto half = rect(60, 10, 40, 40, kRed);
         half->colorTransform = ColorTransform::tint(kGreen, 0.5);
         st.addChild(half);
         auto bright = rect(110, 10, 40, 40, kBlue);
         bright->colorTransform = ColorTransform::brightness(0.5);
         st.addChild(bright);
         // The tint turns the child black and the alpha then fades the result: half black over
         // white is 0x808080. A trace of red here would mean that the colour transform had not
         // reached the child.
         auto faded = make<Container>();
         faded->alpha = 0.5;
         faded->colorTransform = ColorTransform::tint(kBlack, 1);
         faded->addChild(rect(160, 10, 40, 40, kRed));
         st.addChild(faded);
       },
       {{30, 30, kGreen, 2}, {80, 30, 0x808000, 2}, {130, 30, 0x8080FF, 2},
        {180, 30, 0x808080, 2}}},

      {"filters", 200, 80,
       [](Stage& st) {
         // The square ends at x = 60, so (62, 35) can be dark only through the shadow, while (15,
         // 10), above and to the left, must stay white: the shadow falls towards the lower right.
         auto shadowed = rect(20, 15, 40, 40, kBlue);
         DropShadowFilter shadow;
         shadow.distance = 8;
         shadowed->filters.push_back(shadow);
         st.addChild(shadowed);
         // The glow shows outside the square, at (107, 35), three pixels left of its edge, and
         // fades with distance, hence a pale yellow. At (130, 35) the square covers its own glow.
         auto glowing = rect(110, 15, 40, 40, kBlue);
         GlowFilter glow;
         glow.color = 0xFFFF00;
         glow.blurX = glow.blurY = 12;
         glowing->filters.push_back(glow);
         st.addChild(glowing);
       },
       {{62, 35, kBlack, 40}, {15, 10, kWhite}, {107, 35, 0xFFFF99, 40}, {130, 35, kBlue},
        {190, 70, kWhite}}},
  };
}

// The fixture again, run once for each entry of scenes().
class ReferenceImage : public RenderTest, public ::testing::WithParamInterface<Scene> {};

// Differences of antialiasing between builds of the libraries stay below these.
constexpr int kPixelTolerance = 24;
// The share of pixels that may exceed kPixelTolerance. For a picture of 220 x 110, which has 24200
// pixels, that is about 121.
constexpr double kDifferingShare = 0.005;

::testing::AssertionResult matchesReference(const Renderer& r, const std::string& name) {
  // With UPDATE_REFERENCES set to exactly 1 the picture just drawn becomes the reference and
  // nothing is compared, so such a run says nothing about the drawing beyond the probes. With any
  // other value, or none, the reference is read and left as it is.
  const fs::path ref = fs::path(RENDER_REFERENCE_DIR) / (name + ".png");
  const char* update = std::getenv("UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    if (!r.savePng(ref)) return ::testing::AssertionFailure() << "cannot write " << ref;
    return ::testing::AssertionSuccess();
  }
  const fs::path actual = fs::path(RENDER_ACTUAL_DIR) / (name + ".png");
  // Cairo reports failure through the surface's status and does not return null, so `img` can be
  // destroyed on every path below, loaded or not.
  cairo_surface_t* img = cairo_image_surface_create_from_png(ref.c_str());
  // The way out for every failure from here on: it saves this run's picture for comparison by eye
  // and frees the reference image. `img` must not be used after it.
  const auto fail = [&](const std::string& why) {
    fs::create_directories(actual.parent_path());
    r.savePng(actual);
    cairo_surface_destroy(img);
    return ::testing::AssertionFailure() << why << " (this run's picture: " << actual << ")";
  };
  // Checked before size and pixels, which a surface in an error state does not have.
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS)
    return fail("no reference image " + ref.string() + "; UPDATE_REFERENCES=1 makes it");
  if (cairo_image_surface_get_width(img) != r.width() ||
      cairo_image_surface_get_height(img) != r.height())
    return fail("reference has another size");
  // Cairo asks for a flush before a surface's memory is read directly.
  cairo_surface_flush(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  // The image's own stride, which need not equal the renderer's.
  const int stride = cairo_image_surface_get_stride(img);
  int differing = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      // The mask matters on this side too: Cairo loads a PNG without alpha in a format whose top
      // byte is undefined.
      const std::uint32_t want = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      // Counts pixels, not the size of the error: a channel off by 24 passes, one off by 25 counts
      // as much as one off by 255.
      if (channelDistance(want & 0xFFFFFF, pixel(r, x, y)) > kPixelTolerance) ++differing;
    }
  if (differing > kDifferingShare * r.width() * r.height())
    return fail(std::to_string(differing) + " pixels differ from " + ref.string());
  cairo_surface_destroy(img);
  return ::testing::AssertionSuccess();
}

TEST_P(ReferenceImage, MatchesAndShowsTheExpectedColours) {
  const Scene& scene = GetParam();
  scene.build(stage());
  Renderer r(scene.width, scene.height);
  draw(r);
  EXPECT_TRUE(matchesReference(r, scene.name));
  for (const Probe& p : scene.probes) {
    // Above the largest possible distance, 255, so the first pixel of the box is taken. The loop
    // keeps the nearest colour, and the probe passes if one pixel of its box is close enough.
    int best = 256;
    std::uint32_t seen = 0;
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x)
        if (int d = channelDistance(pixel(r, x, y), p.color); d < best) best = d, seen = pixel(r, x, y);
    EXPECT_LE(best, p.tolerance) << "at (" << p.x << "," << p.y << ") want " << std::hex
                                 << p.color << ", nearest " << seen;
  }
  // Later frames draw unchanged pictures from cached images: they must look the same.
  const auto first = picture(r);
  // Nothing in the scene changes between these frames, so any difference comes from what the
  // renderer keeps and not from the scene.
  draw(r);
  draw(r);
  const auto later = picture(r);
  // The worst channel over the whole picture. Two steps of 255 are let through for rounding.
  int worst = 0;
  for (std::size_t i = 0; i < first.size(); ++i)
    worst = std::max(worst, channelDistance(first[i], later[i]));
  EXPECT_LE(worst, 2);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique,
// which limits what a scene may be called.
INSTANTIATE_TEST_SUITE_P(Scenes, ReferenceImage, ::testing::ValuesIn(scenes()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drawing rules ------------------------------------------------------------------------------

TEST_F(RenderTest, LowQualityDrawsWithoutAntialiasing) {
  // A circle, because its edge crosses pixels at all angles: with antialiasing some of them must
  // come out between red and white.
  auto ball = make<Shape>();
  ball->graphics().beginFill(kRed);
  ball->graphics().drawCircle(30, 30, 20);
  stage().addChild(ball);
  Renderer r(60, 60);
  // Counts the pixels that are neither pure red nor pure white. On this stage such a colour can
  // come only from a blended edge.
  const auto blended = [&](RenderQuality q) {
    draw(r, q);
    int n = 0;
    for (std::uint32_t p : picture(r)) n += p != kWhite && p != kRed;
    return n;
  };
  // The order matters: the second call draws an unchanged stage with the same renderer, so it
  // passes only if a new quality alone makes the picture be drawn again.
  EXPECT_EQ(blended(RenderQuality::Low), 0);
  EXPECT_GT(blended(RenderQuality::High), 0);
}

// Objects whose numbers cannot be drawn draw nothing, and everything else still draws.
TEST_F(RenderTest, BrokenNumbersDrawNothingAndSpoilNothing) {
  // Each entry spoils one number of the object handed to it. Those that draw cast it to Container,
  // which holds because the loop below makes it as one; a case run on another type would break
  // that cast.
  const std::vector<std::pair<const char*, std::function<void(DisplayObject&)>>> cases = {
      {"scale 0", [](DisplayObject& o) { o.scaleX = 0; }},
      {"NaN position", [](DisplayObject& o) { o.x = NAN; }},
      {"infinite rotation", [](DisplayObject& o) { o.rotation = INFINITY; }},
      {"NaN alpha", [](DisplayObject& o) { o.alpha = NAN; }},
      {"NaN colour transform", [](DisplayObject& o) { o.colorTransform.redMul = NAN; }},
      {"NaN filter", [](DisplayObject& o) { o.filters.push_back(GlowFilter{0xFF, NAN, NAN, NAN, NAN}); }},
      {"NaN in a path",
       [](DisplayObject& o) {
         // Good and broken points are mixed, so the bad ones come in the middle of a path that has
         // already begun and goes on afterwards.
         Graphics& g = static_cast<Container&>(o).graphics();
         g.beginFill(kBlack);
         g.moveTo(0, 0);
         g.lineTo(NAN, 10);
         g.curveTo(5, INFINITY, 10, 10);
         g.lineTo(0, 10);
       }},
      {"NaN gradient",
       [](DisplayObject& o) {
         Fill f;
         f.kind = Fill::Kind::Radial;
         f.x0 = NAN, f.r = INFINITY;
         f.stops = {{kBlack, NAN, NAN}};
         static_cast<Container&>(o).graphics().beginGradientFill(f);
         static_cast<Container&>(o).graphics().drawRect(0, 0, 10, 10);
       }},
      {"NaN line width",
       [](DisplayObject& o) {
         static_cast<Container&>(o).graphics().lineStyle(NAN, kBlack);
         static_cast<Container&>(o).graphics().drawRect(0, 0, 10, 10);
       }},
  };
  for (const auto& [what, breakIt] : cases) {
    SCOPED_TRACE(what);
    stage().removeAllChildren();
    // The black child fills the image, below the red square. Some cases spoil only the container's
    // own drawing and leave the child visible, so no test is made for white.
    auto broken = make<Container>();
    broken->addChild(rect(0, 0, 40, 40, kBlack));
    breakIt(*broken);
    stage().addChild(broken);
    stage().addChild(rect(20, 20, 10, 10, kRed));
    Renderer r(40, 40);
    draw(r);
    // The red square comes after the broken object. It must be drawn in its place, at 20..30, and
    // nowhere else: a transform or an error left over from the object before would move it or lose
    // it.
    EXPECT_EQ(pixel(r, 25, 25), kRed);
    EXPECT_NE(pixel(r, 5, 5), kRed);
  }
}

TEST_F(RenderTest, BitmapChangesShowInTheNextFrame) {
  // Scaled by 10, bitmap pixel (0, 0) covers stage 0..10 and (1, 1) covers 10..20, so (5, 5) and
  // (15, 15) each watch one of them.
  auto data = std::make_shared<BitmapData>(2, 2, 0xFFFF0000);
  auto bitmap = make<Bitmap>(data);
  bitmap->scaleX = bitmap->scaleY = 10;
  stage().addChild(bitmap);
  Renderer r(20, 20);
  draw(r);
  EXPECT_EQ(pixel(r, 5, 5), kRed);
  // Changes the shared data in place. Nothing on the Bitmap object itself changes, so the renderer
  // has to notice the change in the data.
  data->setPixel(0, 0, 0xFF00FF00);
  draw(r);
  EXPECT_EQ(pixel(r, 5, 5), kGreen);
  EXPECT_EQ(pixel(r, 15, 15), kRed);
  // The position, the size and the count of changes are as a first bitmap's would be; what tells
  // it apart is that it is another object.
  bitmap->data = std::make_shared<BitmapData>(2, 2, 0xFF0000FF);  // a new bitmap, version 0 too
  draw(r);
  EXPECT_EQ(pixel(r, 5, 5), kBlue);
}

// An unchanged picture is drawn from an image of itself; every change must show at once.
TEST_F(RenderTest, VectorPicturesFollowEveryChange) {
  // Draws several frames after some changes and a single one after others, so both the first frame
  // after a change and the later ones, which may come from a kept image, are looked at.
  auto s = rect(0, 0, 10, 10, kRed);
  stage().addChild(s);
  Renderer r(60, 20);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) draw(r);
  };
  frames(3);
  EXPECT_EQ(pixel(r, 5, 5), kRed);
  // Clearing and drawing the same rectangle in green leaves the outline as it was; only the colour
  // tells the new picture from the kept one.
  s->graphics().clear();
  s->graphics().beginFill(kGreen);
  s->graphics().drawRect(0, 0, 10, 10);
  frames(1);
  EXPECT_EQ(pixel(r, 5, 5), kGreen);
  frames(2);
  EXPECT_EQ(pixel(r, 5, 5), kGreen);
  s->x = 20;  // whole pixels: the same image, elsewhere
  frames(1);
  EXPECT_EQ(pixel(r, 5, 5), kWhite);
  EXPECT_EQ(pixel(r, 25, 5), kGreen);
  s->x = 40.5;  // half a pixel: the edges blend
  frames(3);
  // The square now covers 40.5..50.5: column 39 is untouched, column 40 half covered and so
  // neither white nor green, and column 45 fully green.
  EXPECT_EQ(pixel(r, 45, 5), kGreen);
  EXPECT_EQ(pixel(r, 39, 5), kWhite);
  EXPECT_NE(pixel(r, 40, 5), kWhite);
  EXPECT_NE(pixel(r, 40, 5), kGreen);
  s->alpha = 0.5;
  frames(1);
  // Green at half over white: 255 in green, about 128 in red and blue.
  EXPECT_LE(channelDistance(pixel(r, 45, 5), 0x80FF80), 2);
  frames(2);
  EXPECT_LE(channelDistance(pixel(r, 45, 5), 0x80FF80), 2);
  stage().removeChild(*s);
  frames(1);
  EXPECT_EQ(pixel(r, 45, 5), kWhite);
}

// What a renderer keeps from earlier frames (pictures, finished groups, the pixels it does not
// draw again) never shows: after each change it draws exactly what a fresh renderer draws.
class RenderKeepsNothingStale : public RenderTest {
 protected:
  // Handles to the objects that the changes work on. The stage holds them too; after a change has
  // taken one out of the tree, the handle still keeps it alive.
  struct Scene {
    std::shared_ptr<Clip> shadowed;    // a drop shadow over a shape and a text
    std::shared_ptr<Shape> inside;     // in `shadowed`
    std::shared_ptr<TextField> label;  // in `shadowed`
    std::shared_ptr<Shape> glowing;    // a glow and a colour transform
    std::shared_ptr<Shape> overGlow;   // drawn over part of it
    std::shared_ptr<Container> masked;  // with a glow too
    std::shared_ptr<Shape> maskShape;
    std::shared_ptr<Shape> plain;
    std::shared_ptr<TextField> boxed;  // kept as a picture of itself
    std::shared_ptr<Bitmap> cover;     // opaque, over part of `shadowed`
    std::shared_ptr<Container> room;   // an opaque picture and a sprite, seen through a window
    std::shared_ptr<Bitmap> roomPicture;
    std::shared_ptr<Shape> sprite, roomWindow;
  };
  // Lays the objects out so that they overlap in ways that matter: filters under other shapes, a
  // mask that cuts content and glow, an opaque picture over part of a shadow. The drawing order is
  // the order of the addChild calls, and some changes depend on it.
  Scene build() {
    Scene sc;
    // An opaque floor over the whole picture in a colour other than the stage's white, so a spot
    // cleared and not drawn again shows. It is child 0.
    stage().addChild(rect(0, 0, 200, 120, 0xDDEEFF));
    sc.shadowed = make<Clip>();
    sc.shadowed->x = 20, sc.shadowed->y = 15;
    sc.shadowed->filters.push_back(DropShadowFilter{});
    sc.inside = rect(0, 0, 40, 30, kRed);
    sc.shadowed->addChild(sc.inside);
    sc.label = field(0, 32, 70, 20, "shadow");
    sc.shadowed->addChild(sc.label);
    stage().addChild(sc.shadowed);
    // Covers 40..70 x 30..55, the lower right part of the red shape at 20..60 x 15..45 and some of
    // the label below it.
    sc.cover = striped(40, 30, 30, 25);
    stage().addChild(sc.cover);
    sc.glowing = rect(120, 10, 30, 30, kGreen);
    sc.glowing->filters.push_back(GlowFilter{});
    sc.glowing->colorTransform.redOff = 100;
    stage().addChild(sc.glowing);
    // Starts at (140, 25) and so covers the lower right corner of the glowing square, which ends
    // at (150, 40).
    sc.overGlow = rect(140, 25, 30, 30, kBlue);
    stage().addChild(sc.overGlow);
    sc.masked = make<Container>();
    sc.masked->filters.push_back(GlowFilter{.color = kBlack, .blurX = 8, .blurY = 8});
    sc.masked->addChild(rect(118, 80, 16, 10, kBlue));  // its glow within the mask
    sc.maskShape = rect(110, 75, 30, 20, kBlack);
    stage().addChild(sc.maskShape);
    sc.masked->mask = sc.maskShape;
    stage().addChild(sc.masked);
    sc.plain = rect(170, 90, 20, 20, kBlack);
    stage().addChild(sc.plain);
    sc.boxed = field(5, 95, 90, 20, "in its box");
    sc.boxed->background = sc.boxed->border = true;
    sc.boxed->backgroundColor = 0xFFEEAA;
    stage().addChild(sc.boxed);
    // The window is 100..140 x 45..70 and the picture 102..132 x 47..67, so inside the window the
    // picture leaves a margin where the floor still shows.
    sc.roomWindow = rect(100, 45, 40, 25, kBlack);
    stage().addChild(sc.roomWindow);
    sc.room = make<Container>();
    sc.roomPicture = striped(102, 47, 30, 20);
    sc.room->addChild(sc.roomPicture);
    // At half pixels and see-through: its edges blend, and what lies under it has to be right for
    // its colour to be right.
    sc.sprite = rect(110.5, 50.5, 8, 8, kRed, 0.5);
    sc.room->addChild(sc.sprite);
    sc.room->mask = sc.roomWindow;
    stage().addChild(sc.room);
    return sc;
  }
};

TEST_F(RenderKeepsNothingStale, AfterEachChangeAFreshRendererDrawsTheSame) {
  struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
  };
  // Each change is applied to a scene built anew, so they do not add up and their order has no
  // meaning. A new entry must alter the picture, or the check against `before` fails.
  const std::vector<Change> changes = {
      {"filtered clip moves a whole pixel", [](Scene& s) { s.shadowed->x += 1; }},
      {"filtered clip moves whole pixels past the stage's edge", [](Scene& s) { s.shadowed->x -= 25; }},
      {"filtered clip moves whole pixels after a fraction", [](Scene& s) {
         // Two moves within one frame: a kept picture that could simply be shifted for x alone
         // does not fit once y lies on a half pixel.
         s.shadowed->y += 0.5;
         s.shadowed->x += 3;
       }},
      {"filtered clip moves a fraction", [](Scene& s) { s.shadowed->y += 0.4; }},
      {"filtered clip scales", [](Scene& s) { s.shadowed->scaleX = 1.5; }},
      {"filtered clip fades", [](Scene& s) { s.shadowed->alpha = 0.5; }},
      {"a child of it fades", [](Scene& s) { s.inside->alpha = 0.3; }},
      {"a child of it moves", [](Scene& s) { s.inside->x = 10; }},
      {"a child of it is redrawn", [](Scene& s) {
         s.inside->graphics().clear();
         s.inside->graphics().beginFill(kGreen);
         s.inside->graphics().drawCircle(15, 15, 15);
       }},
      {"a child of it hides", [](Scene& s) { s.inside->visible = false; }},
      {"a child is added to it", [](Scene& s) { s.shadowed->addChild(rect(50, 0, 10, 10, kBlue)); }},
      {"its text is edited", [](Scene& s) { s.label->setText("changed"); }},
      {"its shadow changes", [](Scene& s) {
         // std::get throws if the filter is of another kind, so this relies on build() giving the
         // clip a drop shadow as its first filter.
         std::get<DropShadowFilter>(s.shadowed->filters[0]).distance = 8;
       }},
      {"its filters go", [](Scene& s) { s.shadowed->filters.clear(); }},
      {"a child of it becomes a mask elsewhere", [](Scene& s) { s.plain->mask = s.inside; }},
      {"the glow's colour transform changes", [](Scene& s) { s.glowing->colorTransform.redOff = 0; }},
      {"the glow changes", [](Scene& s) { std::get<GlowFilter>(s.glowing->filters[0]).blurX = 12; }},
      {"the mask moves", [](Scene& s) { s.maskShape->x += 7; }},
      {"the masked content moves", [](Scene& s) { s.masked->y -= 20; }},
      {"a plain shape moves", [](Scene& s) { s.plain->x -= 30; }},
      {"two shapes far apart move at once", [](Scene& s) {
         // The changed spots are at opposite corners, around (180, 100) and (40, 30), with
         // unchanged objects between them that must survive whatever is drawn again.
         s.plain->x -= 2;
         s.inside->y += 1.5;
       }},
      {"a plain shape turns", [](Scene& s) { s.plain->rotation = 30; }},
      {"a small shape moves over part of the masked glow", [](Scene& s) {
         s.plain->x = -32, s.plain->y = -8;  // to 138, 82
       }},
      {"two shapes change places in the drawing order", [](Scene& s) {
         // The two are neighbours in the order, so putting one at the other's index swaps them. No
         // position, size or colour changes; the order alone has to count as a change.
         s.glowing->parent()->setChildIndex(*s.glowing, s.glowing->parent()->childIndex(*s.overGlow));
       }},
      {"a plain shape goes under another", [](Scene& s) {
         // Index 1 is just above the floor, so the shape ends up below the glowing square and
         // everything else.
         s.plain->x = -45, s.plain->y = -75;  // to 125, 15: over the glow
         s.plain->parent()->setChildIndex(*s.plain, 1);
       }},
      {"the glowing shape comes to the top", [](Scene& s) {
         // First the black shape is brought over the glow, where it would be on top, being later
         // in the order; raising the glowing square then has to cover it.
         s.plain->x = -45, s.plain->y = -75;
         s.glowing->parent()->raiseChild(*s.glowing);
       }},
      {"the whole filtered clip leaves", [](Scene& s) { s.shadowed->parent()->removeChild(*s.shadowed); }},
      {"a boxed text is edited", [](Scene& s) { s.boxed->setText("in a box"); }},
      {"a boxed text moves a whole pixel", [](Scene& s) { s.boxed->y -= 1; }},
      {"a boxed text moves a fraction", [](Scene& s) { s.boxed->x += 0.5; }},
      {"a boxed text's background changes", [](Scene& s) { s.boxed->backgroundColor = 0xAAEEFF; }},
      {"a boxed text loses its border", [](Scene& s) { s.boxed->border = false; }},
      {"a boxed text's box grows", [](Scene& s) { s.boxed->boxHeight = 24; }},
      {"a boxed text's colour changes", [](Scene& s) { s.boxed->format.color = kBlue; }},
      {"a boxed text loses its box", [](Scene& s) { s.boxed->background = false; }},
      {"an opaque picture moves a whole pixel", [](Scene& s) { s.cover->x += 1; }},
      {"an opaque picture moves a fraction", [](Scene& s) { s.cover->y += 0.5; }},
      {"an opaque picture gets a see-through pixel",
       [](Scene& s) { s.cover->data->setPixel(3, 3, 0x80FF0000); }},
      {"an opaque picture fades", [](Scene& s) { s.cover->alpha = 0.5; }},
      {"an opaque picture leaves", [](Scene& s) { s.cover->parent()->removeChild(*s.cover); }},
      {"a sprite moves over the picture in a window", [](Scene& s) { s.sprite->x += 3; }},
      {"a sprite moves out of the picture within its window", [](Scene& s) { s.sprite->x = -10; }},
      {"a window moves", [](Scene& s) { s.roomWindow->x += 5; }},
      {"a window's picture gets a see-through pixel",
       [](Scene& s) { s.roomPicture->data->setPixel(10, 10, 0x40FFFFFF); }},
      {"a window becomes round", [](Scene& s) {
         // The window stays in almost the same place but is no longer a rectangle, so whatever was
         // worked out for a rectangular window must be given up.
         s.roomWindow->graphics().clear();
         s.roomWindow->graphics().beginFill(kBlack);
         s.roomWindow->graphics().drawCircle(120, 57, 14);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Together with a new renderer this makes each change start from the same state; nothing kept
    // for the change before can help or harm.
    stage().removeAllChildren();
    Scene scene = build();
    Renderer kept(200, 120);
    for (int i = 0; i < 3; ++i) draw(kept);  // long enough for everything to be kept
    // The picture before the change. Without it, a change that alters nothing visible would pass
    // the comparisons below and prove nothing.
    const auto before = picture(kept);
    change.apply(scene);
    draw(kept);
    // Has kept nothing, so it draws the changed tree from the start and serves as the measure. The
    // comparison is exact, with no tolerance.
    Renderer fresh(200, 120);
    draw(fresh);
    EXPECT_NE(picture(fresh), before) << "the change shows";
    EXPECT_EQ(picture(kept), picture(fresh));
    draw(kept);  // and on the frame after it
    EXPECT_EQ(picture(kept), picture(fresh));
  }
}

// A faded group that holds a shadowed shape, drawn again in part long after its shadow was
// last kept: the shadow is blurred from the whole shape, as a fresh renderer blurs it, and not
// from the part being drawn.
TEST_F(RenderKeepsNothingStale, AGroupDrawnInPartBlursWhatItHoldsWhole) {
  // Two children under one alpha, so they have to be put together as a group before fading. The
  // shadow belongs to a child inside it, which is what makes drawing the group in part delicate.
  auto faded = make<Container>();
  faded->alpha = 0.9;
  auto raised = rect(20, 20, 40, 30, kBlue);
  raised->filters.push_back(DropShadowFilter{.distance = 3, .blurX = 6, .blurY = 6});
  faded->addChild(raised);
  faded->addChild(rect(25, 25, 10, 10, kRed));
  stage().addChild(faded);
  // See-through, so whatever lies under it must be drawn again when it arrives.
  auto mover = rect(0, 0, 10, 10, kGreen, 0.5);
  mover->x = 150;
  stage().addChild(mover);
  Renderer kept(200, 120);
  draw(kept);
  // Long enough elsewhere for the shadow's kept picture to be let go.
  for (int i = 0; i < 200; ++i) {
    // Moves up and down by one pixel at x 150..160, far from the group. The changes stay over
    // there, and the group has no need to be drawn.
    mover->y = i % 2;
    draw(kept);
  }
  // Now covers 50..60 x 45..55, across the lower edge of the blue shape, which ends at (60, 50). A
  // blur made from that part alone would lack the rest of the shape and come out different.
  mover->x = 50, mover->y = 45;  // over the shadow's right part only
  draw(kept);
  Renderer fresh(200, 120);
  draw(fresh);
  EXPECT_EQ(picture(kept), picture(fresh));
}

// A backdrop larger than the pictures kept as they are, on an opaque rectangle that holds all the
// rest of it on the stage, is kept as its picture too and shows as it draws, frame after frame.
TEST_F(RenderKeepsNothingStale, ALargeBackdropOnAnOpaqueBaseShowsAsItDraws) {
  // The gradient rectangle is opaque and fills 0..400 x 0..300, the whole image, so the stars and
  // the white stage are told apart from it by colour.
  auto backdrop = make<Shape>();
  auto& g = backdrop->graphics();
  Fill f;
  f.kind = Fill::Kind::Linear;
  f.y1 = 300;
  f.stops = {{0x203060, 1, 0}, {0xE0A070, 1, 1}};
  g.beginGradientFill(f);
  g.drawRect(0, 0, 400, 300);
  g.endFill();
  for (int i = 0; i < 12; ++i) {  // see-through stars, one reaching off the stage
    // Alpha rises from 0.3 to 0.85 over the twelve stars. The first is centred at x = 0 with
    // radius 1.5, so it reaches to -1.5.
    g.beginFill(kWhite, 0.3 + 0.05 * i);
    g.drawCircle(i * 33.3, 20 + i * 21.7, 1.5 + i % 3);
    g.endFill();
  }
  stage().addChild(backdrop);
  auto mover = rect(0, 0, 20, 20, kRed, 0.5);
  stage().addChild(mover);
  Renderer kept(400, 300);
  for (int i = 0; i < 4; ++i) {
    // Steps to x = 10.5, 47.5, 84.5 and 121.5. The half pixels and the half alpha make each frame
    // blend with a new stretch of the backdrop and uncover the one before.
    mover->x = 10.5 + 37 * i, mover->y = 30 + 11 * i;
    draw(kept);
    Renderer fresh(400, 300);
    draw(fresh);
    EXPECT_EQ(picture(kept), picture(fresh)) << "frame " << i;
  }
}

// Goes away from the first picture and back by two routes, plain text and HTML. Equality on return
// shows that the picture depends on the text and format as they are now; inequality in between
// shows that it is not simply left standing.
TEST_F(RenderTest, TextPictureFollowsTextAndFormatChanges) {
  auto t = field(0, 0, 100, 24, "first");
  stage().addChild(t);
  Renderer r(100, 24);
  draw(r);
  const auto first = picture(r);
  t->setText("second");
  draw(r);
  EXPECT_NE(picture(r), first);
  t->setText("first");
  draw(r);
  EXPECT_EQ(picture(r), first);
  // Set straight on the format, with no call that could announce it, so the renderer has to find
  // the difference itself.
  t->format.bold = true;
  draw(r);
  EXPECT_NE(picture(r), first);
  t->format.bold = false;
  // HTML without tags has to come out like the same plain text.
  t->setHtmlText("first");
  draw(r);
  EXPECT_EQ(picture(r), first);
}

TEST_F(RenderTest, PasswordIsDrawnAsBullets) {
  // The reference is drawn by the same renderer: three letters as a password against three bullet
  // characters as ordinary text. The field has no focus, so no caret takes part in the comparison.
  auto secret = field(0, 0, 100, 24, "abc");
  secret->type = TextField::Type::Input;
  secret->password = true;
  stage().addChild(secret);
  Renderer r(100, 24);
  draw(r);
  const auto hidden = picture(r);
  secret->password = false;
  secret->setText("\u2022\u2022\u2022");
  draw(r);
  EXPECT_EQ(picture(r), hidden);
}

// Focus adds the caret, a thin upright line at the caret's position; a long single line scrolls
// so that the caret stays inside the box.
TEST_F(RenderTest, CaretShowsOnlyInTheFocusedField) {
  struct Case {
    const char* text;
    std::size_t caret;
    bool scrolls;
  };
  // The order matters: "abc" with the caret at 0 comes before "abc" with the caret at 3, and the
  // second must stand further right than the first.
  const Case cases[] = {{"abc", 0, false}, {"abc", 3, false}, {"", 0, false},
                        {"a rather long line of text that cannot fit", 43, true}};
  int previousColumn = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" caret ") + std::to_string(c.caret));
    const auto [minX, maxX, minY, maxY] = whatFocusChanges(c.text, c.caret, false, 24);
    ASSERT_GE(maxX, 0) << "no caret";
    // When the line scrolls, the letters move as well as the caret, so the changed area is wide
    // and the checks for a thin line do not apply.
    if (c.scrolls) {
      EXPECT_GT(maxX - minX, 20) << "the text should have moved";
      EXPECT_LT(maxX, 100);
      continue;
    }
    // Inclusive ends: at most two columns wide, as a thin line between pixels may touch both, and
    // at least eleven rows high.
    EXPECT_LE(maxX - minX, 1);
    EXPECT_GE(maxY - minY, 10);
    if (std::string(c.text) == "abc") {
      EXPECT_GT(minX, previousColumn);
      previousColumn = minX;
    }
  }
}

// The breaks a wrapped field adds to an overlong run are not characters: the caret after the
// A focused field shows its selection behind the selected characters only, and nothing of it
// once it loses the focus.
TEST_F(RenderTest, SelectionShowsBehindItsCharactersWhileFocused) {
  auto input = field(0, 0, 100, 24, "abcdefgh");
  input->type = TextField::Type::Input;
  stage().addChild(input);
  Renderer r(100, 24);
  // Sets the selection, then draws without and with the focus and returns the first and last
  // column that differ. The renderer and the field are shared by the calls, so each one also
  // starts from what the last one left.
  const auto columnsChanged = [&](std::size_t from, std::size_t to) {
    input->setSelection(from, to);
    stage().setFocus(nullptr);
    draw(r);
    const auto unfocused = picture(r);
    stage().setFocus(input.get());
    draw(r);
    const auto focused = picture(r);
    // Start values outside the image; with no difference they come back as {100, -1}.
    int minX = 100, maxX = -1;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 100; ++x)
        if (focused[y * 100 + x] != unfocused[y * 100 + x]) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    return std::pair{minX, maxX};
  };
  // An empty selection shows nothing but the caret, so at most two columns change.
  const auto [caretFrom, caretTo] = columnsChanged(3, 3);
  EXPECT_LE(caretTo - caretFrom, 1);
  // Characters 2 to 5, the end not included: "cde".
  const auto [from, to] = columnsChanged(2, 5);
  EXPECT_GT(from, 8);  // "ab" stays as it was
  EXPECT_GT(to - from, 15);
  EXPECT_LT(to, 50);   // so do "fgh"
  // Made from right to left, the same stretch (give or take the caret at its other end).
  const auto [backFrom, backTo] = columnsChanged(5, 2);
  EXPECT_NEAR(backFrom, from, 2);
  EXPECT_NEAR(backTo, to, 2);
}

// third letter stands where it stands in a short word.
TEST_F(RenderTest, CaretInAnOverlongWrappedRunCountsOnlyItsCharacters) {
  // The text starts at the left edge and does not scroll here, so the first changed column is the
  // caret's.
  const auto caretColumn = [&](const std::string& text) {
    return whatFocusChanges(text, 3, true, 60).minX;
  };
  const int inAWord = caretColumn("WWWWW");
  ASSERT_GE(inAWord, 0);
  EXPECT_EQ(caretColumn(std::string(400, 'W')), inAWord);
}

// What lies below the pictures of the tables that follow: a gradient, and shapes over one
// another at fractions of a pixel.
void busyGround(Stage& stage) {
  // The gradient goes from opaque red to half-transparent blue and the shapes blend over it, so
  // neighbouring pixels differ and a spot that was not drawn, or drawn twice, is noticed.
  auto ground = make<Shape>();
  Fill f;
  f.kind = Fill::Kind::Linear;
  f.x1 = 80;
  f.stops = {{0xFF0000, 1, 0}, {0x0000FF, 0.5, 1}};
  ground->graphics().beginGradientFill(f);
  ground->graphics().drawRect(0, 0, 80, 60);
  stage.addChild(ground);
  stage.addChild(rect(10.5, 15.25, 50, 30, kGreen, 0.6));
  stage.addChild(rect(30.3, 5.5, 30, 45, kBlack, 0.3));
}

// An opaque picture hides what is drawn before it where it covers it, and the renderer leaves
// that out; whatever lets something below through hides nothing.
TEST_F(RenderTest, WhatAnOpaquePictureHidesIsLeftOutAndNothingElse) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<DisplayObject>()> top;  // drawn over the busy ground
    bool hides;  // all of [20, 60) x [20, 50)
  };
  // Puts the mask and the object into one container, so that a single object can be returned. The
  // mask is taken back from the container's children because std::move has emptied the parameter
  // by then; using `mask` there would leave the object without one.
  const auto masked = [](std::shared_ptr<DisplayObject> o, std::shared_ptr<DisplayObject> mask) {
    auto c = make<Container>();
    c->addChild(std::move(mask));
    c->addChild(o);
    o->mask = c->children().front();
    return c;
  };
  // Spans 20..60 across, like the box, but leaves the box's corners uncovered, so the ground has
  // to show there.
  const auto round = [] {
    auto s = make<Shape>();
    s->graphics().beginFill(kBlack);
    s->graphics().drawCircle(40, 35, 20);
    return s;
  };
  const std::vector<Case> cases = {
      {"an opaque picture on whole pixels", [] { return striped(20, 20, 40, 30); }, true},
      {"an opaque rectangle on whole pixels", [] { return rect(20, 20, 40, 30, kBlue); }, true},
      {"a larger picture seen through a rectangle on whole pixels",
       [&] { return masked(striped(10, 10, 60, 45), rect(20, 20, 40, 30, kBlack)); }, true},
      {"a picture under a sprite, together seen through a rectangle",
       [&] {
         // The sprite is see-through and off whole pixels, but it lies wholly over the opaque
         // picture, so together they still hide the ground.
         auto room = make<Container>();
         room->addChild(striped(10, 10, 60, 45));
         room->addChild(rect(30.5, 25.5, 10, 10, kRed, 0.5));
         return masked(room, rect(20, 20, 40, 30, kBlack));
       },
       true},
      {"a picture with one see-through pixel",
       [] { return striped(20, 20, 40, 30, [](BitmapData& d) { d.setPixel(5, 5, 0x80FF0000); }); },
       false},
      {"an opaque picture half a pixel off", [] { return striped(20.5, 20, 40, 30); }, false},
      {"an opaque picture scaled and smoothed",
       [] {
         // 20 x 15 at scale 2 fills the same 40 x 30 box, so it is the smoothing, not the size,
         // that lets the ground through.
         auto b = striped(20, 20, 20, 15);
         b->scaleX = b->scaleY = 2;
         b->smoothing = true;
         return b;
       },
       false},
      {"an opaque picture turned",
       [] {
         // Turns about its own corner at (20, 20), so its edges leave those of the box and uncover
         // part of it.
         auto b = striped(20, 20, 40, 30);
         b->rotation = 3;
         return b;
       },
       false},
      {"an opaque picture at half its alpha",
       [] {
         auto b = striped(20, 20, 40, 30);
         b->alpha = 0.5;
         return b;
       },
       false},
      {"an opaque picture whose colour transform takes alpha",
       [] {
         // The bitmap's own pixels stay opaque; the alpha is lost only on the way to the stage.
         auto b = striped(20, 20, 40, 30);
         b->colorTransform.alphaMul = 0.5;
         return b;
       },
       false},
      {"an opaque picture seen through a round mask", [&] { return masked(striped(20, 20, 40, 30), round()); },
       false},
      {"an opaque picture seen through a rectangle off whole pixels",
       [&] { return masked(striped(10, 10, 60, 45), rect(20.5, 20, 40, 30, kBlack)); }, false},
      {"an opaque rectangle off whole pixels", [] { return rect(20, 20.5, 40, 30, kBlue); }, false},
      {"a rectangle filled with a see-through gradient",
       [] {
         // Opaque at the left edge and half-transparent at the right one: a first stop at full
         // alpha does not make the rectangle opaque.
         auto s = make<Shape>();
         Fill f;
         f.kind = Fill::Kind::Linear;
         f.x0 = 20;
         f.x1 = 60;
         f.stops = {{kBlue, 1, 0}, {kRed, 0.5, 1}};
         s->graphics().beginGradientFill(f);
         s->graphics().drawRect(20, 20, 40, 30);
         return s;
       },
       false},
      {"a see-through rectangle", [] { return rect(20, 20, 40, 30, kBlue, 0.99); }, false},
      {"an opaque picture in a container at half alpha",
       [] {
         auto c = make<Container>();
         // The picture itself is opaque and on whole pixels; it is the container's alpha that lets
         // the ground through. The small red child lies outside the box and is not compared.
         c->addChild(striped(20, 20, 40, 30));
         c->addChild(rect(0, 0, 1, 1, kRed));  // two children: a group of its own
         c->alpha = 0.5;
         return c;
       },
       false},
  };
  // Turns an index of picture() back into a place in the image, 80 wide: 1620 is x = 20, y = 20,
  // the box's first pixel.
  const auto inBox = [](int i) {
    const int x = i % 80, y = i / 80;
    return x >= 20 && x < 60 && y >= 20 && y < 50;
  };
  // Draws the object alone, the ground alone and the object over the ground, each with a new
  // renderer. A hiding object must give the first picture inside the box and the second one
  // outside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().removeAllChildren();
    stage().addChild(c.top());
    Renderer alone(80, 60);
    draw(alone);
    stage().removeAllChildren();
    busyGround(stage());
    Renderer ground(80, 60);
    draw(ground);
    // c.top() makes a second, equal object, so nothing passes over from the one drawn alone.
    stage().addChild(c.top());
    Renderer both(80, 60);
    draw(both);
    const auto a = picture(alone), g = picture(ground), b = picture(both);
    int shown = 0, wrong = 0;  // pixels of the box where the ground shows; elsewhere, amiss
    for (std::size_t i = 0; i < b.size(); ++i) {
      // Inside the box a difference from the object alone means that some ground came through.
      if (inBox(int(i))) shown += b[i] != a[i];
      else wrong += b[i] != g[i];
    }
    // `wrong` is looked at only here: objects that hide nothing may reach out of the box, as the
    // turned picture does, and change pixels there rightly.
    if (c.hides) {
      EXPECT_EQ(shown, 0);
      EXPECT_EQ(wrong, 0) << "around it the ground is drawn as ever";
    } else {
      EXPECT_GT(shown, 0) << "the ground shows through somewhere";
    }
  }
}

// A mask that is a rectangle on whole pixels lets through just what a mask of another make lets
// through there: the renderer takes it as a clip, and a container under it that holds an opaque
// picture under all the rest is drawn straight through it, each of its children on its own.
TEST_F(RenderTest, ARectangleMaskOnWholePixelsDrawsAsAnyOtherMaskDraws) {
  // Overlapping, off whole pixels and reaching past the window at 20..60 x 20..50, so both the
  // blending and the cut at the window's edge are seen.
  const auto seeThrough = [](Container& c) {
    c.addChild(rect(15.5, 12.25, 30, 20, kRed, 0.6));
    c.addChild(rect(25.3, 20.5, 30, 25, kBlue, 0.5));
  };
  struct Case {
    const char* name;
    std::function<void(Container&)> fill;
  };
  const std::vector<Case> cases = {
      {"see-through shapes over one another", seeThrough},
      {"an opaque picture under see-through shapes",
       [&](Container& c) {
         c.addChild(striped(10, 10, 60, 45));
         seeThrough(c);
       }},
      {"an opaque picture under see-through shapes that reach out of it",
       [&](Container& c) {
         // Covers 40..55 x 30..42, only part of the window, so the shapes lie partly on the
         // picture and partly on the ground.
         c.addChild(striped(40, 30, 15, 12));
         seeThrough(c);
       }},
      {"at half alpha",
       [&](Container& c) {
         c.addChild(striped(10, 10, 60, 45));
         seeThrough(c);
         c.alpha = 0.5;
       }},
      {"with a glow",
       [&](Container& c) {
         seeThrough(c);
         c.filters.push_back(GlowFilter{});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> pictures[2];
    // Run 0 uses the rectangle itself as the mask, run 1 the same rectangle in a container. Both
    // let the same pixels through, so the two pictures must be equal.
    for (int wrapped = 0; wrapped < 2; ++wrapped) {
      stage().removeAllChildren();
      busyGround(stage());
      auto window = rect(20, 20, 40, 30, kBlack);
      std::shared_ptr<DisplayObject> mask = window;
      if (wrapped) {  // the same rectangle inside a container: a mask of another make
        auto holder = make<Container>();
        holder->addChild(window);
        mask = holder;
      }
      // The mask is on the stage in both runs, so the trees differ only in the container around
      // the rectangle.
      stage().addChild(mask);
      auto content = make<Container>();
      c.fill(*content);
      content->mask = mask;
      stage().addChild(content);
      Renderer r(80, 60);
      draw(r);
      // Saved before the move below, so the comparison of the two masks is between first frames.
      pictures[wrapped] = picture(r);
      // And after a child moves, what it draws again is what a fresh renderer draws.
      content->children().back()->x += 1;
      draw(r);
      Renderer fresh(80, 60);
      draw(fresh);
      EXPECT_EQ(picture(r), picture(fresh));
    }
    // Exact equality: clipping to the rectangle and masking with it must not differ even by
    // rounding.
    EXPECT_EQ(pictures[0], pictures[1]);
  }
}

TEST_F(RenderTest, MaskObjectIsNotDrawnEvenWhenItsOwnerIsHidden) {
  // The red window lies above the content in the drawing order, so it would be seen at (5, 5) if
  // it were drawn. It must stay unseen while its owner is hidden, and cut the owner at x = 10 once
  // that is shown.
  auto content = rect(0, 0, 20, 20, kBlue);
  auto window = rect(0, 0, 10, 20, kRed);
  content->mask = window;
  content->visible = false;
  stage().addChild(content);
  stage().addChild(window);
  Renderer r(20, 20);
  draw(r);
  EXPECT_EQ(pixel(r, 5, 5), kWhite);
  content->visible = true;
  draw(r);
  EXPECT_EQ(pixel(r, 5, 5), kBlue);
  EXPECT_EQ(pixel(r, 15, 5), kWhite);
}

TEST_F(RenderTest, SnapshotSavesTheWholeStage) {
  // Lies in the lower right corner, so the last pixel of the saved image is red only if the whole
  // stage was drawn and written.
  stage().addChild(rect(970, 550, 10, 10, kRed));
  const fs::path file = dir_ / "stage.png";
  ASSERT_TRUE(snapshotPng(host_->runtime(), file));
  cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(img), Stage::kWidth);
  EXPECT_EQ(cairo_image_surface_get_height(img), Stage::kHeight);
  cairo_surface_flush(img);
  // Start of the last row; the stride is in bytes, so it is added before the cast.
  const auto* last = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(img) + (Stage::kHeight - 1) * cairo_image_surface_get_stride(img));
  EXPECT_EQ(last[Stage::kWidth - 1] & 0xFFFFFF, kRed);
  cairo_surface_destroy(img);
  // The folders do not exist: the function has to report that it could not write, and not make
  // them.
  EXPECT_FALSE(snapshotPng(host_->runtime(), dir_ / "missing" / "folder" / "stage.png"));
}

}  // namespace
}  // namespace rt
