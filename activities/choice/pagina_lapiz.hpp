#pragma once
// The pencil page: five items, each waiting for its right answer, with a pencil that follows
// the pointer from the first item's stop to the frame after the last one's.
#include <vector>

#include "pages/framework/opcion_respuesta.hpp"

namespace rt {
class MovieLoader;
}

namespace curso {

struct ItemLapiz {
  int parada;
  const char* clase;  // its right area's class name
  const char* texto;
  std::vector<const char*> opciones;
  int correcta;
};
const std::vector<ItemLapiz>& itemsLapiz();
// Item k's right area (k from 1): it starts the praise and lets the item's highlight
// `destaca<k>` play on.
ClaseOpcion claseBienLapiz(const ItemLapiz& it, int k);

void registrarLapiz(rt::MovieLoader& movies);

}  // namespace curso
