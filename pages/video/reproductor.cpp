/*
 * Places a 640-wide video player, centred across the stage, on a page's frames and returns a
 * reference to it.
 */
#include "pages/video/reproductor.hpp"

#include "runtime/stage.hpp"

namespace curso {

rt::Ref<rt::VideoPlayer> colocaReproductor(PaginaLeccion& pagina, int desde, int hasta) {
  return pagina.place(desde, hasta, "videoPlayer", [] {
    auto v = rt::make<rt::VideoPlayer>();
    v->x = (rt::Stage::kWidth - 640) / 2.0;
    v->y = 78;
    return v;
  });
}

}  // namespace curso
