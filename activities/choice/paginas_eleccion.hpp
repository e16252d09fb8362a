#pragma once
#include "runtime/loader.hpp"

namespace curso {
// The click-to-choose pages and the dress-up page: "U2/L1P3", "U2/L2P3", "U2/L2P4", "U2/L3P3",
// "U2/L6P3", "U2/L7P3" and "U2/L7P4".
void registrarPaginasEleccion(rt::MovieLoader& movies);
}  // namespace curso
