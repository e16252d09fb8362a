#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/display.hpp"
#include "runtime/html.hpp"
#include "runtime/render/cairo_util.hpp"

namespace rt::render {

// The installed family that stands for a face name: every face is drawn in DejaVu, so that
// pictures do not depend on the fonts of the machine.
const char* fontFamilyFor(std::string_view face);

// Text as pango takes it: each character as TextField counts characters becomes one valid code
// point (malformed bytes and NUL become U+FFFD), so character indexes still match.
std::string validUtf8(std::string_view text);

struct AttrListDeleter {
  void operator()(PangoAttrList* l) const { pango_attr_list_unref(l); }
};
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListDeleter>;

// Pango attributes for the styled runs of parsed HTML over a field whose default look is
// `base`: only what differs from the default is set (weight, slant, underline, colour, size in
// px, family), on the runs' byte ranges.
AttrListPtr htmlAttributes(const StyledText& text, const TextFormat& base);

// Longest run of characters without white space that a word-wrapped field hands to pango as
// it is: pango's search for a break inside a run takes time in the square of its length.
inline constexpr std::size_t kLongestUnbrokenRun = 200;

// What a field's layout shows: its text and attributes (HTML parsed, password as bullets). In a
// word-wrapped field, a run longer than kLongestUnbrokenRun gets a zero-width space between its
// characters (never before a combining mark, nor beside a joiner): it wraps at any of them, as
// such a run wraps anyway, in time that grows with its length only.
struct FieldText {
  std::string text;
  AttrListPtr attributes;
  std::vector<std::size_t> addedBreaks;  // byte offsets of those spaces in `text`, in order
};
FieldText fieldText(const TextField& field);

// Lays out and draws text fields with one private font map; keeps a layout per field until
// its text, format or box change. A field with its background, standing on whole pixels, is
// also kept as an image of itself once it looks the same two frames running (see paint):
// placing and compositing its glyphs is most of a still field's cost.
class TextPainter {
 public:
  enum class Pictures { Kept, DrawnEachTime };
  explicit TextPainter(Pictures pictures = Pictures::Kept);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  void paint(cairo_t* cr, const TextField& field, const Matrix& m, std::uint64_t frame);
  // Lays the field out as paint would, without drawing. Either way a layout made anew whose
  // text does not fit the box is reported (`text-overflow`), once per text, format and box.
  void layOut(const TextField& field, std::uint64_t frame) { layoutFor(field, frame); }
  // The character index nearest a point in the field's own space, as the field is drawn.
  std::size_t caretIndexAt(const TextField& field, Point local, std::uint64_t frame);
  void sweep(std::uint64_t frame, std::uint64_t keepFrames);
  std::size_t keptPictures() const;

 private:
  struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
  };
  struct Entry {
    std::weak_ptr<const DisplayObject> field;
    // What the layout was made from.
    bool html = false, password = false;
    std::string source;  // text or HTML as given; unused for passwords
    std::size_t length = 0;
    TextFormat format;
    bool wordWrap = false;
    double boxWidth = 0;
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    std::vector<std::size_t> addedBreaks;  // see FieldText
    int logicalWidth = 0, logicalHeight = 0;  // pango units
    bool fits = true;
    std::uint64_t lastUsed = 0;
    // The field's kept picture (see paint): what it was last drawn with besides the layout,
    // and the image.
    struct Look {
      double boxWidth = 0, boxHeight = 0;
      bool border = false, multiline = false;
      std::uint32_t backgroundColor = 0, borderColor = 0;
      TextField::Type type = TextField::Type::Dynamic;
      cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
      bool operator==(const Look&) const = default;
    };
    std::optional<Look> look;  // as last drawn with this layout
    SurfacePtr picture;
  };
  static bool madeFrom(const Entry& e, const TextField& field);
  struct Placement {
    double x, y;           // the layout's corner in the box
    PangoRectangle caret;  // in the layout (a focused input field only)
  };
  static Placement placement(const TextField& field, const Entry& e);
  static int byteOfChar(const Entry& e, std::size_t index);
  static std::size_t charOfByte(const Entry& e, int byte);
  static bool fitsBox(const TextField& field, const Entry& e, const PangoRectangle& ink);
  static double alignShift(const TextField& field, int logicalWidth);
  void build(Entry& e, const TextField& field);
  Entry& layoutFor(const TextField& field, std::uint64_t frame);
  void drawField(cairo_t* cr, const TextField& field, Entry& e, const Matrix& m, double bw,
                 double bh);
  cairo_surface_t* pictureFor(cairo_t* cr, const TextField& field, Entry& e, double bw,
                              double bh);
  void dropPicture(Entry& e);

  PangoFontMap* fontMap_;
  PangoContext* context_;
  std::unordered_map<const TextField*, Entry> entries_;
  Entry scratch_;  // for a field that no shared pointer owns, laid out anew each time
  Pictures pictures_;
  std::size_t pictureBytes_ = 0;
};

}  // namespace rt::render
