#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The word activities: the word builder "U2/L6P4".
void registrarPalabras(rt::MovieLoader& movies);
}
