// Lesson 8, page 3: one set of ten that locks each item where it lands; every hit speaks a
// praise, puts the item's piece in the picture and lights a star; the tenth starts the
// right-answer clip, whose end lets the page go on.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"

namespace curso::arrastre {

namespace {

constexpr int kItems = 10, kMarco = 316, kNarracion = 367;

// Item i starts in cell i - 1 of a 5 x 2 grid at the top, clear of the shell's exit button; its
// target in cell (3 (i - 1)) mod 10 of a 3 x 4 grid below. The pieces make a picture of 5 x 2
// under them.
rt::Point inicio(int i) { return enRejilla(i - 1, 5, 220, 64, 148, 34); }
rt::Point meta(int i) { return enRejilla((3 * (i - 1)) % kItems, 3, 316, 136, 256, 34); }

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 8, .pagina = 3,
                      .consigna = "Complete the picture: match the words.",
                      .narradores = {{"boy"}},
                      .cues = {{33, "boy", 2}, {156, "boy", 1}, {165, "boy", 2}, {216, "boy", 1},
                               {367, "boy", 2}, {456, "boy", 1}}};
  GrupoDePagina g;
  g.grupo = {.digito = 1, .letra = 'a', .marco = kMarco, .items = kItems, .final = Final::Feedback,
             .destino = "respuestaBien_mc", .fallo = "respuestaMal_mc", .bloquea = true};
  g.hasta = kNarracion - 1;
  for (int i = 1; i <= kItems; ++i) {
    const Par& p = pares()[static_cast<std::size_t>(19 + i)];
    g.items.push_back({p.nacionalidad, p.pais, inicio(i), meta(i)});
    const std::string n = std::to_string(i);
    g.grupo.alAcertarItem.push_back({juegaDesde("loc_bien", 2),
                                     detenEn("pieza" + n, 2),
                                     avanza("estrellas")});
  }
  d.grupos.push_back(g);
  const int fin = 524;
  for (int i = 1; i <= kItems; ++i)
    d.clips.push_back({"pieza" + std::to_string(i), kMarco, fin, [i] {
                         auto p = art::drag::piece(i, pares()[static_cast<std::size_t>(19 + i)].pais);
                         const rt::Point at = enRejilla(i - 1, 5, 330, 290, 100, 64);
                         p->x = at.x;
                         p->y = at.y;
                         return p;
                       }});
  d.clips.push_back({"estrellas", kMarco, fin, [] {
                       auto e = art::drag::starRow(kItems, 24);
                       e->x = 330;
                       e->y = 430;
                       return e;
                     }});
  d.clips.push_back({"loc_bien", kMarco, fin, [] { return art::drag::notice(24, "Well done!", 640, 430); }});
  d.clips.push_back(clipMal("respuestaMal_mc", "respuestaMal_mc", kMarco, fin));
  d.clips.push_back(clipBien("respuestaBien_mc", kMarco, fin));
  return d;
}

}  // namespace

const DescripcionPagina& paginaL8P3() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
