#pragma once
// The dialogue of lesson 7 between a student and a teacher: at each frame of the dialogue clip
// one speaker is shown at a pose and held there (1 silent, 2 speaking, 3 a further pose). Page 5
// plays it with its narration; any page of the lesson that shows the same dialogue places it
// with `colocaDialogoLeccion7`.
#include "runtime/clip.hpp"

namespace curso {

constexpr int kMarcosDialogoLeccion7 = 898;  // its last frame

// Where a page shows it: the panel's height, the speakers' size and place (the teacher stands
// at x 330).
struct CajaDialogo {
  double alto;
  double tamano;
  double xEstudiante, y;
};

// Lays the dialogue on `clip`, over all its frames: the panel, the speakers `estudiante` and
// `teacher`, and their poses frame by frame.
void colocaDialogoLeccion7(rt::Clip& clip, const CajaDialogo& caja);

}  // namespace curso
