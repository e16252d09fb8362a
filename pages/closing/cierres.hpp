#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The closing pages "U2/L1P8" to "U2/L8P8".
void registrarCierres(rt::MovieLoader& movies);
}
