/*
 * Builds a message pop-up's pieces separately, so a card and its buttons line up only when both
 * calls get the same w and h.
 */
#include "popups/tarjeta.hpp"

#include "runtime/stage.hpp"

namespace curso {

namespace {
constexpr double kH = rt::Stage::kHeight;
}  // namespace

std::shared_ptr<rt::Container> tarjeta(const std::string& titulo, const std::string& mensaje,
                                       double w, double h) {
  return art::popup(titulo, mensaje, {}, w, h);
}

std::shared_ptr<rt::Button> botonDeTarjeta(const std::string& rotulo, int i, int n, double w,
                                           double h, art::ButtonStyle estilo) {
  constexpr double kAncho = 130, kAlto = 44, kEntre = 20;
  auto b = art::button(rotulo, kAncho, kAlto, estilo);
  // Two buttons on a 440 card make a row of 280, so they start 80 and 230 from its left edge.
  const double fila = n * kAncho + (n - 1) * kEntre;
  b->x = art::centred(w) + (w - fila) / 2 + i * (kAncho + kEntre);
  b->y = art::centred(h, kH) + h - kAlto - 22;
  return b;
}

std::shared_ptr<rt::Container> veloDeMensaje() {
  auto v = art::veil(0.25);
  // With this flag alone off, children of the veil could still take hits.
  v->pointerEnabled = false;
  v->pointerChildren = false;
  return v;
}

}  // namespace curso
