#pragma once
// The dialogue of lesson 7 between a student and a teacher: at each frame of the dialogue clip
// one speaker is shown at a pose and held there (1 silent, 2 speaking, 3 a further pose). Page 5
// plays it in its clip; any page of the lesson that plays the same dialogue uses this table.
#include <vector>

namespace curso {

struct CueDialogo {
  int marco;            // of the dialogue clip
  const char* hablante;  // "estudiante" or "teacher"
  int pose;
};

const std::vector<CueDialogo>& dialogoLeccion7();

}  // namespace curso
