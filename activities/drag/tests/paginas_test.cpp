// Every drag page's table against its own timeline: on every frame from 2 to the one before
// SAVE, each item that stands has its target on the stage, and every clip and label that its
// set's steps name is there; every frame script's clip and cue's narrator is there on its frame.
#include <gtest/gtest.h>

#include <set>

#include "activities/drag/paginas/paginas.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso::arrastre {
namespace {

class Paginas : public rt::test::RuntimeTest {};

std::set<std::string> nombresDe(const DefinicionGrupo& g) {
  std::set<std::string> n = {g.fallo};
  for (const auto& acciones : g.alAcertarItem)
    for (const AccionClip& a : acciones) n.insert(a.clip);
  for (const AccionClip& a : g.alAcertar) n.insert(a.clip);
  if (g.final == Final::Feedback) n.insert(g.destino);
  return n;
}

TEST_F(Paginas, EveryNameThatAPageUsesStandsWhereItIsUsed) {
  for (const DescripcionPagina* d : paginasDeArrastre()) {
    auto p = std::make_shared<PaginaArrastre>(*d);
    p->markMovieRoot();
    stage().addChild(p);
    const std::string id = p->idContenido();
    for (const GrupoArrastre& g : p->grupos())
      if (g.definicion().final == Final::Salta) {
        EXPECT_NE(p->frameOfLabel(g.definicion().destino), 0) << id << " " << g.definicion().destino;
      }
    for (int f = 2; f < p->marcos().save; ++f) {
      p->gotoAndStop(f);
      for (const GrupoArrastre& g : p->grupos()) {
        bool alguno = false;
        for (int i = 1; i <= g.definicion().items; ++i) {
          if (!p->find(g.item(i))) continue;
          alguno = true;
          const rt::DisplayObject* meta = p->find(g.item(i) + "Target");
          EXPECT_TRUE(meta && meta->onStage()) << id << " frame " << f << ": " << g.item(i);
        }
        if (f == g.definicion().marco) { EXPECT_TRUE(alguno) << id << " set-up frame " << f; }
        if (!alguno) continue;
        for (const std::string& n : nombresDe(g.definicion()))
          EXPECT_TRUE(p->find(n)) << id << " frame " << f << ": " << n;
      }
      for (const GuionDePagina& s : d->guiones)
        if (s.marco == f) { EXPECT_TRUE(p->find(s.accion.clip)) << id << " frame " << f; }
      for (const PaginaLeccion::Cue& c : d->cues)
        if (c.marco == f) { EXPECT_TRUE(p->find(c.narrador)) << id << " frame " << f; }
    }
    // The try-again clip of lesson 5 sets the page's character moving.
    if (id == "L5P3")
      for (int f = 2; f < p->marcos().save; ++f) {
        p->gotoAndStop(f);
        if (p->find("respuestaMal")) { EXPECT_TRUE(p->find("daniel_escala")) << f; }
      }
    stage().removeChild(*p);
  }
  // Outside a loader a page has no library, so its video player reports that it finds none.
  std::erase(reports, rt::Fault::UnknownName);
  EXPECT_TRUE(reports.empty());
}

TEST_F(Paginas, ItemsStartOnNoTargetAndMatchTheirTargetsBox) {
  for (const DescripcionPagina* d : paginasDeArrastre()) {
    auto p = std::make_shared<PaginaArrastre>(*d);
    p->markMovieRoot();
    stage().addChild(p);
    for (const GrupoArrastre& g : p->grupos()) {
      p->gotoAndStop(g.definicion().marco);
      for (int i = 1; i <= g.definicion().items; ++i) {
        const rt::DisplayObject& item = *p->find(g.item(i));
        const rt::DisplayObject& meta = *p->find(g.item(i) + "Target");
        const rt::Rect a = item.localBounds(), b = meta.localBounds();
        EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(b.x, b.y, b.w, b.h)) << p->idContenido() << " " << item.name;
        for (const GrupoArrastre& otro : p->grupos())
          for (int j = 1; j <= otro.definicion().items; ++j)
            if (const rt::DisplayObject* t = p->find(otro.item(j) + "Target")) {
              EXPECT_FALSE(item.hitTestObject(*t)) << p->idContenido() << " " << item.name << " on " << t->name;
            }
        EXPECT_LT(p->childIndex(meta), p->childIndex(item)) << "targets lie below the items";
      }
    }
    stage().removeChild(*p);
  }
}

}  // namespace
}  // namespace curso::arrastre
