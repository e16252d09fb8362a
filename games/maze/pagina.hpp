#pragma once
#include "pages/framework/pagina_juego.hpp"
#include "runtime/loader.hpp"

namespace curso {
// Page 7 of lesson 6, the maze game, under "U2/L6P7": the page's row, and its registration.
const PaginaJuego::Descripcion& paginaLaberinto();
void registrarLaberinto(rt::MovieLoader& movies);
}  // namespace curso
