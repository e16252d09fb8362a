/*
 * Supplies the word builder with one page's data: the words with their layout, clues and stop
 * frames, the narrator's cues and the praise clip that ends a word. ArmadoPalabras derives its
 * labels, frame scripts and letter positions from this table.
 */
#include "activities/words/armado/palabras_L6P4.hpp"

namespace curso {

// The island lesson's words, each holding a letter twice.
const DescripcionArmado& armadoL6P4() {
  // Static because the page keeps a reference to it, not a copy. Word frames must rise from the
  // set-up frame: solving the word at 159 plays on from label p2 at 160. The 20 characters of the
  // second word start at x 70, 45 apart, so the last stands at 925.
  static const DescripcionArmado d = {
      .leccion = 6,
      .pagina = 4,
      .marcoPreparacion = 144,
      .palabras = {
          {"statue", 350, 50, 159, "A figure made of stone, like the moai."},
          {"wonderful landscapes", 70, 45, 182, "Very beautiful views of the land."},
          {"people", 350, 50, 205, "Men, women and children."},
          {"typical food", 220, 50, 228, "What people usually eat in a place."},
          {"traditional dish", 200, 40, 251, "A meal that a place has cooked for many years."},
          {"volcano", 350, 50, 274, "A mountain with fire inside."},
          {"seafood", 330, 50, 298, "Fish and shellfish that we eat."},
          {"pineapple", 300, 50, 321, "A big sweet fruit with a hard skin."},
      },
      .cues = {{30, "boy", 2}, {102, "boy", 1}, {366, "boy", 2}, {401, "boy", 1}},
      .palabraBien = ClipReanuda::salto(55),
  };
  return d;
}

}  // namespace curso
