#pragma once
#include "runtime/geometry.hpp"
#include "runtime/services.hpp"

namespace rt {

class Stage;

enum class PointerLook { Arrow, Hand };

// The pointer's look over the stage at a stage point: the hand when the setting asks for it,
// and with the automatic setting over anything that is, or lies inside, an object in button
// mode; the arrow otherwise.
PointerLook pointerLookAt(Stage& stage, Cursor cursor, Point stagePoint);

}  // namespace rt
