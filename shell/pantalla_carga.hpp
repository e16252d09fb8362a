#pragma once
// What the shell shows of its own above every content movie: the exit button, whose box is the
// same on every screen of the shell, and the waiting picture of the loading state. The shell's
// frames and the driver's test shell build them from here, so content is always tried under
// exactly what the student sees.
#include <memory>

#include "runtime/clip.hpp"
#include "runtime/geometry.hpp"

namespace curso {

// The exit button's box. "Salir" ends the application at once from the loading state, so no
// control of any content movie lies under it on any frame.
inline constexpr rt::Rect kCajaSalir{850, 20, 110, 40};

// "Salir", in kCajaSalir.
std::shared_ptr<rt::DisplayObject> botonSalir();

// The busy ring and "Cargando…". It shows only while no content is on display and never takes
// the pointer, so nothing of a page is ever hidden or blocked by it.
class EsperaCarga : public rt::Container {
 public:
  EsperaCarga();
  void muestra(bool si);

 private:
  std::shared_ptr<rt::Clip> aro_;
};

}  // namespace curso
