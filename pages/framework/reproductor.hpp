#pragma once
// The video playback component on a lesson page: the page's one `videoPlayer`, 640 x 360 with
// its bar below, centred above the page bar. Its settings are the page's layout: it plays the
// library's "video" (U2/video/<page id>.mp4) by itself, and no script of the page reaches it.
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/video/video_player.hpp"

namespace curso {

// Places it on the page's frames `desde` to `hasta`, centred or with its corner at (x, y).
rt::Ref<rt::VideoPlayer> colocaReproductor(PaginaLeccion& pagina, int desde, int hasta);
rt::Ref<rt::VideoPlayer> colocaReproductor(PaginaLeccion& pagina, int desde, int hasta, double x,
                                           double y);

}  // namespace curso
