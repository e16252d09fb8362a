/*
 * Supplies the data from which PaginaEscrita builds a page of six typed-answer items; the stops,
 * fields and feedback all come from that class.
 */
#include "activities/words/escritas/paginas_escritas.hpp"

namespace curso {

const DescripcionEscrita& escritaL5P4() {
  // Items must stay in rising stop-frame order: the page ends its cover one frame before the first
  // stop (163) and starts its closing caption one frame after the last (324). Item numbers index
  // an eight-entry vector, so 7 is the highest allowed.
  static const DescripcionEscrita d = {
      .leccion = 5,
      .pagina = 4,
      .titulo = "Superlatives",
      .narracion = {mueve(24, "boy", 2), mueve(109, "boy", 1), mueve(357, "boy", 2), mueve(379, "boy", 1)},
      .items = {
          {2, 164, "The mouse is the ____ (small) animal in the house.", {"smallest", "Smallest", "SMALLEST"}},
          {3, 196, "This is the ____ (expensive) car in the shop.",
           {"most expensive", "Most expensive", "Most Expensive", "MOST EXPENSIVE"}},
          {4, 228, "It is the ____ (interesting) museum in the city.",
           {"most interesting", "Most interesting", "Most Interesting", "MOST INTERESTING"}},
          {5, 260, "Tom is the ____ (funny) boy in my class.", {"funniest", "Funniest", "FUNNIEST"}},
          {6, 292, "Rapa Nui is the ____ (beautiful) island I know.",
           {"most beautiful", "Most beautiful", "Most Beautiful", "MOST BEAUTIFUL"}},
          {7, 323, "Ana is the ____ (young) girl in her family.", {"youngest", "Youngest", "YOUNGEST"}},
      },
      .mensajeVacio = "mensajeVacio_mc_235",
  };
  return d;
}

}  // namespace curso
