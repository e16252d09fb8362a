#pragma once
// The video question pages (page 6 of lessons 2, 4, 5, 6 and 8): one row each on the
// question-stop engine, in its column layout.
#include <vector>

#include "pages/framework/pagina_preguntas.hpp"

namespace curso {

const std::vector<DescripcionPreguntas>& preguntasVideo();

}  // namespace curso
