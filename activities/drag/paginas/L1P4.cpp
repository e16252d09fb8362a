// Lesson 1, page 4: six sets of fifteen, one after the other; each item's two ticks play on a
// hit, and set a also marks its position in the row below.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"
#include "pages/framework/marcos_pagina.hpp"

namespace curso::arrastre {

namespace {

constexpr int kItems = 15;
constexpr int kMarcos[] = {258, 303, 349, 390, 431, 472};
constexpr int kNarracionFinal = 541;

// Item i (from 1) starts in cell i - 1 of a 5 x 3 grid at the top; its target stands in cell
// (7 (i - 1)) mod 15 of a 3 x 5 grid below, with its caption on its left.
rt::Point inicio(int i) { return enRejilla(i - 1, 5, 220, 60, 148, 36); }
rt::Point meta(int i) { return enRejilla((7 * (i - 1)) % kItems, 3, 316, 190, 256, 40); }

GrupoDePagina grupo(int k) {
  const char letra = static_cast<char>('a' + k);
  GrupoDePagina g;
  g.grupo = {.digito = k + 1, .letra = letra, .marco = kMarcos[k], .items = kItems,
             .fallo = "audio_nok_mc", .falloDesdeIn = k >= 2};
  g.hasta = k + 1 < 6 ? kMarcos[k + 1] - 1 : kNarracionFinal - 1;
  // Sets a and b drag nationalities onto countries, c and d countries onto nationalities, each
  // pair of sets the thirty pairs; e and f nationalities again, five pairs on.
  const int base = (k % 2) * kItems + (k >= 4 ? 5 : 0);
  const bool nacionalidades = k / 2 != 1;
  for (int i = 1; i <= kItems; ++i) {
    const Par& p = pares()[static_cast<std::size_t>((base + i - 1) % 30)];
    g.items.push_back({nacionalidades ? p.nacionalidad : p.pais, nacionalidades ? p.pais : p.nacionalidad,
                       inicio(i), meta(i)});
    const std::string n = std::to_string(i), item = "btn" + n + letra;
    std::vector<AccionClip> a = {juegaDesde("okk" + n + "_mc", "in"), juegaDesde("ok" + n + "_mc", "in"),
                                 detenEn(item, 2), detenEn(item + "Target", 2)};
    if (k == 0) a.push_back(detenEn("b" + n, 2));
    g.grupo.alAcertarItem.push_back(std::move(a));
  }
  return g;
}

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 1, .pagina = 4,
                      .consigna = "Drag each word onto its partner.",
                      .narradores = {{"boy"}},
                      .cues = {{26, "boy", 2}, {243, "boy", 1}, {541, "boy", 2}, {607, "boy", 1}}};
  for (int k = 0; k < 6; ++k) d.grupos.push_back(grupo(k));
  const int fin = kNarracionFinal - 1, save = marcosDePagina(d.leccion, d.pagina).save;
  for (int i = 1; i <= kItems; ++i) {
    const std::string n = std::to_string(i);
    const rt::Point p = inicio(i);
    d.clips.push_back({"okk" + n + "_mc", kMarcos[0], fin, [p] {
                         auto v = art::drag::tickMark(false);
                         v->x = p.x + 106;
                         v->y = p.y + 2;
                         return v;
                       }});
    d.clips.push_back({"ok" + n + "_mc", kMarcos[0], fin, [p] {
                         auto v = art::drag::tickMark(true);
                         v->x = p.x + 106;
                         v->y = p.y + 2;
                         return v;
                       }});
    // Set a's row of positions: set b's set-up hides it, holding its frames, so that no later
    // set looks done before it starts.
    d.guiones.push_back({kMarcos[1], oculta("b" + n)});
    d.clips.push_back({"b" + n, kMarcos[0], save - 1, [i] {
                         auto m = art::drag::positionMark(i);
                         m->x = 220 + (i - 1) * 36;
                         m->y = 412;
                         return m;
                       }});
  }
  d.clips.push_back(clipMal("audio_nok_mc", "audio_nok_mc", kMarcos[0], fin));
  return d;
}

}  // namespace

const DescripcionPagina& paginaL1P4() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
