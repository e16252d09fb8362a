#pragma once
#include "activities/words/sopa/sopa.hpp"

namespace curso {
// Lesson 8, page 4: the word search's three grids, its word clips, narrator and clock.
const DescripcionSopa& sopaL8P4();
}
