#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The word activities: the typed-answer pages "U2/L4P4", "U2/L5P4" and "U2/L7P6", the word
// builder "U2/L6P4" and the word search "U2/L8P4".
void registrarPalabras(rt::MovieLoader& movies);
}
