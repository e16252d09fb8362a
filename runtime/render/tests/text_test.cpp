// HTML and plain text as pango takes them: attribute ranges, fonts and safe UTF-8.
#include <gtest/gtest.h>

#include <cairo.h>
#include <glib.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/html.hpp"
#include "runtime/render/text.hpp"
#include "runtime/render/text_layouts.hpp"
#include "runtime/report.hpp"
#include "runtime/text_field.hpp"

namespace rt::render {
namespace {

// Pango colour channels hold 16 bits, so the shift keeps the high byte: 0xFFFF prints as ff. The
// buffer holds exactly the "#", six digits and the closing NUL.
std::string hexColor(const PangoColor& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.red >> 8, c.green >> 8, c.blue >> 8);
  return buf;
}

// The look pango gives each stretch of the text, as "[begin,end) bold italic ..." with
// neighbours of one look merged; "-" is the field's default look.
std::vector<std::string> looks(PangoAttrList* list, std::size_t textSize) {
  // Offsets are bytes into the UTF-8 text, half open, as pango counts them.
  struct Stretch {
    std::size_t begin, end;
    std::string look;
  };
  std::vector<Stretch> stretches;
  // The iterator belongs to the caller, hence the destroy after the loop. It starts out standing
  // on the first range, which is why the body runs before the first call to next; an empty list
  // still yields one range over everything.
  PangoAttrIterator* it = pango_attr_list_get_iterator(list);
  do {
    int start, end;
    pango_attr_iterator_range(it, &start, &end);
    const std::size_t b = static_cast<std::size_t>(start);
    // The last range of a pango list ends at the largest int, not at the end of the text, so it is
    // cut back: with "Hola mundo" it ends at 10.
    const std::size_t e = std::min<std::size_t>(static_cast<std::size_t>(end), textSize);
    // Ranges past the text, or the one range of an empty text, are dropped. In a do-while,
    // continue still evaluates the condition, so the iterator moves on.
    if (b >= e) continue;
    // Gives -1 when the attribute is absent. Zero can't serve for that, since the upright style
    // and "no underline" are both 0 in pango's enums; the callers therefore test for v >= 0.
    const auto value = [&](PangoAttrType type) {
      PangoAttribute* a = pango_attr_iterator_get(it, type);
      return a ? reinterpret_cast<PangoAttrInt*>(a)->value : -1;
    };
    std::ostringstream look;
    // An explicit normal weight is printed too, so an attribute that merely repeats or undoes a
    // default shows up as a look instead of passing for "-".
    if (int v = value(PANGO_ATTR_WEIGHT); v >= 0) look << (v >= PANGO_WEIGHT_BOLD ? " bold" : " normal");
    if (int v = value(PANGO_ATTR_STYLE); v >= 0) look << (v == PANGO_STYLE_ITALIC ? " italic" : " upright");
    if (int v = value(PANGO_ATTR_UNDERLINE); v >= 0)
      look << (v != PANGO_UNDERLINE_NONE ? " underline" : " no-underline");
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_FOREGROUND))
      look << " " << hexColor(reinterpret_cast<PangoAttrColor*>(a)->color);
    // Pango stores sizes multiplied by PANGO_SCALE. The division is integral, so a fraction of a
    // pixel would be dropped from the printed look.
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_ABSOLUTE_SIZE))
      look << " " << reinterpret_cast<PangoAttrSize*>(a)->size / PANGO_SCALE << "px";
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_FAMILY))
      look << " " << reinterpret_cast<PangoAttrString*>(a)->value;
    // Looks carry their leading space, which later separates them from the ")" of the range.
    const std::string text = look.str().empty() ? " -" : look.str();
    // Pango starts a new range wherever an attribute begins or ends, even if the printed look
    // stays the same. Extending the previous stretch keeps the expectations independent of how the
    // list was cut up.
    if (!stretches.empty() && stretches.back().end == b && stretches.back().look == text)
      stretches.back().end = e;
    else
      stretches.push_back({b, e, text});
  } while (pango_attr_iterator_next(it));
  pango_attr_iterator_destroy(it);
  std::vector<std::string> out;
  for (const Stretch& s : stretches)
    out.push_back("[" + std::to_string(s.begin) + "," + std::to_string(s.end) + ")" + s.look);
  return out;
}

// `text` is what the parser should leave of `html`, and `looks` is what the stretches of that text
// should print as, in order and covering it without gaps.
struct HtmlCase {
  const char* what;
  std::string html;
  std::string text;
  std::vector<std::string> looks;
};

