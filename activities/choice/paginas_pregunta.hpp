#pragma once
// The question-stop pages: a narrator's opening, one stop per item until its right area is
// clicked, a closing narration, the time report. Each page is one row of descriptions.
#include <string>
#include <utility>
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_paradas.hpp"

namespace curso {

struct ItemPregunta {
  const char* texto;
  std::vector<const char*> opciones;  // left to right
  int correcta;                       // index of the right one
};

struct DescripcionPreguntas {
  int leccion, pagina;
  const char* narrador;  // "boy" or "girl"
  bool narradorSeMueve;  // moved to its cue frames and let play, rather than shown there
  std::vector<std::pair<int, int>> apertura;  // speaking, silent
  std::pair<int, int> cierre;
  std::vector<int> paradas;  // one per item
  const char* bien;          // the right-answer clip's class
  FeedbackMal::Definicion mal;  // the wrong-answer clip
  const char* nombreMal;     // the wrong-answer clip's instance name
  const char* claseBien;     // classes of the answer areas
  const char* claseMal;
  bool conPelota;  // the ball, and the areas named `buena` and `mala`
  const char* instruccion;
  const char* encabezado;  // "Statement", "Question"
  std::vector<ItemPregunta> items;
};

const std::vector<DescripcionPreguntas>& paginasPregunta();

class PaginaPreguntas : public PaginaParadas {
 public:
  explicit PaginaPreguntas(const DescripcionPreguntas& d);
};

}  // namespace curso
