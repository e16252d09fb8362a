#pragma once
#include "runtime/loader.hpp"

namespace curso {
// Page 5 of every lesson: "U2/L1P5" to "U2/L8P5" (a video, or on lessons 6 and 7 an animated
// clip).
void registrarPaginasVideo(rt::MovieLoader& movies);
}  // namespace curso
