#include "activities/choice/paginas_eleccion.hpp"

#include <string>

#include "activities/choice/pagina_escucha.hpp"
#include "activities/choice/pagina_lapiz.hpp"
#include "activities/choice/pagina_vestir.hpp"
#include "activities/choice/paginas_pregunta.hpp"

namespace curso {

void registrarPaginasEleccion(rt::MovieLoader& movies) {
  for (const DescripcionPreguntas& d : paginasPregunta())
    movies.registerMovie("U2/L" + std::to_string(d.leccion) + "P" + std::to_string(d.pagina),
                         [&d] { return std::make_shared<PaginaPreguntas>(d); });
  registrarEscucha(movies);
  registrarLapiz(movies);
  registrarVestir(movies);
}

}  // namespace curso
