/*
 * Keeps a field's text, caret and selection, and edits in whole characters although the string is
 * stored as UTF-8 bytes. Positions are character indexes, which byteOffset() turns into byte
 * positions before the string is cut or extended. setCaret() clamps to the current length, so an
 * edit changes the string first and moves the caret afterwards.
 */
#include "runtime/text_field.hpp"

#include <algorithm>

#include "runtime/html.hpp"
#include "runtime/stage.hpp"
#include "runtime/utf8.hpp"

namespace rt {


namespace {
// Steps from lead byte to lead byte, so a two-byte letter counts once. A character cut off at the
// end still counts as one.
std::size_t countChars(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += utf8CharLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}
}  // namespace

TextField::TextField(double width, double height)
    : boxWidth(*this, width), boxHeight(*this, height) {}

void TextField::setText(std::string utf8) {
  text_ = std::move(utf8);
  html_.clear();
  isHtml_ = false;
  setCaret(caret_);
}

void TextField::setHtmlText(std::string html) {
  html_ = std::move(html);
  isHtml_ = true;
  text_ = htmlToPlainText(html_);
  setCaret(caret_);
}

void TextField::appendText(const std::string& utf8) {
  // Appending to HTML makes the field plain and ends the selection. Plain text only grows here, so
  // caret and selection stay in range untouched.
  if (isHtml_) {
    setText(text_ + utf8);
  } else {
    text_ += utf8;
  }
}

std::size_t TextField::length() const { return countChars(text_); }

std::size_t TextField::byteOffset(std::size_t charIndex) const {
  std::size_t i = 0;
  for (std::size_t n = 0; n < charIndex && i < text_.size(); ++n)
    i += utf8CharLength(static_cast<unsigned char>(text_[i]));
  // An index past the text gives its size, and so does a last character that is cut off, whose
  // step would pass the end.
  return std::min(i, text_.size());
}

void TextField::setCaret(std::size_t index) { anchor_ = caret_ = std::min(index, length()); }

void TextField::setSelection(std::size_t anchor, std::size_t caret) {
  const std::size_t n = length();
  anchor_ = std::min(anchor, n);
  caret_ = std::min(caret, n);
}

void TextField::selectAll() { setSelection(0, length()); }

void TextField::deleteSelection() {
  const std::size_t from = byteOffset(selectionBegin()), to = byteOffset(selectionEnd());
  text_.erase(from, to - from);
  setCaret(selectionBegin());
}

void TextField::insertText(const std::string& utf8) {
  if (isHtml_) setText(text_);
  // Done before the limit is counted, so replaced characters make room: with maxChars 5, five
  // characters and two of them selected, two can be typed.
  if (hasSelection()) deleteSelection();
  std::string add = replaceInvalidUtf8(utf8);
  if (!multiline) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
  if (maxChars > 0) {
    // The subtraction is unsigned, so a text already over the limit must give 0 rather than wrap
    // round.
    std::size_t room = maxChars > length() ? maxChars - length() : 0;
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < room && bytes < add.size(); ++n)
      bytes += utf8CharLength(static_cast<unsigned char>(add[bytes]));
    add.resize(std::min(bytes, add.size()));
  }
  text_.insert(byteOffset(caret_), add);
  setCaret(caret_ + countChars(add));
}

void TextField::backspace() {
  if (hasSelection()) return deleteSelection();
  if (caret_ == 0) return;
  std::size_t from = byteOffset(caret_ - 1), to = byteOffset(caret_);
  text_.erase(from, to - from);
  setCaret(caret_ - 1);
}

void TextField::deleteForward() {
  if (hasSelection()) return deleteSelection();
  if (caret_ >= length()) return;
  std::size_t from = byteOffset(caret_), to = byteOffset(caret_ + 1);
  text_.erase(from, to - from);
}

void TextField::moveCaretTo(std::size_t index, bool extend) {
  // setCaret() moves both ends, so the old anchor is kept aside for extending.
  const std::size_t anchor = anchor_;
  setCaret(index);
  if (extend) anchor_ = anchor;
}

void TextField::moveCaret(int delta, bool extend) {
  // Without extend, a selection collapses to the side the caret moves towards.
  if (!extend && hasSelection()) return setCaret(delta < 0 ? selectionBegin() : selectionEnd());
  // Signed, so that moving left from 0 clamps to 0 instead of wrapping to a huge index.
  long next = static_cast<long>(caret_) + delta;
  moveCaretTo(static_cast<std::size_t>(std::clamp<long>(next, 0, static_cast<long>(length()))), extend);
}

void TextField::caretHome(bool extend) { moveCaretTo(0, extend); }
void TextField::caretEnd(bool extend) { moveCaretTo(length(), extend); }

std::string TextField::displayText() const {
  if (!password) return text_;
  std::string out;
  // One bullet per character, not per byte, so caret indexes fit the drawn text too.
  for (std::size_t n = length(); n > 0; --n) out += "\u2022";
  return out;
}

bool TextField::focused() const {
  Stage* st = stage();
  return st && st->focus() == this;
}

}  // namespace rt
