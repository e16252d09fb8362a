#pragma once
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/loader.hpp"

namespace curso {

struct Cierre {
  int leccion;
  int parada;
  ClipReanuda::Definicion clip;  // the closing clip, which resumes the page at its R
  int clipDesde;  // on stage by the stop frame, at R only after the page halted there
  std::vector<PaginaLeccion::Cue> cues;
};

// The rows of lessons 1 to 8, in lesson order.
const std::vector<Cierre>& cierres();

// The closing pages "U2/L1P8" to "U2/L8P8".
void registrarCierres(rt::MovieLoader& movies);

}  // namespace curso
