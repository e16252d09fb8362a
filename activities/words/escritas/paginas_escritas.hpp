#pragma once
#include "activities/words/escritas/escritas.hpp"

namespace curso {
// The typed-answer pages: comparatives on lesson 4, page 4; superlatives on lesson 5, page 4;
// two verbs after a dialogue on lesson 7, page 6.
const DescripcionEscrita& escritaL4P4();
const DescripcionEscrita& escritaL5P4();
const DescripcionEscrita& escritaL7P6();
}  // namespace curso