TEST(HtmlAttributes, RunsLandOnTheirByteRanges) {
  // Offsets count bytes of the parsed text. In the multi-byte case the two letters take two bytes
  // each, so bold is [2,4) and "!" starts at 4. The newline between paragraphs sits at byte 3 and
  // belongs to the plain stretch, giving [3,7). A size of "+4" counts from the default 14 and
  // gives 18, and an invalid byte becomes a three-byte replacement character, so two of them fill
  // [0,3) and [3,6).
  const std::vector<HtmlCase> cases = {
      {"bold word", "Hola <b>mundo</b>", "Hola mundo", {"[0,5) -", "[5,10) bold"}},
      {"italic then colour", "<i>a</i><font color=\"#FF0000\">b</font>c", "abc",
       {"[0,1) italic", "[1,2) #ff0000", "[2,3) -"}},
      {"nested bold italic", "<b>a<i>b</i></b>c", "abc",
       {"[0,1) bold", "[1,2) bold italic", "[2,3) -"}},
      {"absolute and relative sizes", "<font size=\"20\">ab</font><font size=\"+4\">c</font>",
       "abc", {"[0,2) 20px", "[2,3) 18px"}},
      {"underline", "x<u>y</u>", "xy", {"[0,1) -", "[1,2) underline"}},
      {"face maps to DejaVu", "<font face=\"Courier New\">code</font> <font face=\"Times\">t</font>",
       "code t", {"[0,4) DejaVu Sans Mono", "[4,5) -", "[5,6) DejaVu Serif"}},
      {"multi-byte text", "\xC3\xB1<b>\xC3\xA9</b>!", "\xC3\xB1\xC3\xA9!",
       {"[0,2) -", "[2,4) bold", "[4,5) -"}},
      {"paragraphs keep their styles", "<p><b>uno</b></p><p>dos</p>", "uno\ndos",
       {"[0,3) bold", "[3,7) -"}},
      {"colour equal to the field's is no attribute", "<font color=\"#000000\">a</font>", "a",
       {"[0,1) -"}},
      // Malformed markup: every character survives and styles stay in range.
      {"unclosed bold", "<b>never closed", "never closed", {"[0,12) bold"}},
      {"stray angle brackets", "a < b > c", "a < b > c", {"[0,9) -"}},
      {"crossed closing tags", "<b><i>x</b>y</i>z", "xyz",
       {"[0,1) bold italic", "[1,2) italic", "[2,3) -"}},
      {"half a tag at the end", "ok <b", "ok <b", {"[0,5) -"}},
      {"bad colour and huge size", "<font color=\"#zzz\" size=\"99999\">x</font>", "x",
       {"[0,1) 500px"}},
      {"invalid bytes", "\xFF<b>\xC3</b>", "\xEF\xBF\xBD\xEF\xBF\xBD", {"[0,3) -", "[3,6) bold"}},
      {"unknown entity", "&bogus; &lt;b&gt;", "&bogus; <b>", {"[0,11) -"}},
  };
  TextFormat base;  // 14 px black DejaVu Sans
  for (const HtmlCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The starting style agrees with `base`, so text outside any tag differs from the field in
    // nothing and must come out as "-".
    const StyledText st = parseHtml(c.html, {false, false, false, 0x000000, 14.0, std::nullopt});
    // Byte ranges mean nothing against a different text, so a mismatch here ends the test before
    // the looks are compared.
    ASSERT_EQ(st.text, c.text);
    AttrListPtr attrs = htmlAttributes(st, base);
    EXPECT_EQ(looks(attrs.get(), st.text.size()), c.looks);
  }
}

// Bold, 20 px and 0x336699 are the field's own look, so the untouched "b" prints "-" although it
// is bold. The relative size counts from the field's size: 20 - 2 gives 18px. The red letter lists
// its colour alone, without the inherited weight or size.
TEST(HtmlAttributes, FieldDefaultsAreNotRepeatedAsAttributes) {
  TextFormat base;
  base.bold = true;
  base.size = 20;
  base.color = 0x336699;
  TextField field;
  field.format = base;
  field.setHtmlText("<font size=\"-2\">a</font>b<font color=\"#FF0000\">c</font>");
  const FieldText ft = fieldText(field);
  EXPECT_EQ(ft.text, "abc");
  // The base weight, size and colour come from the font description and the source colour.
  EXPECT_EQ(looks(ft.attributes.get(), ft.text.size()),
            (std::vector<std::string>{"[0,1) 18px", "[1,2) -", "[2,3) #ff0000"}));
}

