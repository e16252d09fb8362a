// Lesson 1, page 6: a video with the girl's narration, then one set of six that jumps to
// "buena1" when complete and plays on to the time report.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"

namespace curso::arrastre {

namespace {

constexpr int kMarco = 370, kBuena = 371;

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 1, .pagina = 6,
                      .consigna = "Watch the video. Then match the words.",
                      .narradores = {{"girl"}},
                      .cues = {{28, "girl", 2}, {109, "girl", 2}, {126, "girl", 2}, {189, "girl", 2},
                               {206, "girl", 2}, {240, "girl", 2}, {252, "girl", 2}, {331, "girl", 1}}};
  d.grupos.push_back(conSalto(0, kMarco, 410, 6, 0));
  d.etiquetas = {{"buena1", kBuena}};
  d.clips = {clipMal("audioMal_mc", "audioMal_mc", kMarco, 410)};
  d.videoHasta = kMarco - 1;
  return d;
}

}  // namespace

const DescripcionPagina& paginaL1P6() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
