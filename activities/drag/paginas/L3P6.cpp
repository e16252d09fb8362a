// Lesson 3, page 6: a video with the girl's narration, then six sets of 3, 6, 6, 3, 3 and 6
// items; each complete set jumps to its label "buena1" … "buena6", where the first five start
// the set-complete clip on their own frame, and the page plays on to the next set.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"

namespace curso::arrastre {

namespace {

constexpr int kMarcos[] = {134, 185, 227, 266, 314, 359};
constexpr int kItems[] = {3, 6, 6, 3, 3, 6};
constexpr int kBuena6 = 360, kNarracionFinal = 436;

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 3, .pagina = 6,
                      .consigna = "Watch the video. Then match the words.",
                      .narradores = {{"boy"}, {"girl"}},
                      .cues = {{28, "girl", 2}, {88, "girl", 1}, {436, "boy", 2}, {476, "boy", 1}}};
  int par = 0;
  for (int k = 0; k < 6; ++k) {
    const int hasta = k < 5 ? kMarcos[k + 1] - 1 : kNarracionFinal - 1;
    d.grupos.push_back(conSalto(k, kMarcos[k], hasta, kItems[k], par));
    par += kItems[k];
    const std::string buena = "buena" + std::to_string(k + 1);
    if (k < 5) {
      d.etiquetas.push_back({buena, kMarcos[k] + 1});
      d.guiones.push_back({kMarcos[k] + 1, juegaDesde("audioBien_mc", 2)});
    } else {
      d.etiquetas.push_back({buena, kBuena6});
    }
  }
  d.videoHasta = kMarcos[0] - 1;
  d.clips = {clipMal("audioMal_mc", "audioMal_mc", kMarcos[0], kNarracionFinal - 1),
             {"audioBien_mc", kMarcos[0], kNarracionFinal - 1,
              [] { return art::drag::notice(40, "Well done!", 640, 330); }}};
  return d;
}

}  // namespace

const DescripcionPagina& paginaL3P6() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
