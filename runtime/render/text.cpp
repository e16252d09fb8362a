#include "runtime/render/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/clip.hpp"
#include "runtime/render/cairo_util.hpp"
#include "runtime/report.hpp"
#include "runtime/utf8.hpp"

namespace rt::render {

namespace {

constexpr double kGutter = 2;  // px between the box and its text
constexpr double kMinSize = 1, kMaxSize = 500;
constexpr std::uint32_t kSelection = 0xB5D3F5;  // behind selected text

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

double fontSize(const TextFormat& f) {
  return std::isfinite(f.size) ? std::clamp(f.size, kMinSize, kMaxSize) : 14;
}

TextStyle baseStyle(const TextFormat& f) {
  TextStyle s;
  s.bold = f.bold;
  s.italic = f.italic;
  s.underline = f.underline;
  s.color = f.color & 0xFFFFFF;
  s.size = fontSize(f);
  return s;
}

// Whether s (of the length its lead byte gives) is a well-formed, non-NUL code point.
bool wellFormed(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (s.size() == 1) return c != 0 && c < 0x80;
  std::uint32_t cp = c & (0x7F >> s.size());
  for (std::size_t i = 1; i < s.size(); ++i) {
    if ((b(i) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  static constexpr std::uint32_t kMinOf[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= kMinOf[s.size()] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool isBlank(gunichar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether a break may not stand between `before` and `after`: it would split what is drawn as
// one character.
bool holdsTogether(gunichar before, gunichar after) {
  constexpr gunichar kJoiner = 0x200D;
  return before == kJoiner || after == kJoiner || g_unichar_ismark(after);
}

// Where to add a zero-width space in `text` (byte offsets, each before a character): between
// the characters of every run longer than kLongestUnbrokenRun (see FieldText).
std::vector<std::size_t> longRunBreaks(std::string_view text) {
  std::vector<std::size_t> at, run;  // run: the current run's characters that may take one
  std::size_t runLength = 0;
  gunichar previous = ' ';
  const auto endRun = [&] {
    if (runLength > kLongestUnbrokenRun) at.insert(at.end(), run.begin(), run.end());
    run.clear();
    runLength = 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = std::min(utf8CharLength(static_cast<unsigned char>(text[i])),
                                     text.size() - i);
    const gunichar c = g_utf8_get_char_validated(text.data() + i, static_cast<gssize>(len));
    if (isBlank(c)) {
      endRun();
    } else {
      if (runLength > 0 && !holdsTogether(previous, c)) run.push_back(i);
      ++runLength;
    }
    previous = c;
    i += len;
  }
  endRun();
  return at;
}

// Adds the breaks of longRunBreaks to `text` and moves the runs' offsets past them; returns
// where the added spaces stand.
std::vector<std::size_t> breakLongRuns(std::string& text, std::vector<StyledRun>& runs) {
  const std::vector<std::size_t> at = longRunBreaks(text);
  if (at.empty()) return {};
  std::string out;
  out.reserve(text.size() + at.size() * kZeroWidthSpace.size());
  std::vector<std::size_t> added;
  added.reserve(at.size());
  std::size_t from = 0;
  for (const std::size_t i : at) {
    out.append(text, from, i - from);
    added.push_back(out.size());
    out.append(kZeroWidthSpace);
    from = i;
  }
  out.append(text, from);
  text = std::move(out);
  // An offset moves by one space for each break added before it.
  const auto moved = [&](std::size_t offset) {
    const auto before = std::lower_bound(at.begin(), at.end(), offset) - at.begin();
    return offset + static_cast<std::size_t>(before) * kZeroWidthSpace.size();
  };
  for (StyledRun& r : runs) {
    r.begin = moved(r.begin);
    r.end = moved(r.end);
  }
  return added;
}

// Where a field stands, for a report: its movie, then the names from the movie's main timeline
// down ("?" for an unnamed object).
std::string fieldPath(const TextField& field) {
  std::string path, movie;
  for (const DisplayObject* o = &field; o; o = o->parentObject()) {
    if (o->isMovieRoot()) {
      if (const auto* root = dynamic_cast<const Clip*>(o)) movie = root->library;
      break;
    }
    path = (o->name.empty() ? "?" : o->name) + (path.empty() ? "" : "." + path);
  }
  return movie.empty() ? path : movie + ": " + path;
}

void insertOver(PangoAttrList* list, PangoAttribute* a, std::size_t begin, std::size_t end) {
  a->start_index = static_cast<guint>(begin);
  a->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, a);
}

}  // namespace

const char* fontFamilyFor(std::string_view face) {
  const std::string f = lower(face);
  const auto has = [&](std::string_view part) { return f.find(part) != std::string::npos; };
  if (has("mono") || has("courier") || has("typewriter") || has("consol") || has("fixed"))
    return "DejaVu Sans Mono";
  if ((has("serif") && !has("sans")) || has("times") || has("georgia") || has("roman") ||
      has("garamond"))
    return "DejaVu Serif";
  return "DejaVu Sans";
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len =
        std::min(utf8CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view one = text.substr(i, len);
    if (len == utf8CharLength(static_cast<unsigned char>(text[i])) && wellFormed(one))
      out.append(one);
    else
      out.append("\xEF\xBF\xBD");
    i += len;
  }
  return out;
}

AttrListPtr htmlAttributes(const StyledText& text, const TextFormat& base) {
  AttrListPtr list(pango_attr_list_new());
  const TextStyle def = baseStyle(base);
  const char* defFamily = fontFamilyFor(base.font);
  for (const StyledRun& run : text.runs) {
    const TextStyle& s = run.style;
    const auto add = [&](PangoAttribute* a) { insertOver(list.get(), a, run.begin, run.end); };
    if (s.bold != def.bold) add(pango_attr_weight_new(s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
    if (s.italic != def.italic) add(pango_attr_style_new(s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
    if (s.underline != def.underline)
      add(pango_attr_underline_new(s.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE));
    if (s.color && *s.color != *def.color) {
      const auto channel = [&](int shift) {
        return static_cast<guint16>(((*s.color >> shift) & 0xFF) * 257);
      };
      add(pango_attr_foreground_new(channel(16), channel(8), channel(0)));
    }
    if (s.size && *s.size != *def.size)
      add(pango_attr_size_new_absolute(
          static_cast<int>(std::lround(std::clamp(*s.size, kMinSize, kMaxSize) * PANGO_SCALE))));
    if (s.face) {
      const char* family = fontFamilyFor(*s.face);
      if (std::string_view(family) != defFamily) add(pango_attr_family_new(family));
    }
  }
  return list;
}

FieldText fieldText(const TextField& field) {
  FieldText out;
  if (field.isHtml() && !field.password) {
    StyledText st = parseHtml(field.htmlText(), baseStyle(field.format));
    if (field.wordWrap) out.addedBreaks = breakLongRuns(st.text, st.runs);
    out.attributes = htmlAttributes(st, field.format);
    out.text = std::move(st.text);
  } else {
    out.text = validUtf8(field.displayText());
    std::vector<StyledRun> none;
    if (field.wordWrap) out.addedBreaks = breakLongRuns(out.text, none);
    out.attributes.reset(pango_attr_list_new());
  }
  if (field.format.underline) {
    // A field-wide underline lies beneath the runs' attributes, so a run can still end it.
    PangoAttrList* all = pango_attr_list_new();
    insertOver(all, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, G_MAXUINT);
    pango_attr_list_splice(all, out.attributes.get(), 0, 0);
    out.attributes.reset(all);
  }
  return out;
}

// ---- TextPainter ---------------------------------------------------------------------------

TextPainter::TextPainter(Pictures pictures) : pictures_(pictures) {
  fontMap_ = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 96);
  context_ = pango_font_map_create_context(fontMap_);
  pango_cairo_context_set_resolution(context_, 96);
  pango_context_set_language(context_, pango_language_from_string("en"));
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, o);
  cairo_font_options_destroy(o);
}

TextPainter::~TextPainter() {
  entries_.clear();
  scratch_.layout.reset();
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

bool TextPainter::madeFrom(const Entry& e, const TextField& field) {
  const bool html = field.isHtml() && !field.password;
  if (!e.layout || e.html != html || e.password != field.password) return false;
  if (e.password ? e.length != field.length()
                 : e.source != (html ? field.htmlText() : field.text()))
    return false;
  return e.format == field.format && e.wordWrap == field.wordWrap &&
         e.boxWidth == field.boxWidth;
}

void TextPainter::build(Entry& e, const TextField& field) {
  dropPicture(e);
  e.html = field.isHtml() && !field.password;
  e.password = field.password;
  e.source = e.password ? std::string() : e.html ? field.htmlText() : field.text();
  e.length = e.password ? field.length() : 0;
  e.format = field.format;
  e.wordWrap = field.wordWrap;
  e.boxWidth = field.boxWidth;

  PangoLayout* layout = pango_layout_new(context_);
  e.layout.reset(layout);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, fontFamilyFor(field.format.font));
  pango_font_description_set_absolute_size(desc, fontSize(field.format) * PANGO_SCALE);
  pango_font_description_set_weight(desc, field.format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, field.format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  FieldText ft = fieldText(field);
  e.addedBreaks = std::move(ft.addedBreaks);
  pango_layout_set_auto_dir(layout, FALSE);
  pango_layout_set_text(layout, ft.text.data(), static_cast<int>(ft.text.size()));
  pango_layout_set_attributes(layout, ft.attributes.get());
  const double avail = std::isfinite(field.boxWidth) ? field.boxWidth - 2 * kGutter : 0;
  if (field.wordWrap) {
    pango_layout_set_width(layout, static_cast<int>(std::max(1.0, avail) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout, -1);
  }
  using Align = TextFormat::Align;
  pango_layout_set_alignment(layout, field.format.align == Align::Centre  ? PANGO_ALIGN_CENTER
                                     : field.format.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                          : PANGO_ALIGN_LEFT);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  e.logicalWidth = logical.width;
  e.logicalHeight = logical.height;
  e.fits = fitsBox(field, e, ink);
  if (!e.fits)
    report(Fault::TextOverflow, fieldPath(field) + " does not fit its " +
                                    std::to_string(std::lround(field.boxWidth)) + " x " +
                                    std::to_string(std::lround(field.boxHeight)) + " box: " +
                                    field.displayText());
}

// Whether every glyph of the layout lies inside the box where paint puts it. An input field
// that does not wrap is exempt across: it scrolls its own text to keep the caret in view.
bool TextPainter::fitsBox(const TextField& field, const Entry& e, const PangoRectangle& ink) {
  if (ink.width <= 0 || ink.height <= 0) return true;
  if (!std::isfinite(field.boxWidth) || !std::isfinite(field.boxHeight)) return true;
  constexpr double kSlack = 0.5;  // px: antialiasing fringe, not a cut glyph
  const auto px = [](int units) { return units / double(PANGO_SCALE); };
  const Placement at = placement(field, e);
  const double top = at.y + px(ink.y), bottom = top + px(ink.height);
  if (top < -kSlack || bottom > field.boxHeight + kSlack) return false;
  if (field.type == TextField::Type::Input && !field.wordWrap) return true;
  const double left = at.x + px(ink.x);
  return left >= -kSlack && left + px(ink.width) <= field.boxWidth + kSlack;
}

// How far an unwrapped layout, as wide as its longest line, moves right to sit aligned in the
// box (wrapped layouts align their lines themselves).
double TextPainter::alignShift(const TextField& field, int logicalWidth) {
  if (field.wordWrap) return 0;
  const double avail = field.boxWidth - 2 * kGutter, lw = logicalWidth / double(PANGO_SCALE);
  if (field.format.align == TextFormat::Align::Centre) return (avail - lw) / 2;
  if (field.format.align == TextFormat::Align::Right) return avail - lw;
  return 0;
}

TextPainter::Entry& TextPainter::layoutFor(const TextField& field, std::uint64_t frame) {
  std::weak_ptr<const DisplayObject> owner = field.weak_from_this();
  if (owner.expired()) {
    build(scratch_, field);
    return scratch_;
  }
  Entry& e = entries_[&field];
  // The same address may hold a new field once the old one is freed.
  if (e.field.lock().get() != &field || !madeFrom(e, field)) {
    e.field = std::move(owner);
    build(e, field);
  }
  e.lastUsed = frame;
  return e;
}

void TextPainter::sweep(std::uint64_t frame, std::uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.field.expired() || it->second.lastUsed + keepFrames < frame) {
      dropPicture(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextPainter::dropPicture(Entry& e) {
  if (e.picture)
    pictureBytes_ -= static_cast<std::size_t>(cairo_image_surface_get_width(e.picture.get())) *
                     cairo_image_surface_get_height(e.picture.get()) * 4;
  e.picture.reset();
  e.look.reset();
}

std::size_t TextPainter::keptPictures() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const auto& kv) { return kv.second.picture != nullptr; });
}

int TextPainter::byteOfChar(const Entry& e, std::size_t index) {
  const char* text = pango_layout_get_text(e.layout.get());
  const char* end = text + std::strlen(text);
  const char* p = text;
  auto added = e.addedBreaks.begin();  // not the field's characters: stepped over
  for (std::size_t n = index; p < end; p = g_utf8_next_char(p)) {
    if (added != e.addedBreaks.end() && static_cast<std::size_t>(p - text) == *added) {
      ++added;
      continue;
    }
    if (n-- == 0) break;
  }
  return static_cast<int>(p - text);
}

std::size_t TextPainter::charOfByte(const Entry& e, int byte) {
  const char* text = pango_layout_get_text(e.layout.get());
  std::size_t n = 0;
  auto added = e.addedBreaks.begin();
  for (const char* p = text; *p && p - text < byte; p = g_utf8_next_char(p)) {
    if (added != e.addedBreaks.end() && static_cast<std::size_t>(p - text) == *added) {
      ++added;
      continue;
    }
    ++n;
  }
  return n;
}

// Where the layout's corner goes in the box. A single-line input field holds its line in the
// middle of its height and, while it has the focus, scrolls across so that the caret stays in
// the box.
TextPainter::Placement TextPainter::placement(const TextField& field, const Entry& e) {
  Placement at{kGutter + alignShift(field, e.logicalWidth), kGutter, {}};
  const bool singleLine = field.type == TextField::Type::Input && !field.multiline && !field.wordWrap;
  if (singleLine) at.y = (field.boxHeight - e.logicalHeight / double(PANGO_SCALE)) / 2;
  if (field.type != TextField::Type::Input || !field.focused()) return at;
  pango_layout_get_cursor_pos(e.layout.get(), byteOfChar(e, field.caret()), &at.caret, nullptr);
  const double caretX = at.x + at.caret.x / double(PANGO_SCALE), limit = field.boxWidth - kGutter;
  if (!field.wordWrap && caretX > limit) at.x -= caretX - limit;
  return at;
}

std::size_t TextPainter::caretIndexAt(const TextField& field, Point local, std::uint64_t frame) {
  const Entry& e = layoutFor(field, frame);
  const Placement at = placement(field, e);
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(e.layout.get(), static_cast<int>((local.x - at.x) * PANGO_SCALE),
                           static_cast<int>((local.y - at.y) * PANGO_SCALE), &index, &trailing);
  return std::min(charOfByte(e, index) + static_cast<std::size_t>(trailing), field.length());
}

// A field is drawn as a series of paints over what lies below, and the rounding of two paints
// in a row on one pixel differs from that of the two painted over nothing and then composited
// (neighbouring glyphs of one run share pixels as often as two runs do). A field with its
// background, standing on whole pixels, paints every pixel of its box whole and opaque first
// and nothing outside it: only that one comes out exactly the same from a kept picture.
void TextPainter::paint(cairo_t* cr, const TextField& field, const Matrix& m,
                        std::uint64_t frame) {
  const double bw = std::isfinite(field.boxWidth) ? std::max<double>(0.0, field.boxWidth) : 0;
  const double bh = std::isfinite(field.boxHeight) ? std::max<double>(0.0, field.boxHeight) : 0;
  if (bw <= 0 || bh <= 0) return;
  Entry& e = layoutFor(field, frame);
  const bool editing = field.type == TextField::Type::Input && field.focused();
  const bool wholePixels = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 &&
                           m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) &&
                           std::abs(m.tx) < 1e6 && std::abs(m.ty) < 1e6 &&
                           bw == std::floor(bw) && bh == std::floor(bh);
  if (pictures_ == Pictures::Kept && &e != &scratch_ && field.background && !editing &&
      wholePixels && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER) {
    if (cairo_surface_t* picture = pictureFor(cr, field, e, bw, bh)) {
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, picture, m.tx, m.ty);
      cairo_paint(cr);
      return;
    }
  }
  drawField(cr, field, e, m, bw, bh);
}

// The field's kept picture once it has looked the same two frames running (a field that
// changes every frame is drawn directly); null until then, and while it is too large to keep.
cairo_surface_t* TextPainter::pictureFor(cairo_t* cr, const TextField& field, Entry& e,
                                         double bw, double bh) {
  constexpr double kMaxPictureArea = 1024 * 1024;       // px
  constexpr std::size_t kMaxPictureBytes = 32 << 20;   // all pictures together
  const Entry::Look look{bw,          bh,        field.border, field.multiline,
                         field.backgroundColor, field.borderColor, field.type,
                         cairo_get_antialias(cr)};
  if (e.look != look) {
    dropPicture(e);
    e.look = look;
    return nullptr;
  }
  if (e.picture) return e.picture.get();
  if (bw * bh > kMaxPictureArea) return nullptr;
  const int w = static_cast<int>(bw), h = static_cast<int>(bh);
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  if (pictureBytes_ + bytes > kMaxPictureBytes) return nullptr;
  SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* own = cairo_create(image.get());
  cairo_set_antialias(own, look.antialias);
  drawField(own, field, e, Matrix{}, bw, bh);
  cairo_destroy(own);
  cairo_surface_flush(image.get());
  e.picture = std::move(image);
  pictureBytes_ += bytes;
  return e.picture.get();
}

void TextPainter::drawField(cairo_t* cr, const TextField& field, Entry& e, const Matrix& m,
                            double bw, double bh) {
  setMatrix(cr, m);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, bw, bh);
  cairo_clip(cr);
  if (field.background) {
    setSourceRgb(cr, field.backgroundColor);
    cairo_paint(cr);
  }

  PangoLayout* layout = e.layout.get();
  const Placement at = placement(field, e);
  const double x = at.x, y = at.y;

  const bool editing = field.type == TextField::Type::Input && field.focused();
  if (editing && field.hasSelection()) {
    // The selection's stretch of every line it covers, behind the text.
    const int from = byteOfChar(e, field.selectionBegin()), to = byteOfChar(e, field.selectionEnd());
    setSourceRgb(cr, kSelection);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
      int top, bottom, *ranges = nullptr, n = 0;
      pango_layout_iter_get_line_yrange(it, &top, &bottom);
      pango_layout_line_get_x_ranges(line, from, to, &ranges, &n);
      for (int i = 0; i < n; ++i)
        cairo_rectangle(cr, x + ranges[2 * i] / double(PANGO_SCALE), y + top / double(PANGO_SCALE),
                        (ranges[2 * i + 1] - ranges[2 * i]) / double(PANGO_SCALE),
                        (bottom - top) / double(PANGO_SCALE));
      g_free(ranges);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_fill(cr);
  }

  setSourceRgb(cr, field.format.color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  if (editing) {
    cairo_rectangle(cr, std::floor(x + at.caret.x / double(PANGO_SCALE)),
                    y + at.caret.y / double(PANGO_SCALE), 1.5,
                    std::max(1.0, at.caret.height / double(PANGO_SCALE)));
    cairo_fill(cr);
  }
  cairo_new_path(cr);  // drops the move to the text's corner
  cairo_restore(cr);

  if (field.border) {
    // A one-pixel frame inside the box, filled rather than stroked: on whole pixels it is
    // four boxes for cairo, which it fills without scan conversion.
    setSourceRgb(cr, field.borderColor);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, bw, bh);
    if (bw > 2 && bh > 2) cairo_rectangle(cr, 1, 1, bw - 2, bh - 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  }
}

}  // namespace rt::render
