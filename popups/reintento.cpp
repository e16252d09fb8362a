#include "popups/reintento.hpp"

#include "art/art.hpp"
#include "popups/tarjeta.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {
constexpr double kH = rt::Stage::kHeight;
}  // namespace

void PopupConReintento::reIntentos() { get<rt::Clip>("animacionReintentos").gotoAndPlay(2); }

void PopupConReintento::ofrecerReintentoEn(int marco) {
  place<BotonReintento>(marco, marco, "mc_btn_reintento");
  place<AnimaReintentos>(marco, marco, "animacionReintentos");
}

BotonReintento::BotonReintento() : ClipEstados(2) {
  place(1, 1, "cerrar_btn", [] { return botonDeTarjeta("Reintentar", 0, 1); });
  place(2, 2, "ocupado", [] {
    auto c = std::make_shared<rt::Container>();
    auto b = art::button("Reintentando…", 170, 44);
    art::setEnabled(*b, false);
    b->x = art::centred(170);
    // The card's top plus its height is its lower edge; the button's 44 and a margin of 22 come
    // off that.
    b->y = art::centred(kAltoTarjeta, kH) + kAltoTarjeta - 44 - 22;
    c->addChild(b);
    return c;
  });
}

void BotonReintento::alEntrar(int frame) {
  // `cerrar_btn` is placed on frame 1 alone, so it is looked up there.
  if (frame == 1) listen(get("cerrar_btn"), rt::EventType::Click, &BotonReintento::pulsado);
}

void BotonReintento::pulsado() {
  if (auto* pop = ancestor<PopupConReintento>()) pop->reIntentos();
}

AnimaReintentos::AnimaReintentos() : rt::Clip(kMarcoReintento) {
  place(2, kMarcoReintento, "espera", [] {
    auto b = art::busyIndicator(28);
    b->x = art::centred(kAnchoTarjeta) + 24;
    b->y = art::centred(kAltoTarjeta, kH) + 24;
    return b;
  });
  restOn(1);
  frameScript(2, [this] {
    if (auto* pop = ancestor<PopupConReintento>())
      pop->get<rt::Clip>("mc_btn_reintento").gotoAndStop(2);
  });
  frameScript(kMarcoReintento, [this] {
    stop();
    if (auto* pop = ancestor<PopupConReintento>()) pop->reintentar();
  });
}

}  // namespace curso
