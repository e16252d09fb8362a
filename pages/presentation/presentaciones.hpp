#pragma once
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/loader.hpp"

namespace curso {

struct Presentacion {
  int leccion;
  int parada;        // S: the page waits there for its clip
  ClipReanuda::Definicion clip;  // the presentation clip, which resumes the page at its R
  int clipDesde;     // the page frame that first shows it: R comes after the page halts on S
  const char* narrador;  // or null
  std::vector<PaginaLeccion::Cue> cues;
};

// The rows of lessons 1 to 8, in lesson order.
const std::vector<Presentacion>& presentaciones();

// The presentation pages "U2/L1P1" to "U2/L8P1".
void registrarPresentaciones(rt::MovieLoader& movies);

}  // namespace curso
