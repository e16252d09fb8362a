#include "runtime/text_field.hpp"

#include <algorithm>

#include "runtime/html.hpp"
#include "runtime/stage.hpp"
#include "runtime/utf8.hpp"

namespace rt {


namespace {
std::size_t countChars(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += utf8CharLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}
}  // namespace

TextField::TextField(double width, double height) : boxWidth(width), boxHeight(height) {}

void TextField::setText(std::string utf8) {
  text_ = std::move(utf8);
  html_.clear();
  isHtml_ = false;
  caret_ = std::min(caret_, length());
}

void TextField::setHtmlText(std::string html) {
  html_ = std::move(html);
  isHtml_ = true;
  text_ = htmlToPlainText(html_);
  caret_ = std::min(caret_, length());
}

void TextField::appendText(const std::string& utf8) {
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
  return std::min(i, text_.size());
}

void TextField::setCaret(std::size_t index) { caret_ = std::min(index, length()); }

void TextField::insertText(const std::string& utf8) {
  if (isHtml_) setText(text_);
  std::string add = replaceInvalidUtf8(utf8);
  if (!multiline) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
  if (maxChars > 0) {
    std::size_t room = maxChars > length() ? maxChars - length() : 0;
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < room && bytes < add.size(); ++n)
      bytes += utf8CharLength(static_cast<unsigned char>(add[bytes]));
    add.resize(std::min(bytes, add.size()));
  }
  text_.insert(byteOffset(caret_), add);
  caret_ += countChars(add);
}

void TextField::backspace() {
  if (caret_ == 0) return;
  std::size_t from = byteOffset(caret_ - 1), to = byteOffset(caret_);
  text_.erase(from, to - from);
  --caret_;
}

void TextField::deleteForward() {
  if (caret_ >= length()) return;
  std::size_t from = byteOffset(caret_), to = byteOffset(caret_ + 1);
  text_.erase(from, to - from);
}

void TextField::moveCaret(int delta) {
  long next = static_cast<long>(caret_) + delta;
  caret_ = static_cast<std::size_t>(std::clamp<long>(next, 0, static_cast<long>(length())));
}

void TextField::caretHome() { caret_ = 0; }
void TextField::caretEnd() { caret_ = length(); }

std::string TextField::displayText() const {
  if (!password) return text_;
  std::string out;
  for (std::size_t n = length(); n > 0; --n) out += "\u2022";
  return out;
}

bool TextField::focused() const {
  Stage* st = stage();
  return st && st->focus() == this;
}

}  // namespace rt
