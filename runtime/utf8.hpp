#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Byte length of the UTF-8 sequence that `lead` starts; a stray byte counts as one character.
inline std::size_t utf8CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The text with every byte that is not part of a well-formed UTF-8 sequence (a stray or cut-off
// byte, an overlong form, a surrogate, past U+10FFFF) replaced by U+FFFD, so that each
// character counts as one.
inline std::string replaceInvalidUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto sequenceAt = [&](std::size_t i) -> std::size_t {  // its length, or 0
    const std::size_t len = utf8CharLength(byte(i));
    if (len == 1) return byte(i) < 0x80 ? 1 : 0;
    if (i + len > text.size()) return 0;
    std::uint32_t cp = byte(i) & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) ? len : 0;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t len = sequenceAt(i)) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out.append("\xEF\xBF\xBD");
      ++i;
    }
  }
  return out;
}

}  // namespace rt
