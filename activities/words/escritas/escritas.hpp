#pragma once
// The typed-answer pages: a narrated page that stops at each item until its typed answer is
// accepted. An item's check button runs the quizzes' typed-answer check on its field: an empty
// answer starts the empty-answer prompt, an accepted spelling the praise clip (whose end lets
// the page play on to the next item), anything else empties the field and starts the try-again
// clip. Nothing typed is counted, stored or sent.
#include <string>
#include <vector>

#include "pages/framework/pagina_paradas.hpp"

namespace curso {

struct ItemEscrito {
  int numero;            // the digit of its field, button and text: respuesta2a, check2_btn, texto2a
  int parada;            // its stop frame
  const char* pregunta;  // what the student reads
  std::vector<const char*> aceptadas;  // its accepted spellings, the lower-case form first
};

struct DescripcionEscrita {
  int leccion, pagina;
  const char* titulo;                   // of the introduction (none with the video)
  std::vector<AccionPagina> narracion;  // the narrator's cues
  std::vector<ItemEscrito> items;
  const char* mensajeVacio;             // the class of its empty-answer prompt
  bool conVideo = false;                // the dialogue clip `video1` plays beside the items
};

class PaginaEscrita : public PaginaParadas {
 public:
  explicit PaginaEscrita(const DescripcionEscrita& d);

 private:
  void espera(int numero);
  void presionado(rt::Event& e);
  void respuesta(const ItemEscrito& item);

  const DescripcionEscrita& d_;
  std::vector<std::string> textos_;  // texto<N>a: the field as read by its latest check, by item
};

}  // namespace curso
