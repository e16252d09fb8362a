#pragma once
// The seven drag pages, each a table in its own file.
#include <vector>

#include "activities/drag/pagina_arrastre.hpp"
#include "runtime/loader.hpp"

namespace curso::arrastre {

const DescripcionPagina& paginaL1P4();
const DescripcionPagina& paginaL3P4();
const DescripcionPagina& paginaL8P3();
const DescripcionPagina& paginaL4P3();
const DescripcionPagina& paginaL5P3();
const DescripcionPagina& paginaL1P6();
const DescripcionPagina& paginaL3P6();

// Every drag page, for registration and for the checks of their tables.
std::vector<const DescripcionPagina*> paginasDeArrastre();

}  // namespace curso::arrastre

namespace curso {
// The drag pages' movies, "U2/L1P4" and the others.
void registrarArrastres(rt::MovieLoader& movies);
}
