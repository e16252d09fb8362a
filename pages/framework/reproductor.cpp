/*
 * Both overloads end in one `place` call; the shorter only supplies the position, centring a width
 * of 640 at y 78.
 */
#include "pages/framework/reproductor.hpp"

#include "art/art.hpp"
#include "runtime/stage.hpp"

namespace curso {

rt::Ref<rt::VideoPlayer> colocaReproductor(PaginaLeccion& pagina, int desde, int hasta) {
  return colocaReproductor(pagina, desde, hasta, art::centred(640), 78);
}

rt::Ref<rt::VideoPlayer> colocaReproductor(PaginaLeccion& pagina, int desde, int hasta, double x,
                                           double y) {
  // Captured by value, so the factory does not depend on this call's parameters.
  return pagina.place(desde, hasta, "videoPlayer", [x, y] {
    auto v = std::make_shared<rt::VideoPlayer>();
    v->x = x;
    v->y = y;
    return v;
  });
}

}  // namespace curso