// The markup holds four characters, "secr", so four bullets are expected. A bullet takes three
// bytes in UTF-8, hence the range up to 12, and the bold of "se" must not show, as it would tell
// the characters apart.
TEST(FieldText, PasswordShowsBulletsEvenForHtml) {
  TextField field;
  field.type = TextField::Type::Input;
  field.password = true;
  field.setHtmlText("<b>se</b>cr");
  const FieldText ft = fieldText(field);
  EXPECT_EQ(ft.text, "\u2022\u2022\u2022\u2022");
  EXPECT_EQ(looks(ft.attributes.get(), ft.text.size()), std::vector<std::string>{"[0,12) -"});
}

// A pango font description has no underline, so unlike weight and size this default has to be an
// attribute, here over all three bytes.
TEST(FieldText, UnderlinedFormatCoversTheWholeText) {
  TextField field;
  field.format.underline = true;
  field.setText("abc");
  const FieldText ft = fieldText(field);
  EXPECT_EQ(looks(ft.attributes.get(), ft.text.size()),
            std::vector<std::string>{"[0,3) underline"});
}

// A wrapped field breaks a run too long for pango to wrap quickly between its characters;
// nothing else changes.
TEST(FieldText, AWrappedFieldBreaksOnlyOverlongRuns) {
  // A zero-width space allows a line break without taking up room. It is three bytes long in
  // UTF-8, which the byte arithmetic of the tests below depends on.
  const std::string zwsp = "\u200B";
  // One character over the limit is the shortest run that must be broken; the case with exactly
  // the limit pins the other side of the boundary.
  const std::string longRun(kLongestUnbrokenRun + 1, 'a');
  // Joins n units with a break between neighbours, so n units get n - 1 breaks: "a" three times
  // gives two. There is none before the first or after the last. n is at least 1 in these cases.
  const auto broken = [&](const std::string& unit, std::size_t n) {
    std::string out = unit;
    for (std::size_t i = 1; i < n; ++i) out += zwsp + unit;
    return out;
  };
  struct Case {
    const char* what;
    bool wrap;
    std::string text, shown;
  };
  // Spaces and newlines end a run, so "xy " and "z" stay as they are around the long one. In the
  // last case the accented letter and the joined pair lengthen the run past the limit, but no
  // break may fall inside either of them.
  const Case cases[] = {
      {"not wrapped", false, longRun, longRun},
      {"a run at the limit", true, std::string(kLongestUnbrokenRun, 'a') + " b",
       std::string(kLongestUnbrokenRun, 'a') + " b"},
      {"a run over it", true, "xy " + longRun + "\nz", "xy " + broken("a", longRun.size()) + "\nz"},
      // A combining accent and a joined pair stay with the character before them.
      {"marks and joiners", true, broken("e\u0301", 1) + std::string(kLongestUnbrokenRun, 'a') +
                                      "\U0001F469\u200D\U0001F466",
       "e\u0301" + zwsp + broken("a", kLongestUnbrokenRun) + zwsp + "\U0001F469\u200D\U0001F466"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextField field;
    field.wordWrap = c.wrap;
    field.setText(c.text);
    const FieldText ft = fieldText(field);
    EXPECT_EQ(ft.text, c.shown);
    // Walks the shown text and pairs the breaks found with the recorded offsets in order. The
    // input texts contain no zero-width space of their own, so whatever is found was added. The
    // size check after the loop catches offsets recorded without a break in the text.
    std::size_t added = 0;
    for (std::size_t at = 0; (at = ft.text.find(zwsp, at)) != std::string::npos; at += zwsp.size())
      ASSERT_EQ(ft.addedBreaks.at(added++), at);
    EXPECT_EQ(ft.addedBreaks.size(), added);
  }
}

// Either half alone is just at the limit; only together are they too long. The run is therefore
// measured across the end of the bold tag, and the styles have to move with the inserted bytes.
TEST(FieldText, HtmlLooksStayOnTheirCharactersPastAddedBreaks) {
  TextField field;
  field.wordWrap = true;
  const std::string half(kLongestUnbrokenRun, 'a');
  field.setHtmlText("<b>" + half + "</b>" + half);
  const FieldText ft = fieldText(field);
  // With n letters in the half, the bold stretch has n bytes of letters and n - 1 breaks of three
  // bytes. The break between the halves counts as plain. For n = 4 that is 4 + 9 = 13 bytes of
  // bold in a text of 8 + 21 = 29.
  const std::size_t bold = half.size() + (half.size() - 1) * 3;
  EXPECT_EQ(ft.text.size(), 2 * half.size() + (2 * half.size() - 1) * 3);
  EXPECT_EQ(looks(ft.attributes.get(), ft.text.size()),
            (std::vector<std::string>{"[0," + std::to_string(bold) + ") bold",
                                      "[" + std::to_string(bold) + "," +
                                          std::to_string(ft.text.size()) + ") -"}));
}

TEST(ValidUtf8, KeepsTheFieldsCharacterCount) {
  // Some literals are split because a hex escape swallows following hex digits: "\xFF" and "b"
  // written together would be read as one escape. The text with a NUL is given its length, since a
  // plain C string would end there.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "abc"},
      {"\xC3\xB1" "and\xC3\xBA", "\xC3\xB1" "and\xC3\xBA"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
      {"\xC0\xAF!", "\xEF\xBF\xBD!"},             // overlong form of '/'
      {"\xED\xA0\x80x", "\xEF\xBF\xBDx"},         // a surrogate
      {"end\xE2\x82", "end\xEF\xBF\xBD"},         // cut short at the end
      {"\xE2(x", "\xEF\xBF\xBD"},                 // the field counts all three bytes as one
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // outside the BMP
  };
  for (const auto& [in, want] : cases) {
    SCOPED_TRACE(in);
    const std::string out = validUtf8(in);
    EXPECT_EQ(out, want);
    // Given an explicit length, GLib also rejects embedded NULs, which is why the NUL case expects
    // a replacement character.
    EXPECT_TRUE(g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr));
    TextField field;
    field.setText(in);
    // An index counted in the field must point at the same character of the drawn text, so repair
    // may change the number of bytes but not of characters.
    EXPECT_EQ(static_cast<std::size_t>(g_utf8_strlen(out.data(), static_cast<gssize>(out.size()))),
              field.length());
  }
}

