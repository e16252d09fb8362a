#include "runtime/html.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

namespace rt {

namespace {

constexpr std::size_t kMaxDepth = 64;
constexpr double kMinSize = 1, kMaxSize = 500;  // px; keeps hostile sizes from reaching layout
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kBullet = "\xE2\x80\xA2 ";      // "• "

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0 (overlong forms, surrogates
// and code points above U+10FFFF are not well-formed).
std::size_t validSequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(0);
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c >= 0xE0 && c <= 0xEF) len = 3;
  else if (c >= 0xF0 && c <= 0xF4) len = 4;
  else return 0;
  if (c == 0xE0) lo = 0xA0;
  if (c == 0xED) hi = 0x9F;
  if (c == 0xF0) lo = 0x90;
  if (c == 0xF4) hi = 0x8F;
  if (s.size() < len || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < len; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return len;
}

// Every byte outside a well-formed sequence, and NUL (which would cut the text short further
// down), becomes U+FFFD; the markup characters are ASCII and survive unchanged.
std::string sanitizeUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c != 0 && c < 0x80) {
      out += in[i++];
    } else if (const std::size_t len = c == 0 ? 0 : validSequenceLength(in.substr(i))) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

struct Entity {
  char32_t codePoint;
  std::size_t length;  // bytes from '&' through ';'
};

// The entity at the start of s (which starts with '&'), if it is one of ours and complete.
std::optional<Entity> readEntity(std::string_view s) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"&lt;", '<'},     {"&gt;", '>'},      {"&amp;", '&'},
      {"&quot;", '"'},   {"&apos;", '\''},   {"&nbsp;", 0xA0},
  };
  for (const auto& [name, cp] : kNamed)
    if (s.starts_with(name)) return Entity{cp, name.size()};
  if (s.size() < 3 || s[1] != '#') return std::nullopt;

  const bool hex = s[2] == 'x' || s[2] == 'X';
  std::size_t i = hex ? 3 : 2;
  const std::size_t firstDigit = i;
  char32_t value = 0;
  bool tooLarge = false;
  for (; i < s.size() && (hex ? isHex(s[i]) : isDigit(s[i])); ++i) {
    value = value * (hex ? 16 : 10) + (hex ? hexValue(s[i]) : s[i] - '0');
    if (value > 0x10FFFF) {
      tooLarge = true;
      value = 0;  // keeps the accumulator from wrapping; the digits are still consumed
    }
  }
  if (i == firstDigit || i >= s.size() || s[i] != ';') return std::nullopt;
  if (tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
  return Entity{value, i + 1};
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      if (const auto e = readEntity(s.substr(i))) {
        appendUtf8(out, e->codePoint);
        i += e->length;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false, selfClosing = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // lower-case name, decoded value
  std::size_t end = 0;  // just past '>'
};

// The tag starting at s[lt] == '<', if it is complete. A '<' outside quotes before the closing
// '>' means the first '<' was text; stopping there also keeps every scan short.
std::optional<Tag> readTag(std::string_view s, std::size_t lt) {
  Tag tag;
  std::size_t i = lt + 1;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  if (i >= s.size() || !isAlpha(s[i])) return std::nullopt;
  const std::size_t nameBegin = i;
  while (i < s.size() && (isAlpha(s[i]) || isDigit(s[i]))) ++i;
  tag.name = lower(s.substr(nameBegin, i - nameBegin));

  const auto skipSpaces = [&] {
    while (i < s.size() && isSpace(s[i])) ++i;
  };
  const auto endsName = [](char c) {
    return isSpace(c) || c == '=' || c == '>' || c == '/' || c == '<';
  };
  for (;;) {
    skipSpaces();
    if (i >= s.size() || s[i] == '<') return std::nullopt;
    if (s[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    if (s[i] == '/') {
      if (i + 1 < s.size() && s[i + 1] == '>') {
        tag.selfClosing = true;
        tag.end = i + 2;
        return tag;
      }
      ++i;
      continue;
    }
    const std::size_t attrBegin = i;
    do ++i;  // at least one character, so a lone '=' cannot stall the scan
    while (i < s.size() && !endsName(s[i]));
    std::string attrName = lower(s.substr(attrBegin, i - attrBegin));
    std::string value;
    skipSpaces();
    if (i < s.size() && s[i] == '=') {
      ++i;
      skipSpaces();
      if (i >= s.size()) return std::nullopt;
      if (s[i] == '"' || s[i] == '\'') {
        const std::size_t close = s.find(s[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = decodeEntities(s.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        const std::size_t valueBegin = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != '<') ++i;
        value = decodeEntities(s.substr(valueBegin, i - valueBegin));
      }
    }
    tag.attributes.emplace_back(std::move(attrName), std::move(value));
  }
}

// What one element adds to the style it sits in.
struct StyleChange {
  bool bold = false, italic = false, underline = false;
  std::optional<std::uint32_t> color;
  std::optional<double> size;      // absolute px
  std::optional<double> sizeStep;  // relative to the enclosing size
  std::optional<std::string> face;
};

std::optional<std::uint32_t> parseColor(std::string_view v) {
  v = trim(v);
  if ((v.size() != 7 && v.size() != 4) || v[0] != '#') return std::nullopt;
  if (!std::all_of(v.begin() + 1, v.end(), isHex)) return std::nullopt;
  std::uint32_t rgb = 0;
  for (char c : v.substr(1)) {
    const std::uint32_t d = static_cast<std::uint32_t>(hexValue(c));
    rgb = v.size() == 7 ? (rgb << 4) | d : (rgb << 8) | (d << 4) | d;  // "#RGB" doubles each digit
  }
  return rgb;
}

std::optional<double> parseNumber(std::string_view v) {
  double d = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

void readFontSize(std::string_view v, StyleChange& change) {
  v = trim(v);
  if (v.empty()) return;
  if (v[0] == '+' || v[0] == '-') {
    if (const auto step = parseNumber(v.substr(1))) change.sizeStep = v[0] == '-' ? -*step : *step;
  } else if (const auto px = parseNumber(v); px && *px > 0) {
    change.size = px;
  }
}

std::optional<StyleChange> styleChangeOf(const Tag& tag) {
  StyleChange change;
  if (tag.name == "b" || tag.name == "strong") change.bold = true;
  else if (tag.name == "i" || tag.name == "em") change.italic = true;
  else if (tag.name == "u") change.underline = true;
  else if (tag.name == "font") {
    for (const auto& [name, value] : tag.attributes) {
      if (name == "color") change.color = parseColor(value);
      else if (name == "size") readFontSize(value, change);
      else if (name == "face" && !trim(value).empty()) change.face = std::string(trim(value));
    }
  } else {
    return std::nullopt;
  }
  return change;
}

bool isStyleElement(std::string_view name) {
  return name == "b" || name == "strong" || name == "i" || name == "em" || name == "u" ||
         name == "font";
}

TextStyle applyChange(const StyleChange& change, const TextStyle& parent) {
  TextStyle s = parent;
  s.bold = s.bold || change.bold;
  s.italic = s.italic || change.italic;
  s.underline = s.underline || change.underline;
  if (change.color) s.color = change.color;
  if (change.face) s.face = change.face;
  if (change.size) s.size = std::clamp(*change.size, kMinSize, kMaxSize);
  else if (change.sizeStep && parent.size)
    s.size = std::clamp(*parent.size + *change.sizeStep, kMinSize, kMaxSize);
  return s;
}

class Parser {
 public:
  Parser(std::string_view source, const TextStyle& base) : src_(source), base_(base) {}

  StyledText run() {
    std::size_t i = 0;
    while (i < src_.size()) {
      const char c = src_[i];
      if (c == '<') {
        i = markup(i);
      } else if (c == '&') {
        if (const auto e = readEntity(src_.substr(i))) {
          character(e->codePoint);
          i += e->length;
        } else {
          visible("&");
          ++i;
        }
      } else if (isSpace(c)) {
        space();
        ++i;
      } else {
        std::size_t j = i + 1;
        while (j < src_.size() && src_[j] != '<' && src_[j] != '&' && !isSpace(src_[j])) ++j;
        visible(src_.substr(i, j - i));
        i = j;
      }
    }
    // Whitespace and paragraph ends still pending at the end show nothing.
    return std::move(out_);
  }

 private:
  struct OpenElement {
    std::string name;
    StyleChange change;
    TextStyle style;  // the style inside it, all enclosing elements applied
  };

  const TextStyle& style() const { return open_.empty() ? base_ : open_.back().style; }

  // Handles the '<' at i; returns where the text goes on.
  std::size_t markup(std::size_t i) {
    if (src_.substr(i).starts_with("<!--") && !unterminatedComment_) {
      const std::size_t close = src_.find("-->", i + 4);
      if (close != std::string_view::npos) return close + 3;
      unterminatedComment_ = true;  // no later comment can be closed either
    } else if (auto tag = readTag(src_, i)) {
      tag->closing ? endTag(*tag) : startTag(*tag);
      return tag->end;
    }
    visible("<");
    return i + 1;
  }

  void startTag(const Tag& tag) {
    if (tag.name == "br") {
      lineBreak();
    } else if (tag.name == "p") {
      paragraphBoundary();
    } else if (tag.name == "li") {
      paragraphBoundary();
      visible(kBullet);
      dropSpace_ = true;
    } else if (!tag.selfClosing) {
      if (auto change = styleChangeOf(tag)) open(tag.name, std::move(*change));
    }
  }

  void endTag(const Tag& tag) {
    if (tag.name == "p" || tag.name == "li") paragraphBoundary();
    else if (isStyleElement(tag.name)) close(tag.name);
  }

  void open(const std::string& name, StyleChange change) {
    if (open_.size() >= kMaxDepth) {
      ++overflow_[name];  // so that its closing tag does not end an outer element
      return;
    }
    TextStyle inner = applyChange(change, style());
    open_.push_back({name, std::move(change), std::move(inner)});
  }

  // Ends the innermost open element of that name; the elements opened inside it stay open and
  // lose only what it gave them.
  void close(const std::string& name) {
    if (auto it = overflow_.find(name); it != overflow_.end() && it->second > 0) {
      --it->second;
      return;
    }
    for (std::size_t k = open_.size(); k-- > 0;) {
      if (open_[k].name != name) continue;
      open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
      for (std::size_t j = k; j < open_.size(); ++j)
        open_[j].style = applyChange(open_[j].change, j == 0 ? base_ : open_[j - 1].style);
      return;
    }
  }

  void character(char32_t cp) {
    if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f') {
      space();
      return;
    }
    std::string bytes;
    appendUtf8(bytes, cp);
    visible(bytes);
  }

  void visible(std::string_view bytes) {
    if (pendingBreak_) append("\n", breakStyle_);
    else if (pendingSpace_) append(" ", spaceStyle_);
    pendingBreak_ = pendingSpace_ = false;
    append(bytes, style());
    dropSpace_ = false;
  }

  // A space shows only between two visible pieces of one line.
  void space() {
    if (dropSpace_ || pendingSpace_) return;
    pendingSpace_ = true;
    spaceStyle_ = style();
  }

  // Paragraphs never leave empty lines or a trailing newline: the break is written only when
  // more text follows on a new line.
  void paragraphBoundary() {
    pendingSpace_ = false;
    dropSpace_ = true;
    if (!pendingBreak_ && !out_.text.empty() && out_.text.back() != '\n') {
      pendingBreak_ = true;
      breakStyle_ = style();
    }
  }

  void lineBreak() {
    if (pendingBreak_) append("\n", breakStyle_);
    pendingBreak_ = pendingSpace_ = false;
    append("\n", style());
    dropSpace_ = true;
  }

  void append(std::string_view bytes, const TextStyle& s) {
    const std::size_t begin = out_.text.size();
    out_.text.append(bytes);
    if (!out_.runs.empty() && out_.runs.back().style == s) out_.runs.back().end = out_.text.size();
    else out_.runs.push_back({begin, out_.text.size(), s});
  }

  std::string_view src_;
  TextStyle base_;
  StyledText out_;
  std::vector<OpenElement> open_;
  std::map<std::string, int> overflow_;  // elements opened past kMaxDepth and not yet closed
  bool dropSpace_ = true;                // at a line start
  bool pendingSpace_ = false;
  TextStyle spaceStyle_;
  bool pendingBreak_ = false;
  TextStyle breakStyle_;
  bool unterminatedComment_ = false;
};

}  // namespace

StyledText parseHtml(std::string_view html, const TextStyle& base) {
  const std::string source = sanitizeUtf8(html);
  return Parser(source, base).run();
}

std::string htmlToPlainText(std::string_view html) { return parseHtml(html).text; }

}  // namespace rt
