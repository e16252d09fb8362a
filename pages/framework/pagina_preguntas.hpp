#pragma once
// The question-stop engine: a narrator's opening, one stop per item until its right answer area
// is clicked, a closing narration, the time report. It serves the click-to-choose question pages
// (true or false, choose the option) and the video question pages; each page is one row of a
// table in its kind's folder, and the row's layout says where the items stand.
//
// The page frames alone say when each item comes; a video beside the items decides nothing.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/pagina_paradas.hpp"
#include "runtime/loader.hpp"

namespace curso {

struct ItemPregunta {
  const char* texto;
  std::vector<const char*> opciones;  // in the layout's order
  int correcta;                       // index of the right one
};

struct DescripcionPreguntas {
  enum class Disposicion {
    // An instruction card first; each item's card at the top from its stop until the next item,
    // its options in a row below it (left to right); the page's narrator beside them.
    Fila,
    // The video at the left from frame 2 to SAVE; on each stop only, the question's card and its
    // options in a column at its right (top to bottom); a smaller narrator below them.
    Columna,
  };
  int leccion, pagina;
  Disposicion disposicion = Disposicion::Fila;
  const char* narrador;   // "boy" or "girl"
  bool narradorSeMueve;   // moved to its cue frames and let play, rather than shown there
  std::vector<std::pair<int, int>> apertura;  // speaking, silent
  std::vector<std::pair<int, int>> cierre;    // frame, pose: the closing narration from its first
  std::vector<int> paradas;                   // one per item
  int silencio = 0;                           // the frame that stops every sound, or 0
  FeedbackBien::Definicion bien;  // the right-answer clip
  FeedbackMal::Definicion mal;    // the wrong-answer clip
  const char* nombreMal = "respuestaMal_mc";  // the wrong-answer clip's instance name
  ClaseOpcion areaBien, areaMal;  // the classes of the answer areas
  bool conPelota = false;  // Fila: the ball, and the areas named `buena` and `mala`
  const char* instruccion = nullptr;  // Fila
  const char* encabezado;  // "Statement", "Question": "Question 2 of 6"
  // Columna: a clip of the page's own in the video's place (`video1`), instead of the player.
  std::function<std::shared_ptr<rt::Clip>()> video = {};
  std::vector<ItemPregunta> items;
};

class PaginaPreguntas : public PaginaParadas {
 public:
  explicit PaginaPreguntas(const DescripcionPreguntas& d);

 private:
  void colocaItem(const DescripcionPreguntas& d, int k);
};

// Registers each row's movie "U2/L<l>P<p>"; the rows must outlive the loader.
void registrarPreguntas(rt::MovieLoader& movies, const std::vector<DescripcionPreguntas>& tabla);

}  // namespace curso
