/*
 * Lists the addresses of the seven page tables and registers each with the movie loader. The
 * tables are function statics, so the pointers stay valid.
 */
#include "activities/drag/paginas/paginas.hpp"

namespace curso::arrastre {

std::vector<const DescripcionPagina*> paginasDeArrastre() {
  return {&paginaL1P4(), &paginaL3P4(), &paginaL8P3(), &paginaL4P3(), &paginaL5P3(), &paginaL1P6(),
          &paginaL3P6()};
}

}  // namespace curso::arrastre

namespace curso {

void registrarArrastres(rt::MovieLoader& movies) {
  for (const arrastre::DescripcionPagina* d : arrastre::paginasDeArrastre()) arrastre::registrar(movies, *d);
}

}  // namespace curso
