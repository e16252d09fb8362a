#pragma once
#include "runtime/loader.hpp"

namespace driver {
void registerTestMovies(rt::MovieLoader& movies);
}
