#pragma once
// Page 7 of lessons 3 and 4: the cow catcher and the pixie catcher on their game pages.
#include "pages/framework/pagina_juego.hpp"
#include "runtime/loader.hpp"

namespace curso::atrapar {
const PaginaJuego::Descripcion& paginaVacas();    // "U2/L3P7"
const PaginaJuego::Descripcion& paginaDuendes();  // "U2/L4P7"
void registrarAtrapar(rt::MovieLoader& movies);   // both
}
