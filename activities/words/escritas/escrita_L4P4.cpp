/*
 * Describes one page of gapped sentences about comparatives, pairing each sentence, which gives
 * its adjective in brackets, with the spellings listed for its answer.
 */
#include "activities/words/escritas/paginas_escritas.hpp"

namespace curso {

const DescripcionEscrita& escritaL4P4() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // static objects are destroyed at exit. One-word answers are listed in three capitalisations and
  // two-word answers in four, the extra one capitalising both words, as in More Interesting.
  static const DescripcionEscrita d = {
      .leccion = 4,
      .pagina = 4,
      .titulo = "Comparatives",
      .narracion = {mueve(24, "boy", 2), mueve(109, "boy", 1), mueve(322, "boy", 2), mueve(344, "boy", 1)},
      .items = {
          {2, 164, "A lion is ____ (strong) than a cat.", {"stronger", "Stronger", "STRONGER"}},
          {3, 196, "For me, science is ____ (interesting) than TV.",
           {"more interesting", "More interesting", "More Interesting", "MORE INTERESTING"}},
          {4, 228, "An elephant is ____ (heavy) than a mouse.", {"heavier", "Heavier", "HEAVIER"}},
          {5, 260, "A plane ticket is ____ (expensive) than a bus ticket.",
           {"more expensive", "More expensive", "More Expensive", "MORE EXPENSIVE"}},
          {6, 292, "I am eight and my brother is ten: I am ____ (young) than him.",
           {"younger", "Younger", "YOUNGER"}},
      },
      .mensajeVacio = "mensajeVacio_mc_235",
  };
  return d;
}

}  // namespace curso
