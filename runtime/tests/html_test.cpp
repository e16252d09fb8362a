/*
 * Feeds HTML strings to parseHtml() and compares the text and style runs that come back. Most
 * expectations sit in one table, kCases, which a single test walks; the other tests build inputs
 * too large or too random to write out by hand. Run positions are byte offsets into the UTF-8
 * text, so a bullet or an accented letter counts as more than one. wellFormed() and validUtf8()
 * check the shape of a result without knowing its content, which is what lets the random test work
 * without expected values.
 */
#include "runtime/html.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rt {
namespace {

// Each invalid byte is expected to become one of these, not each invalid sequence: the five bytes
// C0 AF ED A0 80 in the table give five.
const std::string kFFFD = "\xEF\xBF\xBD";  // U+FFFD

// The default style is also the default base of a Case, so text outside elements is expected to
// have it unless a case passes a base.
TextStyle plain() { return {}; }
TextStyle bold() { TextStyle s; s.bold = true; return s; }
TextStyle italic() { TextStyle s; s.italic = true; return s; }
// Takes the style to build on by value, so that expectations can be layered: colored(0x123456,
// bold()) is what bold text looks like over a colored base.
TextStyle colored(std::uint32_t rgb, TextStyle s = {}) { s.color = rgb; return s; }
TextStyle sized(double px, TextStyle s = {}) { s.size = px; return s; }
TextStyle face(std::string name) { TextStyle s; s.face = std::move(name); return s; }
TextStyle boldItalic() { TextStyle s = bold(); s.italic = true; return s; }
TextStyle underlined() { TextStyle s; s.underline = true; return s; }

// Runs must tile the text exactly, in order, never empty, and merge neighbours of one style.
::testing::AssertionResult wellFormed(const StyledText& t) {
  // End of the last accepted run. Each run must begin exactly here, so gaps and overlaps both
  // fail: after [0,1), a run [2,3) is rejected because 2 is not 1.
  std::size_t at = 0;
  for (std::size_t k = 0; k < t.runs.size(); ++k) {
    const StyledRun& r = t.runs[k];
    if (r.begin != at || r.end <= r.begin)
      return ::testing::AssertionFailure() << "run " << k << " is [" << r.begin << "," << r.end
                                           << ") after " << at;
    // Two touching runs of equal style should have been one. This is why the nested bold case
    // expects {0,2} and not {0,1} and {1,2}.
    if (k > 0 && t.runs[k - 1].style == r.style)
      return ::testing::AssertionFailure() << "runs " << k - 1 << " and " << k << " share a style";
    at = r.end;
  }
  // Catches text left over after the last run. Empty text with no runs passes, since both sides
  // are 0.
  if (at != t.text.size())
    return ::testing::AssertionFailure() << "runs end at " << at << " of " << t.text.size();
  return ::testing::AssertionSuccess();
}

// Steps from one lead byte to the next, checking that the right number of continuation bytes
// follows each. An empty string is valid.
bool validUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte: C3 gives 2, E2 gives 3. Stray continuation bytes (80 to
    // BF), C0, C1 and anything above F4 give 0, which means that no sequence can start there.
    std::size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // NUL is refused although it is legal UTF-8, because the parser is expected to replace it with
    // U+FFFD. The length test must come before the loop below, which reads up to s[i + len - 1].
    if (len == 0 || c == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// One row of the table. With runs left unset, only the text and the tiling of the runs are
// checked; base is the style that the whole input starts from.
struct Case {
  const char* what;
  std::string html;
  std::string text;
  std::optional<std::vector<StyledRun>> runs = std::nullopt;  // checked where styling matters
  TextStyle base = {};
};

// Some expectations need working out. With base size 12, '+2' gives 14 and a nested '-5' gives 9.
// With base size 10, 100000 is capped at 500 and '-40' stops at 1, while '0' and 'big' leave 10 in
// place. A bullet is three bytes, so bullet, space and "x" make the run {0,5}. In "a <b> b</b>"
// the first space wins and stays in the plain run, giving {0,2} and {2,3}.
const std::vector<Case> kCases = {
    // Text and the basic elements
    {"plain text", "hello", "hello", {{{0, 5, plain()}}}},
    {"bold", "a<b>b</b>c", "abc", {{{0, 1, plain()}, {1, 2, bold()}, {2, 3, plain()}}}},
    {"strong and em", "<strong>s</strong><em>e</em>", "se", {{{0, 1, bold()}, {1, 2, italic()}}}},
    {"underline", "<u>u</u>", "u", {{{0, 1, underlined()}}}},
    {"tags in any case", "<B>x</B><I>y</i>", "xy", {{{0, 1, bold()}, {1, 2, italic()}}}},
    {"nested styles add up", "<b>a<i>b</i></b>", "ab", {{{0, 1, bold()}, {1, 2, boldItalic()}}}},
    {"same element nested", "<b><b>a</b>b</b>c", "abc", {{{0, 2, bold()}, {2, 3, plain()}}}},
    {"base style under everything", "a<b>b</b>", "ab",
     {{{0, 1, colored(0x123456)}, {1, 2, colored(0x123456, bold())}}}, colored(0x123456)},

    // font
    {"font color single quotes", "<font color='#ff0000'>r</font>", "r", {{{0, 1, colored(0xFF0000)}}}},
    {"font color short form", "<font color=\"#0a3\">g</font>x", "gx",
     {{{0, 1, colored(0x00AA33)}, {1, 2, plain()}}}},
    {"score line of the games", "Score: <font color=\"#D2F3FF\">42</font>", "Score: 42",
     {{{0, 7, plain()}, {7, 9, colored(0xD2F3FF)}}}},
    {"colors that are not ours are ignored", "<font color='red'>a</font><font color='#ggg'>b</font>"
     "<font color=#12345>c</font>", "abc", {{{0, 3, plain()}}}},
    {"font size and face", "<font size='20' face='Serif'>a</font>", "a",
     {{{0, 1, [] { TextStyle s = face("Serif"); s.size = 20; return s; }()}}}},
    {"relative sizes follow the enclosing size", "<font size='+2'>a<font size=\"-5\">b</font></font>",
     "ab", {{{0, 1, sized(14)}, {1, 2, sized(9)}}}, sized(12)},
    {"relative size without a size to follow", "<font size='+2'>a</font>", "a", {{{0, 1, plain()}}}},
    {"sizes are kept in range", "<font size='100000'>a</font><font size='0'>b</font>"
     "<font size='-40'>c</font><font size='big'>d</font>", "abcd",
     {{{0, 1, sized(500, sized(10))}, {1, 2, sized(10)}, {2, 3, sized(1)}, {3, 4, sized(10)}}}, sized(10)},
    {"entities in attributes", "<font face='A&amp;B'>x</font>", "x", {{{0, 1, face("A&B")}}}},
    {"quoted '>' belongs to the attribute", "<font face='a>b'>x</font>", "x", {{{0, 1, face("a>b")}}}},

    // Lines and paragraphs
    {"paragraphs", "<p>a</p><p>b</p>", "a\nb"},
    {"paragraph with attributes", "<p align=\"center\">a</p>b", "a\nb"},
    {"empty paragraphs leave no empty line", "<p>a</p><p></p><p>b</p>", "a\nb"},
    {"line breaks", "a<br>b<br/>c<BR />d", "a\nb\nc\nd"},
    {"break after paragraph", "<p>a</p><br>b", "a\n\nb"},
    {"list items", "<li>one</li><li>two</li>", "\xE2\x80\xA2 one\n\xE2\x80\xA2 two"},
    {"list items left open", "<li> one <li>two</li>after", "\xE2\x80\xA2 one\n\xE2\x80\xA2 two\nafter"},
    {"bullet takes the item's style", "<b><li>x</li></b>", "\xE2\x80\xA2 x", {{{0, 5, bold()}}}},

    // Whitespace
    {"whitespace collapses and is trimmed at line ends", "  a \n\t b  ", "a b"},
    {"one space across tags", "a <b> b</b>", "a b", {{{0, 2, plain()}, {2, 3, bold()}}}},
    {"no space at paragraph edges", "<p> a </p> <p> b </p>", "a\nb"},
    {"no space before or after a break", "a <br> b", "a\nb"},
    {"nbsp is kept", "a&nbsp;&nbsp;b", "a\xC2\xA0\xC2\xA0" "b"},
    {"numeric whitespace collapses too", "a&#10;&#32; b", "a b"},

    // Entities
    {"named entities", "&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
    {"entities are decoded once", "&amp;lt;", "&lt;"},
    {"numeric entities", "&#x41;&#65;&#X42;&#241;", "AAB\xC3\xB1"},
    {"invalid code points", "&#0;&#xD800;&#x110000;&#99999999999999999999;",
     kFFFD + kFFFD + kFFFD + kFFFD},
    {"unknown or incomplete entities stay text", "&foo; & &#; &#x; &lt &#65", "&foo; & &#; &#x; &lt &#65"},

    // Malformed markup keeps the text
    {"unclosed element", "<b>bold", "bold", {{{0, 4, bold()}}}},
    {"lone less-than", "a < b", "a < b"},
    {"less-than before digits", "1<2 and 3>2", "1<2 and 3>2"},
    {"stray greater-than", "a > b >", "a > b >"},
    {"stray closing tag", "x</i>y", "xy", {{{0, 2, plain()}}}},
    {"closing tag out of order", "<b><i>x</b>y</i>z", "xyz",
     {{{0, 1, boldItalic()}, {1, 2, italic()}, {2, 3, plain()}}}},
    {"unterminated tag at the end", "a<b", "a<b"},
    {"unterminated quote", "a<font color='#fff>b", "a<font color='#fff>b"},
    {"tag broken by another tag", "a<b<i>c</i>", "a<bc", {{{0, 3, plain()}, {3, 4, italic()}}}},
    {"empty tags", "<>a</>", "<>a</>"},
    {"self-closing style element styles nothing", "<b/>a", "a", {{{0, 1, plain()}}}},
    {"CDATA markers stay text", "<![CDATA[text]]>", "<![CDATA[text]]>"},
    {"unknown tags dropped, content kept", "<blink>hi</blink> <span>there</span><textformat>!</textformat>",
     "hi there!"},
    {"links show their text only", "<a href='http://example.org/x'>link</a>", "link"},
    {"comments are dropped", "a<!-- hidden <b> -->b", "ab", {{{0, 2, plain()}}}},
    {"unterminated comment is text", "a<!-- b", "a<!-- b"},

    // Bytes
    {"UTF-8 is kept", "ni\xC3\xB1o \xE2\x82\xAC", "ni\xC3\xB1o \xE2\x82\xAC"},
    {"invalid bytes become U+FFFD", "a\xFF" "b\xC3", "a" + kFFFD + "b" + kFFFD},
    {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", kFFFD + kFFFD + kFFFD + kFFFD + kFFFD},
    {"NUL", std::string("a\0b", 3), "a" + kFFFD + "b"},
};

TEST(ParseHtml, TableOfCases) {
  for (const Case& c : kCases) {
    // Names the row in the failure output, as all rows share the same expectation lines.
    SCOPED_TRACE(c.what);
    const StyledText t = parseHtml(c.html, c.base);
    EXPECT_EQ(t.text, c.text);
    // Runs are checked for every row, including those that list none, so a text-only row still
    // fails on a gap or an unmerged neighbour.
    EXPECT_TRUE(wellFormed(t));
    if (c.runs) {
      EXPECT_EQ(t.runs, *c.runs);
    }
  }
}

TEST(ParseHtml, EmptyInputGivesNoRuns) {
  const StyledText t = parseHtml("");
  EXPECT_EQ(t.text, "");
  EXPECT_TRUE(t.runs.empty());
  // Whitespace and empty elements alone must not leave a space or a line break behind.
  EXPECT_TRUE(parseHtml("  <p> </p> <b></b>").text.empty());
}

TEST(ParseHtml, PlainTextIsTheParsedText) {
  const std::string html = "<p>Hola <b>Ana</b>,</p><p>tu mensaje &amp; m&aacute;s</p>";
  EXPECT_EQ(htmlToPlainText(html), parseHtml(html).text);
  // The second check pins the value, so the two functions cannot agree on a wrong text. It also
  // shows that &aacute; is not among the decoded names: it stays as written, while &amp; is
  // decoded.
  EXPECT_EQ(htmlToPlainText(html), "Hola Ana,\ntu mensaje & m&aacute;s");
}

// Elements nested past the parser's limit must still be counted when they close, or the closing
// tags would end the wrong element. Here all 1000 closing tags are needed before "after" turns
// plain: "deep" is {0,4} and "after" {4,9}.
TEST(ParseHtml, DeepNestingKeepsTextAndClosesCorrectly) {
  std::string html;
  for (int i = 0; i < 1000; ++i) html += "<b>";
  html += "deep";
  for (int i = 0; i < 1000; ++i) html += "</b>";
  html += "after";
  const StyledText t = parseHtml(html);
  EXPECT_EQ(t.text, "deepafter");
  EXPECT_EQ(t.runs, (std::vector<StyledRun>{{0, 4, bold()}, {4, 9, plain()}}));

  // Past the limit the inner element is not applied, but its text stays and the outer styles
  // hold until their own closing tags.
  std::string mixed;
  // The 100 open italics use up the limit, so <b> is not applied and "x" is merely italic.
  for (int i = 0; i < 100; ++i) mixed += "<i>";
  mixed += "<b>x</b>";
  // One closing tag fewer than was opened, so "y" is still italic and merges with "x" into {0,2}.
  // The last </i> then leaves "z" plain.
  for (int i = 0; i < 99; ++i) mixed += "</i>";
  mixed += "y</i>z";
  const StyledText m = parseHtml(mixed);
  EXPECT_EQ(m.text, "xyz");
  EXPECT_EQ(m.runs, (std::vector<StyledRun>{{0, 2, italic()}, {2, 3, plain()}}));

  std::string unclosed;
  // Nothing is ever closed here, so 10000 elements are still open at the end of the input. Only
  // the text is compared.
  for (int i = 0; i < 5000; ++i) unclosed += "<font size='+1'><u>w";
  EXPECT_EQ(parseHtml(unclosed).text, std::string(5000, 'w'));
}

TEST(ParseHtml, LargeInputKeepsEveryParagraph) {
  std::string html, expected;
  // Stops on size, not on a count, so the input ends at the first whole paragraph that reaches 100
  // KiB.
  for (int i = 0; html.size() < 100 * 1024; ++i) {
    const std::string n = std::to_string(i);
    html += "<p>line " + n + " <b>bold</b> &amp; <font color='#00ff00'>" + n + "</font></p>\n";
    // Paragraphs are joined by a single line break, with none before the first or after the last;
    // the newline that follows each </p> in the source must add nothing.
    if (!expected.empty()) expected += '\n';
    expected += "line " + n + " bold & " + n;
  }
  const StyledText t = parseHtml(html);
  EXPECT_EQ(t.text, expected);
  EXPECT_TRUE(wellFormed(t));
  EXPECT_EQ(t.runs[1].style, bold());
  EXPECT_EQ(t.runs.back().style, colored(0x00FF00));
}

TEST(ParseHtml, LargeMalformedInputsKeepTheirText) {
  // None of the three inputs contains a '>', so no tag or comment ever closes and all of it must
  // come back as text. A parser that searched to the end from every opener would take quadratic
  // time on these.
  const std::string lts(100 * 1024, '<');
  EXPECT_EQ(htmlToPlainText(lts), lts);
  std::string openQuotes, comments;
  for (int i = 0; i < 20000; ++i) openQuotes += "<a x='";
  for (int i = 0; i < 20000; ++i) comments += "<!--";
  EXPECT_EQ(htmlToPlainText(openQuotes), openQuotes);
  EXPECT_EQ(htmlToPlainText(comments), comments);
}

// Random soup of markup fragments and stray bytes: whatever comes in, the result is valid
// UTF-8 with runs that tile it, and text outside markup survives.
TEST(ParseHtml, ArbitraryInputNeverBreaksTheResult) {
  // The pieces can combine into whole tags, halves of tags, entities and comments. C3 followed by
  // B1 forms a valid letter, while either one alone is invalid.
  const std::vector<std::string> pieces = {
      "<", ">", "/", "b", "i", "p", "li", "font", " color='#abc'", " size=", "'", "\"", "=", "&",
      "#", "x", "41", ";", "amp", "<!--", "-->", " ", "\n", "\xFF", "\xC3", "\xB1", "zz", "<br/>"};
  // A fixed seed gives the same inputs on every run, so a failing round can be repeated.
  std::mt19937 gen(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string html;
    // From 0 to 39 pieces, so some rounds contain nothing but "KEEP".
    const int n = static_cast<int>(gen() % 40);
    for (int k = 0; k < n; ++k) html += pieces[gen() % pieces.size()];
    html += "KEEP";
    const StyledText t = parseHtml(html);
    // The assertions stop at the first bad round and print its input, which is enough to turn it
    // into a row of kCases.
    ASSERT_TRUE(wellFormed(t)) << html;
    ASSERT_TRUE(validUtf8(t.text)) << html;
    // "KEEP" can only be swallowed by an open quote of a tag that never closes, which keeps it.
    ASSERT_NE(t.text.find("KEEP"), std::string::npos) << html;
  }
}

}  // namespace
}  // namespace rt
