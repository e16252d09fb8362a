#pragma once
// The pencil page: five items, each waiting for its right answer, with a pencil that follows
// the pointer from the first item's stop to the frame after the last one's.
#include <vector>

namespace rt {
class MovieLoader;
}

namespace curso {

struct ItemLapiz {
  int parada;
  const char* clase;  // its right area's class
  const char* texto;
  std::vector<const char*> opciones;
  int correcta;
};
const std::vector<ItemLapiz>& itemsLapiz();

void registrarLapiz(rt::MovieLoader& movies);

}  // namespace curso
