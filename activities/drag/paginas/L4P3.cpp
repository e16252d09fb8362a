// Lesson 4, page 3: six choices of two; the right item on its blank plays the page on to a stop
// frame where a balloon rises and, at its end, lets the page go on to the next set.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"
#include "pages/framework/clips_compartidos.hpp"

namespace curso::arrastre {

namespace {

constexpr int kMarcos[] = {329, 372, 415, 458, 501, 544};
constexpr int kNarracionFinal = 576;
constexpr int kGloboR = 66;  // the balloon's last frame: it lets the page go on

const Oracion kOraciones[] = {
    {"Marco is from Italy.", "He is", "Italian", "Spanish"},
    {"Yuki is from Japan.", "She is", "Japanese", "Chinese"},
    {"Ana is from Brazil.", "She is", "Brazilian", "Portuguese"},
    {"Pierre is from France.", "He is", "French", "English"},
    {"Lupe is from Mexico.", "She is", "Mexican", "Peruvian"},
    {"Hans is from Germany.", "He is", "German", "Irish"},
};

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 4, .pagina = 3,
                      .consigna = "Drag the right word into the sentence.",
                      .narradores = {{"girl"}},
                      .cues = {{32, "girl", 2}, {260, "girl", 1}, {576, "girl", 2}, {608, "girl", 1}}};
  for (int k = 0; k < 6; ++k) {
    const int marco = kMarcos[k], hasta = k < 5 ? kMarcos[k + 1] - 1 : kNarracionFinal - 1;
    auto [g, frase] = dosOpciones(k, marco, hasta, kOraciones[k]);
    g.grupo.fallo = "respuestaMal";
    d.grupos.push_back(g);
    d.clips.push_back(frase);
    // The stop frame after the set-up, where the balloon stands.
    d.paradas.push_back(marco + 1);
    d.clips.push_back({"globo", marco + 1, marco + 1, [] {
                         return std::make_shared<ClipReanuda>(ClipReanuda::plano(kGloboR), art::drag::balloon);
                       }});
  }
  d.clips.push_back(clipMal("respuestaMal", "respuestaMal", kMarcos[0], kNarracionFinal - 1));
  return d;
}

}  // namespace

const DescripcionPagina& paginaL4P3() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
