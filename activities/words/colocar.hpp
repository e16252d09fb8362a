#pragma once
// Placing a display object as it is made.
#include <memory>

namespace curso {

template <class T>
std::shared_ptr<T> en(std::shared_ptr<T> o, double x, double y) {
  o->x = x;
  o->y = y;
  return o;
}

}  // namespace curso
