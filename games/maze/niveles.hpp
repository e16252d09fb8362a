#pragma once
// The eighteen levels of the maze, in play order (index 0 is level 1).
#include <vector>

#include "games/maze/mundo.hpp"

namespace curso::laberinto {

const std::vector<Nivel>& LevelData();

}  // namespace curso::laberinto
