#pragma once
#include "runtime/loader.hpp"

namespace curso {
// Page 7 of lesson 6, the maze game, under "U2/L6P7".
void registrarLaberinto(rt::MovieLoader& movies);
}  // namespace curso
