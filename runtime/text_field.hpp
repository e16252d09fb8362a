#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display_object.hpp"

namespace rt {

struct TextFormat {
  std::string font = "DejaVu Sans";
  double size = 14;  // px
  std::uint32_t color = 0x000000;
  bool bold = false, italic = false, underline = false;
  enum class Align { Left, Centre, Right } align = Align::Left;
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// A text box of fixed size: dynamic text, HTML text (kept as given) or an input field.
class TextField : public DisplayObject {
 public:
  enum class Type { Dynamic, Input };

  TextField(double width = 100, double height = 20);
  std::string_view kind() const override { return "text"; }
  unsigned typeBits() const override { return type_bit::TextField; }

  Type type = Type::Dynamic;
  bool password = false;  // input shown as bullets
  bool multiline = false;
  bool wordWrap = false;
  bool selectable = true;
  std::size_t maxChars = 0;  // 0: no limit (counted in characters)
  TextFormat format;
  bool border = false, background = false;
  std::uint32_t borderColor = 0x000000, backgroundColor = 0xFFFFFF;
  Watched<double> boxWidth{*this, 0}, boxHeight{*this, 0};

  const std::string& text() const { return text_; }  // plain text (HTML: its text)
  void setText(std::string utf8);
  const std::string& htmlText() const { return html_; }
  bool isHtml() const { return isHtml_; }
  void setHtmlText(std::string html);
  void appendText(const std::string& utf8);

  // Editing, in characters (code points), never splitting one. The selection runs from its
  // anchor to the caret; it is empty when they stand together. Typing, Backspace and Delete
  // replace a selection; moving the caret with `extend` moves only the caret, otherwise the
  // anchor comes along and the selection ends.
  std::size_t caret() const { return caret_; }
  void setCaret(std::size_t index);
  void setSelection(std::size_t anchor, std::size_t caret);
  void selectAll();
  std::size_t selectionBegin() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  void insertText(const std::string& utf8);  // at the caret, within maxChars
  void backspace();
  void deleteForward();
  void moveCaret(int delta, bool extend = false);
  void caretHome(bool extend = false);
  void caretEnd(bool extend = false);
  std::size_t length() const;  // characters
  std::string displayText() const;  // what is drawn: bullets for a password

  bool focused() const;
  Rect localBounds() const override { return {0, 0, boxWidth, boxHeight}; }

 private:
  std::size_t byteOffset(std::size_t charIndex) const;
  std::string text_, html_;
  bool isHtml_ = false;
  void deleteSelection();
  void moveCaretTo(std::size_t index, bool extend);
  std::size_t caret_ = 0, anchor_ = 0;
};

template <>
struct TypeBitOf<TextField> {
  static constexpr unsigned value = type_bit::TextField;
};

}  // namespace rt
