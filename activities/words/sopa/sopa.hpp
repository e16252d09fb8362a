#pragma once
// The word search: after an introduction the page rests on one frame per letter grid while a
// clock runs. Every letter of a word is a cell of its own that, clicked, marks its letter and
// steps its word clip; a word clip stepped once per letter plays its closing and steps its
// grid's counter; the fifth counted word lets the page go on to the next grid. A cell outside
// the words plays the try-again clip; the clock's last frame starts the whole page over.
#include <utility>
#include <vector>

#include "pages/framework/pagina_leccion.hpp"

namespace curso {

// The frames of a word clip: rest frames 1 to `letras`, then its closing from `letras` + 1 to
// `ultimo`, where it steps its grid's counter.
struct FormaPalabra {
  const char* clase;
  int letras;
  int ultimo;
};

struct PalabraSopa {
  const char* texto;    // lower case
  int fila, columna;    // its first letter in the grid, from 0
  int df, dc;           // one letter to the next: (0, 1) across, (1, 0) down, (1, 1) diagonal
  const char* clip;     // the word clip; its letter marks are named after it: "<clip>_1", ...
  const char* forma;    // the class of its word clip
  std::vector<const char*> celdas;  // the class of each letter's cell, first letter first
};

struct PuzzleSopa {
  int marco;              // the page rests there while the grid is worked
  const char* contador;   // its word counter
  std::vector<const char*> grilla;  // the rows of letters; places outside the words are wrong cells
  std::vector<PalabraSopa> palabras;
};

struct DescripcionSopa {
  int leccion, pagina;
  std::vector<PuzzleSopa> puzzles;
  std::vector<FormaPalabra> formas;
  std::vector<PaginaLeccion::Cue> cues;  // the page's narrator
  // The clock: its run from the label "in" to its last frame, the time-out; its own narrator
  // speaks from the first frame of each span and falls silent at the second.
  int relojIn, relojFin;
  std::vector<std::pair<int, int>> vozReloj;
};

// The form of a word clip by its class; a class the table does not hold is refused.
const FormaPalabra& formaDe(const DescripcionSopa& d, const char* clase);

class SopaLetras : public PaginaLeccion {
 public:
  explicit SopaLetras(const DescripcionSopa& d);

 private:
  void presentaPuzzle(const PuzzleSopa& p, int numero);

  const DescripcionSopa& d_;
};

}  // namespace curso
