#pragma once
// The click-to-choose question pages (true or false, choose the option): one row each on the
// question-stop engine, in its row layout.
#include <vector>

#include "pages/framework/pagina_preguntas.hpp"

namespace curso {

const std::vector<DescripcionPreguntas>& paginasPregunta();

}  // namespace curso
