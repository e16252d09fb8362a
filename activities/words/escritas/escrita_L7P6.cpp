/*
 * Supplies the data of a four-item typed-answer page that shows a dialogue clip in place of a
 * cover.
 */
#include "activities/words/escritas/paginas_escritas.hpp"

namespace curso {

const DescripcionEscrita& escritaL7P6() {
  // The null title works only while conVideo is true: PaginaEscrita reads the title just in the
  // cover branch, which the video replaces.
  static const DescripcionEscrita d = {
      .leccion = 7,
      .pagina = 6,
      .titulo = nullptr,
      .narracion = {muestra(30, "boy", 2), muestra(149, "boy", 1), muestra(281, "boy", 2), muestra(316, "boy", 1)},
      .items = {
          {1, 183, "I always ____ my homework after dinner.", {"do", "Do", "DO"}},
          {2, 207, "We ____ the dishes together.", {"do", "Do", "DO"}},
          {3, 231, "Please don't ____ a noise in class.", {"make", "Make", "MAKE"}},
          {4, 255, "Can you ____ me a favour?", {"do", "Do", "DO"}},
      },
      .mensajeVacio = "mensajeVacio_mc_169",
      .conVideo = true,
  };
  return d;
}

}  // namespace curso
