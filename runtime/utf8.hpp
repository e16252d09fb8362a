#pragma once
#include <cstddef>

namespace rt {

// Byte length of the UTF-8 sequence that `lead` starts; a stray byte counts as one character.
inline std::size_t utf8CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace rt
