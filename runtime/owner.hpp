#pragma once
#include <cstdint>

namespace rt {

// Identifies whoever started a timer, a sound, a request or a listener, so that everything it
// started ends with it. Every display object has one; a content movie's objects are released
// together when the movie is unloaded.
using OwnerId = std::uint64_t;
inline constexpr OwnerId kNoOwner = 0;

// A fresh, never reused id.
OwnerId newOwnerId();

}  // namespace rt
