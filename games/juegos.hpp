#pragma once
#include <vector>

#include "pages/framework/pagina_juego.hpp"
#include "runtime/loader.hpp"

namespace curso {
// The games of page 7, each under its movie path ("U2/L1P7" … "U2/L8P7").
void registrarJuegos(rt::MovieLoader& movies);
// The rows of their pages, in lesson order.
std::vector<const PaginaJuego::Descripcion*> paginasDeJuego();
}
