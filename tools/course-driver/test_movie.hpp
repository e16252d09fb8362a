#pragma once
#include "runtime/loader.hpp"

namespace driver {
void registerTestMovies(rt::MovieLoader& movies);
void registerKitTestMovies(rt::MovieLoader& movies);  // the arcade kit's, test_movie_kit.cpp
}
