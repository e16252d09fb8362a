/*
 * Gathers this folder's page registrations behind one call, passing the question pages' shared
 * table along and letting the other three pages register themselves.
 */
#include "activities/choice/paginas_eleccion.hpp"

#include "activities/choice/pagina_escucha.hpp"
#include "activities/choice/pagina_lapiz.hpp"
#include "activities/choice/pagina_vestir.hpp"
#include "activities/choice/preguntas_eleccion.hpp"

namespace curso {

void registrarPaginasEleccion(rt::MovieLoader& movies) {
  registrarPreguntas(movies, paginasPregunta());
  registrarEscucha(movies);
  registrarLapiz(movies);
  registrarVestir(movies);
}

}  // namespace curso
