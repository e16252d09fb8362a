#pragma once
// What the drag pages' tables share: the unit's words, a grid, the shared clips, two kinds of set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/drag/pagina_arrastre.hpp"

namespace curso::arrastre {

struct Par {
  const char* pais;
  const char* nacionalidad;
};
// Thirty countries and their nationalities.
const std::vector<Par>& pares();

// The place of cell i (from 0) of a grid of `columnas` columns from (x0, y0), dx and dy apart.
rt::Point enRejilla(int i, int columnas, double x0, double y0, double dx, double dy);

// A clip of the page's own from a factory of the shared clips (the framework's feedback clips).
ClipDePagina clipMal(const std::string& nombre, const std::string& clase, int desde, int hasta);
ClipDePagina clipBien(const std::string& nombre, int desde, int hasta);

// The hit actions "to frame 2" of these clips.
std::vector<AccionClip> alMarco2(const std::vector<std::string>& clips);

// A set of a choice of two: a sentence with a blank for the right item ("btn1" + letter) and a
// tray for the distractor ("btn2" + letter), each with its own target.
struct Oracion {
  const char* antes;     // the sentence before the blank's line ("Marco is from Italy.")
  const char* sujeto;    // what stands before the blank ("He is")
  const char* correcta;  // the right item
  const char* otra;      // the distractor
};
// Set k (0 to 5) on frames [marco, hasta]; the sentence itself is a clip of the page (the
// second value).
std::pair<GrupoDePagina, ClipDePagina> dosOpciones(int k, int marco, int hasta, const Oracion& o);

// A counted set k (0 to 5) of n items with no hit actions of the page, jumping to "buena" + (k + 1)
// when complete: nationalities from the pair `primerPar` on, to drop on their countries, in
// the area between the narrators.
GrupoDePagina conSalto(int k, int marco, int hasta, int n, int primerPar);

}  // namespace curso::arrastre
