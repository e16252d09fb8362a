#pragma once
// What the shell's clip files share: the shell a clip stands in, and pointer input let through.
#include <stdexcept>
#include <type_traits>

#include "runtime/container.hpp"
#include "shell/shell.hpp"

namespace curso {

inline Shell& elShell(rt::DisplayObject& clip) {
  Shell* s = clip.shell<Shell>();
  if (!s) throw std::logic_error("'" + clip.name + "' is not inside the shell");
  return *s;
}

// A clip whose pointer input passes through to what lies under it.
template <class T>
std::shared_ptr<T> transparente(std::shared_ptr<T> o) {
  o->pointerEnabled = false;
  if constexpr (std::is_base_of_v<rt::Container, T>) o->pointerChildren = false;
  return o;
}

}  // namespace curso
