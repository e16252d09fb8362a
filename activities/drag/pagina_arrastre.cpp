/*
 * Turns one page table into a running drag page. The constructor places the narrators,
 * instruction, targets, items, clips and video, then hooks scripts to the sets' frames. When the
 * page reaches a set's frame, preparaGrupo readies the set and listens to its items; from then on
 * startdrag and stopdrag find the set by the item's name and pass the event to it. arrastrado_
 * joins the two, so that a release counts only after a press on the same item.
 */
#include "activities/drag/pagina_arrastre.hpp"

#include <stdexcept>

#include "art/drag.hpp"
#include "pages/framework/reproductor.hpp"

namespace curso::arrastre {

PaginaArrastre::PaginaArrastre(const DescripcionPagina& d) : PaginaLeccion(d.leccion, d.pagina) {
  for (const auto& n : d.narradores) narradorEn(n.cual, 2, marcos().exit);
  if (!d.consigna.empty())
    place(2, marcos().save, "consigna", [t = d.consigna] {
      auto f = art::drag::line(t, 700, true);
      f->x = 220;
      f->y = 14;
      return f;
    });
  for (const GrupoDePagina& g : d.grupos) {
    // The loops below index g.items up to grupo.items, so a shorter list must stop the page here.
    if (g.items.size() != static_cast<std::size_t>(g.grupo.items))
      throw std::logic_error("a set of " + idContenido() + " lays out another number of items");
    grupos_.emplace_back(g.grupo);
  }
  // Targets below every item, with the captions beside them; then the items.
  for (std::size_t k = 0; k < d.grupos.size(); ++k) {
    const GrupoDePagina& g = d.grupos[k];
    for (int i = 1; i <= g.grupo.items; ++i) {
      const ItemDePagina& it = g.items[static_cast<std::size_t>(i - 1)];
      place(g.grupo.marco, g.hasta, grupos_[k].item(i) + "Target", [it, ancho = g.ancho] {
        auto h = art::drag::slot(ancho);
        h->x = it.meta.x;
        h->y = it.meta.y;
        return h;
      });
      if (!it.rotulo.empty())
        place(g.grupo.marco, g.hasta, "", [it, ancho = g.anchoRotulo] {
          auto r = art::drag::label(it.rotulo, ancho);
          // The caption's box ends 6 short of the target: for a target at x 316 and a width of 100
          // it starts at 210.
          r->x = it.meta.x - ancho - 6;
          r->y = it.meta.y;
          return r;
        });
    }
  }
  for (std::size_t k = 0; k < d.grupos.size(); ++k) {
    const GrupoDePagina& g = d.grupos[k];
    for (int i = 1; i <= g.grupo.items; ++i) {
      const ItemDePagina& it = g.items[static_cast<std::size_t>(i - 1)];
      place(g.grupo.marco, g.hasta, grupos_[k].item(i), [it, ancho = g.ancho] {
        auto f = art::drag::item(it.texto, ancho);
        f->x = it.inicio.x;
        f->y = it.inicio.y;
        return f;
      });
    }
  }
  for (const ClipDePagina& c : d.clips)
    place(c.desde, c.hasta, c.nombre, [hacer = c.hacer] { return art::drag::decoration(hacer()); });
  if (d.videoHasta) colocaReproductor(*this, 2, d.videoHasta);

  for (const auto& [etiqueta, marco] : d.etiquetas) addLabel(etiqueta, marco);
  for (std::size_t k = 0; k < grupos_.size(); ++k) {
    // Done only now that grupos_ has all its sets: the getters point into its elements, and adding
    // another could move them.
    grupos_[k].exponer(*this);
    guion(grupos_[k].definicion().marco, [this, k] { preparaGrupo(k); });
  }
  for (const GuionDePagina& s : d.guiones)
    guion(s.marco, [this, a = s.accion] { actuaSiEsta(a, *this); });
  for (int f : d.paradas) parada(f);
  cues(d.cues);
}

void PaginaArrastre::preparaGrupo(std::size_t k) {
  GrupoArrastre& g = grupos_[k];
  g.preparar(*this);
  // Registering a member handler again adds nothing: a set shown again is not doubled.
  for (int i = 1; i <= g.definicion().items; ++i)
    if (auto* item = tryGet(g.item(i))) {
      listen(*item, rt::EventType::Press, &PaginaArrastre::startdrag);
      listen(*item, rt::EventType::Release, &PaginaArrastre::stopdrag);
    }
}

GrupoArrastre* PaginaArrastre::grupoDe(const std::string& item) {
  // The first set that knows the name wins, so sets on one page need different letters.
  for (GrupoArrastre& g : grupos_)
    if (g.indice(item)) return &g;
  return nullptr;
}

void PaginaArrastre::startdrag(rt::Event& e) {
  rt::DisplayObject& item = *e.currentTarget;
  GrupoArrastre* g = grupoDe(item.name);
  if (!g) return;
  arrastrado_ = item.name;
  g->presionar(*this, item);
}

void PaginaArrastre::stopdrag(rt::Event& e) {
  rt::DisplayObject& item = *e.currentTarget;
  // Only the release of the drag that a press on this item began: a press elsewhere and a
  // release over an item do nothing.
  if (item.name != arrastrado_) return;
  // Cleared before soltar, whose steps may move the page on, so one press is good for one release
  // at most.
  arrastrado_.clear();
  if (GrupoArrastre* g = grupoDe(item.name)) g->soltar(*this, item);
}

// The maker keeps a reference to d, so the description must outlive the registration, as the
// static one of lesson 1, page 4 does; for that page the name comes out as "U2/L1P4".
void registrar(rt::MovieLoader& movies, const DescripcionPagina& d) {
  movies.registerMovie("U2/L" + std::to_string(d.leccion) + "P" + std::to_string(d.pagina),
                       [&d] { return std::make_shared<PaginaArrastre>(d); });
}

}  // namespace curso::arrastre
