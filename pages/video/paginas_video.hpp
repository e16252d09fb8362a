#pragma once
#include "runtime/loader.hpp"

namespace curso {
// Page 5 of every lesson: "U2/L1P5" to "U2/L8P5" (a video, or on lessons 6 and 7 an animated
// clip).
void registrarPaginasVideo(rt::MovieLoader& movies);
// Page 6 of lessons 2, 4, 5, 6 and 8: the video question pages.
void registrarPreguntasVideo(rt::MovieLoader& movies);
}  // namespace curso
