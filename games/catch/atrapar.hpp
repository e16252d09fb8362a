#pragma once
// Page 7 of lessons 3 and 4: the cow catcher and the pixie catcher on their game pages.
#include "runtime/loader.hpp"

namespace curso::atrapar {
void registrarAtrapar(rt::MovieLoader& movies);  // "U2/L3P7" and "U2/L4P7"
}
