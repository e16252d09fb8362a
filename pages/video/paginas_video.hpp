#pragma once
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/loader.hpp"

namespace curso {

// Lessons 6 and 7: the animated clip `video1`, on frames 2 to SAVE, plays by itself while the
// page waits on its stop frame, and lets it go on at its R.
struct AnimacionDePagina5 {
  int leccion;
  int parada;
  ClipReanuda::Definicion clip;
};
const AnimacionDePagina5& animacionL6P5();
const AnimacionDePagina5& animacionL7P5();

// Page 5 of every lesson: "U2/L1P5" to "U2/L8P5" (a video, or on lessons 6 and 7 an animated
// clip).
void registrarPaginasVideo(rt::MovieLoader& movies);
// Page 6 of lessons 2, 4, 5, 6 and 8: the video question pages.
void registrarPreguntasVideo(rt::MovieLoader& movies);
}  // namespace curso
