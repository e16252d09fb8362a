#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The games of page 7, each under its movie path ("U2/L1P7" … "U2/L8P7").
void registrarJuegos(rt::MovieLoader& movies);
}
