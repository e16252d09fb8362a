#pragma once
#include "activities/words/armado/armado.hpp"

namespace curso {
// Lesson 6, page 4: the word builder's eight words, its frames and its narrator.
const DescripcionArmado& armadoL6P4();
}
