#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The look of a stretch of text; unset fields mean "as the field's default".
struct TextStyle {
  bool bold = false, italic = false, underline = false;
  std::optional<std::uint32_t> color;  // 0xRRGGBB
  std::optional<double> size;          // px
  std::optional<std::string> face;
  bool operator==(const TextStyle&) const = default;
};

struct StyledRun {
  std::size_t begin, end;  // byte offsets into the text
  TextStyle style;
  bool operator==(const StyledRun&) const = default;
};

struct StyledText {
  std::string text;             // UTF-8, paragraphs joined by '\n'
  std::vector<StyledRun> runs;  // cover the text, in order, no overlap; neighbours differ in style
};

// The small HTML subset that text fields show:
//   p (paragraph), br, li (line starting with "• "), b/strong, i/em, u,
//   font (color "#RRGGBB" or "#RGB"; size in px, or "+n"/"-n" relative to the enclosing size;
//   face), a (its text only; the link is never followed). Every other tag is dropped and its
//   content kept; comments are dropped.
// Entities: &lt; &gt; &amp; &quot; &apos; &nbsp; &#NN; &#xHH; (code points that cannot be
// shown become U+FFFD); any other '&' is text.
// Whitespace as in HTML: each run of spaces, tabs and newlines in the source is one space,
// dropped at the start and end of a line; only p, li and br break lines.
// Malformed markup never loses text: a '<' that starts no complete tag, a stray '>' and unknown
// entities stay as text; unclosed elements last to the end; a closing tag ends its element even
// out of order (the others stay open); a closing tag with nothing to close is dropped. Invalid
// UTF-8 bytes and NUL become U+FFFD. Style nesting deeper than 64 keeps its text and the
// outer styles. Sizes are kept within 1..500 px. Nothing is ever loaded.
StyledText parseHtml(std::string_view html, const TextStyle& base = {});

std::string htmlToPlainText(std::string_view html);  // = parseHtml(html).text

}  // namespace rt
