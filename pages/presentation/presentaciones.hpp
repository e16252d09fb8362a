#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The presentation pages "U2/L1P1" to "U2/L8P1".
void registrarPresentaciones(rt::MovieLoader& movies);
}
