/*
 * Builds the two pieces the shell shows on top of content: a plain button factory, and a picture
 * whose visibility and ring motion change together through muestra.
 */
#include "shell/pantalla_carga.hpp"

#include "art/art.hpp"
#include "runtime/stage.hpp"

namespace curso {

std::shared_ptr<rt::DisplayObject> botonSalir() {
  auto b = art::button("Salir", kCajaSalir.w, kCajaSalir.h, art::ButtonStyle::Secondary);
  b->x = kCajaSalir.x;
  b->y = kCajaSalir.y;
  return b;
}

EsperaCarga::EsperaCarga() {
  constexpr double kW = rt::Stage::kWidth, kAro = 48;
  aro_ = art::busyIndicator(kAro);
  aro_->x = art::centred(kAro);
  aro_->y = 230;
  addChild(aro_);
  auto texto = art::text("Cargando…", art::type::body, kW, 26, art::Align::Centre);
  texto->y = 290;
  addChild(texto);
  // Clicks go to what lies beneath, even while the picture is visible.
  setPointerInput(false);
}

void EsperaCarga::muestra(bool si) {
  visible = si;
  // A hidden ring does not turn.
  si ? aro_->play() : aro_->stop();
}

}  // namespace curso
