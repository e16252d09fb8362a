// Lesson 3, page 4: one set of sixteen; every hit ticks the item's own box (w1 to w8 for the
// first eight, t1 to t8 for the others), speaks a praise and lights one more star.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"

namespace curso::arrastre {

namespace {

constexpr int kItems = 16, kMarco = 134, kNarracion = 158;
constexpr double kAncho = 112;  // the longest nationality, placed, beside its tick

std::string casillaDe(int i) { return i <= 8 ? "w" + std::to_string(i) : "t" + std::to_string(i - 8); }

// Item i starts in cell i - 1 of an 8 x 2 grid at the top, below the exit button. Its target stands in its group's
// block (items 1 to 8 on the left, 9 to 16 on the right), cell (3 (i - 1)) mod 8 of 2 x 4, with
// its country before it and its tick box after it.
rt::Point inicio(int i) { return enRejilla(i - 1, 8, 24, 66, kAncho + 4, 34); }
rt::Point meta(int i) {
  const int grupo = (i - 1) / 8, celda = (3 * ((i - 1) % 8)) % 8;
  const rt::Point p = enRejilla(celda, 2, 106, 140, 232, 40);
  return {p.x + grupo * 464, p.y};
}

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 3, .pagina = 4,
                      .consigna = "Put each nationality with its country.",
                      .narradores = {{"girl"}},
                      .cues = {{27, "girl", 2}, {118, "girl", 1}, {158, "girl", 2}, {853, "girl", 1}}};
  GrupoDePagina g;
  g.grupo = {.marco = kMarco, .items = kItems,
             .alAcertar = {juegaDesde("loc_bien", 2), avanza("estrellas_mc")},
             .fallo = "audio_nok_mc", .falloDesdeIn = true};
  g.hasta = kNarracion - 1;
  g.ancho = kAncho;
  g.anchoRotulo = 76;
  for (int i = 1; i <= kItems; ++i) {
    const Par& p = pares()[static_cast<std::size_t>(13 + i)];
    g.items.push_back({p.nacionalidad, p.pais, inicio(i), meta(i)});
    g.grupo.alAcertarItem.push_back(alMarco2({"btn" + std::to_string(i), casillaDe(i)}));
  }
  d.grupos.push_back(g);
  const int fin = 918;
  for (int i = 1; i <= kItems; ++i)
    d.clips.push_back({casillaDe(i), kMarco, fin, [i] {
                         auto c = art::drag::checkBox(i <= 8 ? i : i - 8);
                         c->x = meta(i).x + kAncho + 4;
                         c->y = meta(i).y + 1;
                         return c;
                       }});
  d.clips.push_back({"estrellas_mc", kMarco, fin, [] {
                       auto e = art::drag::starRow(kItems, 22);
                       e->x = 24;
                       e->y = 320;
                       return e;
                     }});
  d.clips.push_back({"loc_bien", kMarco, fin, [] { return art::drag::notice(24, "Good!", 470, 320); }});
  d.clips.push_back(clipMal("audio_nok_mc", "audio_nok_mc", kMarco, fin));
  return d;
}

}  // namespace

const DescripcionPagina& paginaL3P4() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
