/*
 * Builds the empty-answer prompt as one timeline: two placements show the card and the presenter
 * from frame 2 on, and frame scripts switch the presenter's pose and send the clip back to rest.
 */
#include "pages/framework/mensaje_vacio.hpp"

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr double kAncho = 420;

}  // namespace

MensajeVacio::MensajeVacio(std::string presentador, int habla, int calla)
    : rt::Clip(calla + 20), presentador_(std::move(presentador)) {
  // The base was built with calla + 20 frames, so a calla of 60 makes this 80.
  const int ultimo = totalFrames();
  place(2, ultimo, "tarjeta", [] {
    auto c = art::at(art::panel(kAncho, 110), art::centred(kAncho), 430);
    c->addChild(art::at(art::text("Escribe tu respuesta antes de comprobarla.", art::type::body, 300, 60), 110, 34));
    return c;
  });
  place(2, ultimo, presentador_, [nina = presentador_ == "girl"] {
    return art::at(narrador(nina, 64), art::centred(kAncho) + 20, 436);
  });
  restOn(1);
  frameScript(habla, [this] { get<rt::Clip>(presentador_).gotoAndStop(2); });
  frameScript(calla, [this] { get<rt::Clip>(presentador_).gotoAndStop(1); });
  frameScript(ultimo, [this] { gotoAndStop(1); });
}

}  // namespace curso