TEST(FontFamily, EveryFaceIsDrawnInDejaVu) {
  // The names overlap, so the order of matching matters: "sans-serif" contains "serif" yet is a
  // sans face, and "DejaVu Sans Mono" contains "Sans" yet is monospaced. An empty name falls back
  // to the sans family.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "DejaVu Sans"},
      {"Arial", "DejaVu Sans"},
      {"Verdana", "DejaVu Sans"},
      {"_sans", "DejaVu Sans"},
      {"sans-serif", "DejaVu Sans"},
      {"DejaVu Serif", "DejaVu Serif"},
      {"Times New Roman", "DejaVu Serif"},
      {"Georgia", "DejaVu Serif"},
      {"_serif", "DejaVu Serif"},
      {"Courier New", "DejaVu Sans Mono"},
      {"_typewriter", "DejaVu Sans Mono"},
      {"DejaVu Sans Mono", "DejaVu Sans Mono"},
  };
  for (const auto& [face, family] : cases) EXPECT_EQ(fontFamilyFor(face), family) << face;
}

}  // namespace
}  // namespace rt::render

namespace rt::render {
namespace {

// Which fields a layout reports as not fitting their box: a line or a glyph outside it, except
// across in a single-line input field, which scrolls its text.
TEST(TextFit, AFieldIsReportedWhenItsTextLeavesTheBox) {
  // `fits` comes after the members with defaults, so the rows spell those out to reach it.
  struct Case {
    const char* what;
    std::string text;
    double w, h;
    bool wrap, input = false;
    TextFormat::Align align = TextFormat::Align::Left;
    bool fits;
  };
  const std::string sentence = "For me, science is more interesting than TV.";
  // The sentence is tried against one dimension at a time: at width 200 only the height changes
  // from 24 to 80, and at 120 without wrapping only the input type excuses the width. The last row
  // shows that this excuse does not extend to the height.
  const Case cases[] = {
      {"one short line", "Fits", 200, 24, true, false, TextFormat::Align::Left, true},
      {"empty in a tiny box", "", 4, 4, true, false, TextFormat::Align::Left, true},
      {"wrapped onto a second line the box cuts", sentence, 200, 24, true, false, TextFormat::Align::Left, false},
      {"wrapped with room for every line", sentence, 200, 80, true, false, TextFormat::Align::Left, true},
      {"a glyph below the bottom edge", "Tall", 200, 14, true, false, TextFormat::Align::Left, false},
      {"unwrapped past the right edge", sentence, 120, 24, false, false, TextFormat::Align::Left, false},
      {"unwrapped, centred, past both edges", sentence, 120, 24, false, false, TextFormat::Align::Centre, false},
      {"a single-line input scrolls across", sentence, 120, 24, false, true, TextFormat::Align::Left, true},
      {"a single-line input too low for its text", sentence, 120, 12, false, true, TextFormat::Align::Left, false},
  };
  std::vector<std::string> reported;
  // The sink outlives this statement and refers to a local vector, so it has to be taken out again
  // before the test returns. Other kinds of fault are ignored and don't upset the counts.
  setReportSink([&](Fault kind, const std::string& text) {
    if (kind == Fault::TextOverflow) reported.push_back(text);
  });
  TextPainter painter;
  for (const Case& c : cases) {
    reported.clear();
    auto field = std::make_shared<TextField>(c.w, c.h);
    field->name = "campo";
    field->wordWrap = field->multiline = c.wrap;
    if (c.input) field->type = TextField::Type::Input;
    field->format.align = c.align;
    field->setText(c.text);
    painter.layOut(*field, 1);
    painter.layOut(*field, 2);  // the same layout again: no second report
    // The count is taken after two layouts, so exactly one proves both that the overflow was
    // reported and that it wasn't repeated.
    EXPECT_EQ(reported.size(), c.fits ? 0u : 1u) << c.what;
    if (!reported.empty()) { EXPECT_NE(reported[0].find("campo"), std::string::npos) << reported[0]; }
  }
  // The checks above are EXPECTs, which don't leave the test, so a failing case still gets here.
  setReportSink({});
}

// The driver's check reports a field that does not fit once per text, format and box, when
// drawing would show it: checks that find it unchanged say nothing, a change made while it is
// hidden is reported as it shows, and one hidden long enough to be forgotten is laid out anew.
TEST(TextLayoutsCheck, ReportsAFieldThatDoesNotFitOnceForEachTextFormatAndBoxItShowsWith) {
  int reports = 0;
  setReportSink([&](Fault kind, const std::string&) { reports += kind == Fault::TextOverflow; });
  // The field hangs below a group so that the steps can hide it through its parent, by visibility
  // or by alpha, without touching the field itself.
  auto stage = std::make_shared<Stage>();
  auto group = std::make_shared<Container>();
  auto field = std::make_shared<TextField>(60, 24);
  group->addChild(field);
  stage->addChild(group);
  // One object serves all the steps, because what it remembers from earlier checks is what is
  // being tested.
  TextLayouts layouts;
  const std::string tooLong = "Far too long for its box";
  // `change` runs once, then the stage is checked `checks` times; `reports` is the total over
  // those checks, not the number for one.
  struct Step {
    const char* what;
    std::function<void()> change;
    int checks, reports;
  };
  // The steps build on one another and can't be reordered. The text set while hidden stays silent
  // for three checks and is reported at the first one after showing. Going back to width 60
  // reports again, since the layout at 600 came between. The two runs of 300 checks differ only in
  // visibility: a shown field is remembered throughout, a hidden one is forgotten and reports once
  // more.
  const Step steps[] = {
      {"a text that fits", [&] { field->setText("Fits"); }, 1, 0},
      {"one that does not", [&] { field->setText(tooLong); }, 1, 1},
      {"the same, checked again", [] {}, 5, 0},
      {"another one, while hidden", [&] { group->visible = false; field->setText(tooLong + "!"); }, 3, 0},
      {"shown again", [&] { group->visible = true; }, 1, 1},
      {"a box it fits", [&] { field->boxWidth = 600; }, 1, 0},
      {"the box it did not fit", [&] { field->boxWidth = 60; }, 1, 1},
      {"a larger type", [&] { field->format.size = 20; }, 1, 1},
      {"shown, unchanged, for long", [] {}, 300, 0},
      {"hidden for long", [&] { group->alpha = 0; }, 300, 0},
      {"shown after that", [&] { group->alpha = 1; }, 1, 1},
      {"a new field that does not fit",
       [&] {
         // The first field is still shown and still too long, but it was reported in the step
         // before. The single report expected here is the new field's.
         auto other = std::make_shared<TextField>(60, 24);
         other->setText(tooLong);
         group->addChild(other);
       },
       1, 1},
  };
  for (const Step& step : steps) {
    // Cleared before the change, so a report made by the change itself would be counted too.
    reports = 0;
    step.change();
    for (int i = 0; i < step.checks; ++i) layouts.check(*stage);
    EXPECT_EQ(reports, step.reports) << step.what;
  }
  setReportSink({});
}

// A press puts the caret at the nearest character boundary: before the text its start, past it
// its end, between in the middle; a password's bullets count as its characters.
TEST(CaretAtPoint, IsTheNearestCharacterBoundaryOfTheTextAsDrawn) {
  TextPainter painter;
  for (const bool password : {false, true}) {
    auto field = std::make_shared<TextField>(300, 24);
    field->type = TextField::Type::Input;
    field->password = password;
    field->setText("abcdefgh");
    // y = 12 is the middle of the 24 px high box, so only x decides the answer.
    const auto at = [&](double x) { return painter.caretIndexAt(*field, {x, 12}, 1); };
    EXPECT_EQ(at(-10), 0u) << password;
    EXPECT_EQ(at(1), 0u) << password;
    // 290 is far past the text but still inside the 300 px box, so the press belongs to the field
    // and falls to the end of its eight characters.
    EXPECT_EQ(at(290), 8u) << password;
    // Letters and bullets differ in width, so the exact index isn't fixed. Anything from 3 to 6
    // shows that the position was measured and not snapped to an end.
    const std::size_t middle = at(36);  // some 36 px into a text about 70 wide
    EXPECT_GT(middle, 2u) << password;
    EXPECT_LT(middle, 7u) << password;
  }
}

// A field kept as a picture and composited gives exactly the pixels of drawing it in place,
// over a background of every colour and alpha. Only a field whose own opaque background covers
// its box on whole pixels is kept so: elsewhere two glyphs or runs painted in a row on one pixel
// round otherwise than their picture composited.
TEST(TextPicture, CompositedGivesExactlyThePixelsOfDrawingTheFieldInPlace) {
  // Leaves a margin around the field: 228 by 56 placed at (7, 5) ends at (235, 61), so its edges
  // are part of the comparison.
  constexpr int kW = 240, kH = 64;
  // `kept` says whether the painter should hold a picture of the field afterwards. The pixels must
  // match in either case.
  struct Case {
    const char* what;
    std::function<void(TextField&)> set;
    Matrix at;
    bool kept;
  };
  const auto boxed = [](std::function<void(TextField&)> set) {
    // Copies `set`, since the returned function is called long after the parameter is gone. The
    // background is set first, so a case can still change it.
    return [=](TextField& f) {
      f.background = true;
      f.backgroundColor = 0xFFEEAA;
      set(f);
    };
  };
  // A shift by whole pixels without scaling, the placement under which a boxed field can be kept.
  const Matrix whole{1, 0, 0, 1, 7, 5};
  const auto touchingRuns = [](TextField& f) {
    f.setHtmlText("<font color=\"#CC0000\">Ab</font><b>cd</b><u>gjpqy</u> <i>W</i>");
  };
  // The first touching-runs case and its boxed twin differ only in the background, which alone
  // decides whether a picture is kept. The centred text may start between pixels, but its box
  // doesn't, so it is kept; moving the box to 7.25 or making it 30.5 high rules that out.
  const Case cases[] = {
      {"a plain line", [](TextField& f) { f.setText("Question 7: What is your name?"); }, whole, false},
      {"touching runs", touchingRuns, whole, false},
      {"touching runs in their box", boxed(touchingRuns), whole, true},
      {"wrapped and bordered in its box", boxed([](TextField& f) {
         f.multiline = f.wordWrap = true;
         f.border = true;
         f.borderColor = 0x336699;
         f.format.size = 20;
         f.setText("Tall gypsy Tall gypsy Tall gypsy");
       }), whole, true},
      {"centred in its box, a fraction off the grid", boxed([](TextField& f) {
         f.format.align = TextFormat::Align::Centre;
         f.setText("Where are you from?");
       }), whole, true},
      {"an input field in its box, without the focus", boxed([](TextField& f) {
         f.type = TextField::Type::Input;
         f.setText("typed");
       }), whole, true},
      {"in its box a fraction of a pixel across", boxed([](TextField& f) { f.setText("Moving"); }),
       Matrix{1, 0, 0, 1, 7.25, 5}, false},
      {"in its box, scaled", boxed([](TextField& f) { f.setText("Scaled"); }),
       Matrix{1.5, 0, 0, 1.5, 7, 5}, false},
      {"in a box too large to keep", boxed([](TextField& f) {
         f.boxWidth = 4000;
         f.boxHeight = 400;
         f.setText("Wide");
       }), whole, false},
      {"in a box of a fraction of a pixel", boxed([](TextField& f) {
         f.boxHeight = 30.5;
         f.setText("Half a pixel");
       }), whole, false},
  };
  // Backgrounds as the stage and groups have them: opaque, see-through and everything between,
  // in every colour (premultiplied).
  const auto fill = [](cairo_surface_t* s, int kind) {
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // The colour depends on the position alone, so two surfaces of the same kind start out
        // identical and a difference can only come from the painting. The products are unsigned,
        // so their overflow wraps as defined.
        std::uint32_t hash = static_cast<std::uint32_t>(x * 73856093u ^ y * 19349663u);
        hash ^= hash >> 13;
        hash *= 0x5bd1e995u;
        const std::uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : (hash >> 24) & 0xFF;
        // Cairo's ARGB32 is premultiplied, so no channel may exceed alpha: 200 at alpha 128
        // becomes 200 * 128 / 255 = 100.
        const auto channel = [&](int shift) { return ((hash >> shift) & 0xFF) * a / 255; };
        reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
            (a << 24) | (channel(0) << 16) | (channel(8) << 8) | channel(16);
      }
    // The pixels were written behind cairo's back, and it has to be told before it draws on them.
    cairo_surface_mark_dirty(s);
  };
  // Paints on a fresh surface for each call, so nothing from an earlier frame can hide a
  // difference.
  const auto draw = [&](TextPainter& painter, const TextField& field, const Matrix& m, int kind,
                        std::uint64_t frame) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    fill(s, kind);
    cairo_t* cr = cairo_create(s);
    painter.paint(cr, field, m, frame);
    cairo_destroy(cr);
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(s);
    const auto* data = cairo_image_surface_get_data(s);
    std::vector<std::uint32_t> pixels;
    // Copies row by row because the stride may exceed the width. The result is packed, with pixel
    // (x, y) at y * kW + x.
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s));
      pixels.insert(pixels.end(), row, row + kW);
    }
    cairo_surface_destroy(s);
    return pixels;
  };
  // Where two pictures differ, as "(x, y): 0xAARRGGBB vs 0xAARRGGBB, and n more".
  const auto differences = [&](const std::vector<std::uint32_t>& a,
                               const std::vector<std::uint32_t>& b) {
    std::string out;
    int more = 0;
    // Spells out the first difference and counts the rest, which keeps a failure readable when
    // whole areas differ. The position is recovered from the packed index: 250 is (10, 1). Equal
    // pictures give an empty string.
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      if (!out.empty()) {
        ++more;
        continue;
      }
      char buf[64];
      std::snprintf(buf, sizeof buf, "(%d, %d): %08x vs %08x", int(i % kW), int(i / kW), a[i], b[i]);
      out = buf;
    }
    return out.empty() ? out : out + ", and " + std::to_string(more) + " more";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto field = std::make_shared<TextField>(228, 56);
    c.set(*field);
    // New painters for each case, so the count of kept pictures at the end concerns this field
    // alone. `direct` supplies the reference and `kept` runs with the default setting.
    TextPainter direct(TextPainter::Pictures::DrawnEachTime), kept;
    for (const int background : {0, 1, 2}) {
      SCOPED_TRACE(background);
      const auto drawn = draw(direct, *field, c.at, background, 1);
      // Two blank pictures would agree as well, so the reference is first shown to differ from
      // what an empty one-pixel field leaves.
      EXPECT_NE(drawn, draw(direct, TextField(1, 1), c.at, background, 1)) << "the text shows";
      for (const std::uint64_t frame : {1, 2, 3})  // drawn, made into a picture, composited
        EXPECT_EQ(differences(draw(kept, *field, c.at, background, frame), drawn), "") << frame;
    }
    // Nine paintings over three backgrounds must still leave a single picture: it belongs to the
    // field and doesn't depend on what lies beneath.
    EXPECT_EQ(kept.keptPictures(), c.kept ? 1u : 0u);
  }
}

}  // namespace
}  // namespace rt::render
