/*
 * Lays a two-speaker dialogue on a clip: panel and speakers span all its frames, and one frame
 * script per table row sets a speaker's pose. A pose holds until that speaker's next row.
 */
#include "pages/video/dialogo_leccion7.hpp"

#include <string>

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"

namespace curso {

namespace {

struct CueDialogo {
  int marco;             // of the dialogue clip
  const char* hablante;  // "estudiante" or "teacher"
  int pose;
};

// The student takes pose 2 at frame 34 and keeps it until 97 brings pose 1; the row at 855 has no
// successor, so pose 3 lasts to the end.
constexpr CueDialogo kCues[] = {
    {34, "estudiante", 2},  {97, "estudiante", 1},  {118, "teacher", 2},    {151, "teacher", 1},
    {165, "estudiante", 2}, {220, "estudiante", 1}, {235, "teacher", 3},    {276, "teacher", 1},
    {288, "estudiante", 2}, {473, "estudiante", 1}, {482, "teacher", 2},    {515, "teacher", 1},
    {531, "estudiante", 2}, {708, "estudiante", 1}, {723, "teacher", 2},    {829, "teacher", 1},
    {855, "estudiante", 3},
};

}  // namespace

void colocaDialogoLeccion7(rt::Clip& clip, const CajaDialogo& caja) {
  const int fin = clip.totalFrames();
  // The box is captured by value because the caller may pass a temporary.
  clip.place(1, fin, "fondo", [caja] { return art::panel(520, caja.alto); });
  for (const bool nina : {false, true})
    clip.place(1, fin, nina ? "teacher" : "estudiante",
               [nina, caja] { return art::at(narrador(nina, caja.tamano), nina ? 330 : caja.xEstudiante, caja.y); });
  for (const CueDialogo& c : kCues) {
    const std::string quien = c.hablante;
    const int pose = c.pose;
    clip.frameScript(c.marco, [&clip, quien, pose] { clip.get<rt::Clip>(quien).gotoAndStop(pose); });
  }
}

}  // namespace curso
