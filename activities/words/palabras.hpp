#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The word activities: the word builder "U2/L6P4" and the word search "U2/L8P4".
void registrarPalabras(rt::MovieLoader& movies);
}
