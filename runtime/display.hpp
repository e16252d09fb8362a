#pragma once
// Every kind of display object, for code that draws or walks the whole tree.
#include "runtime/bitmap.hpp"
#include "runtime/button.hpp"
#include "runtime/color_transform.hpp"
#include "runtime/container.hpp"
#include "runtime/display_object.hpp"
#include "runtime/graphics.hpp"
#include "runtime/shape.hpp"
#include "runtime/text_field.hpp"
