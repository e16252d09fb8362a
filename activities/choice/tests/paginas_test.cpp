// The choice pages as loaded movies: their layouts against what their clips address, the
// listening page's timing, and the pencil that follows the pointer.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "pages/framework/opcion_respuesta.hpp"
#include "activities/choice/pagina_escucha.hpp"
#include "activities/choice/pagina_lapiz.hpp"
#include "activities/choice/pagina_vestir.hpp"
#include "activities/choice/paginas_eleccion.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/marcos_pagina.hpp"
#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

const char* const kPaginas[] = {"L1P3", "L2P3", "L2P4", "L6P3", "L7P3", "L7P4"};  // pages with answer areas

class Paginas : public RuntimeTest {
 protected:
  Paginas() { registrarPaginasEleccion(rt().movies()); }

  rt::Clip& carga(const std::string& id) {
    auto file = contentDir() / "U2" / (id + ".movie");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"format":1,"name":")" << id
                        << R"(","library":{"clic":{"kind":"sound","file":"U2/clic.wav"}}})";
    loader_ = std::make_shared<rt::Loader>();
    stage().addChild(loader_);
    loader_->load("U2/" + id, [](rt::Clip&) {}, [](const std::string&) {});
    rt().betweenFrames();
    return *loader_->content();
  }
  // Ticks until `listo` holds, at most `tope` times.
  template <class F>
  bool hasta(F listo, int tope = 400) {
    for (int i = 0; i < tope && !listo(); ++i) tick();
    return listo();
  }
  std::shared_ptr<rt::Loader> loader_;
};

// On every frame of a page's own, each answer area on stage finds every clip its class's
// steps address, and the page's own frame actions find theirs (a missing one is reported).
TEST_F(Paginas, EveryClipAnAreaAddressesIsOnItsPage) {
  for (const char* id : kPaginas) {
    SCOPED_TRACE(id);
    rt::Clip& p = carga(id);
    const int leccion = id[1] - '0', pagina = id[3] - '0';
    int areas = 0;
    for (int f = 3; f < marcosDePagina(leccion, pagina).save; ++f) {
      p.gotoAndStop(f);
      for (std::size_t i = 0; i < p.numChildren(); ++i) {
        auto* a = dynamic_cast<OpcionRespuesta*>(p.childAt(i));
        if (!a) continue;
        ++areas;
        for (const AccionClip& paso : a->clase().pasos)
          if (!paso.clip.empty()) {
            EXPECT_NE(p.find(paso.clip), nullptr) << a->name << " on frame " << f << ": " << paso.clip;
          }
      }
    }
    EXPECT_GT(areas, 0);
    EXPECT_TRUE(reports.empty());
    loader_->unloadAndStop();
    tick();
  }
}

// Every button of the dress-up page stands where what it moves is: its part clip with the
// label it selects, or the page's label; all 105 are shown on some frame.
TEST_F(Paginas, EveryDressUpButtonFindsItsPartAndLabel) {
  rt::Clip& p = carga("L3P3");
  std::set<std::string> vistos;
  for (int f = 3; f < marcosDePagina(3, 3).save; ++f) {
    p.gotoAndStop(f);
    for (const BotonVestir& b : botonesVestir()) {
      if (!p.find(b.clase)) continue;
      vistos.insert(b.clase);
      if (b.tipo == BotonVestir::Tipo::Parte) {
        auto* parte = dynamic_cast<rt::Clip*>(p.find(b.parte));
        ASSERT_NE(parte, nullptr) << b.clase << " on frame " << f;
        EXPECT_GT(parte->frameOfLabel(b.etiqueta), 0) << b.clase;
      } else {
        EXPECT_GT(p.frameOfLabel(b.etiqueta), 0) << b.clase;
      }
    }
  }
  EXPECT_EQ(vistos.size(), 105u);
  EXPECT_TRUE(reports.empty());
}

// Each speech clip must end while the page stands at its turn's listening stop: it is placed
// kAdelantoHabla frames before that stop, so it shows frame kAdelantoHabla + 1 when the page
// halts there and must reach its resume frame later.
TEST_F(Paginas, EverySpeechEndsWhileThePageWaitsAtItsListeningStop) {
  int anterior = 234;  // the instruction's end
  for (const TurnoEscucha& t : turnosEscucha()) {
    SCOPED_TRACE(t.habla);
    EXPECT_GT(t.finHabla, kAdelantoHabla + 1);
    EXPECT_GT(t.escucha - kAdelantoHabla, anterior);
    EXPECT_GT(t.respuesta, t.escucha);
    anterior = t.respuesta;
  }
}

// The pencil follows the pointer from item 1's stop to the frame after item 5's, also while the
// page stands still, and never takes a click from what lies below it.
TEST_F(Paginas, ThePencilFollowsThePointerOnlyThroughTheItems) {
  rt::Clip& p = carga("L6P3");
  tick(2);
  auto& lapiz = p.get("lapizCursor");
  const double x0 = lapiz.x, y0 = lapiz.y;
  ASSERT_TRUE(hasta([&] { return p.currentFrame() == 209; }));
  rt().pointerMove(100, 100);
  EXPECT_EQ(lapiz.x, x0);
  EXPECT_EQ(lapiz.y, y0);
  tick();
  EXPECT_EQ(p.currentFrame(), 210);
  EXPECT_FALSE(p.isPlaying());
  // The pencil's body over the right area's centre, and a press and release there.
  const rt::Rect r = p.get("true1v_60_1").stageBounds();
  const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  rt().pointerMove(cx - 20, cy + 20);
  EXPECT_EQ(lapiz.x, cx - 20);
  EXPECT_EQ(lapiz.y, cy + 20);
  rt().pointerDown(cx, cy);
  rt().pointerUp(cx, cy);
  EXPECT_EQ(p.get<rt::Clip>("respuestaBien_mc").currentFrame(), 2);
  for (int k = 2; k <= 5; ++k) {
    ASSERT_TRUE(hasta([&] { return !p.isPlaying() && p.currentFrame() != 210 + (k - 2) * 28; }));
    EXPECT_EQ(p.currentFrame(), 210 + (k - 1) * 28);
    const rt::Rect a = p.get(std::string(itemsLapiz()[k - 1].clase) + "_" + std::to_string(k)).stageBounds();
    click(a.x + 5, a.y + 5);
  }
  ASSERT_TRUE(hasta([&] { return p.currentFrame() == 323; }));
  rt().pointerMove(600, 60);
  EXPECT_NE(lapiz.x, 600);
  EXPECT_EQ(p.get<rt::Clip>("estrellas").currentFrame(), 5);  // the fifth step is on its way
  tick();
  EXPECT_EQ(p.get<rt::Clip>("estrellas").currentFrame(), 6);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
