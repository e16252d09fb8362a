// The one interpreter of the steps that tables run on a page's clips.
#include <gtest/gtest.h>

#include "pages/framework/accion_clip.hpp"
#include "runtime/report.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

// A page of one frame holding `c`, a clip of 5 frames with its label "in" on 3, stopped on 4.
class AccionesClip : public RuntimeTest {
 protected:
  std::shared_ptr<rt::Clip> pagina = std::make_shared<rt::Clip>(1);
  std::shared_ptr<rt::Clip> c = std::make_shared<rt::Clip>(5);

  AccionesClip() {
    c->name = "c";
    c->addLabel("in", 3);
    pagina->addChild(c);
    stage().addChild(pagina);
    c->gotoAndStop(4);
  }
};

TEST_F(AccionesClip, EachStepTakesItsClipToItsFrameThenStopsOrPlays) {
  const struct {
    const char* que;
    AccionClip paso;
    int marco;  // right after the step
    bool juega, visible;
  } casos[] = {
      {"stays on a frame", detenEn("c", 2), 2, false, true},
      {"plays from a frame", juegaDesde("c", 2), 2, true, true},
      {"plays from a label", juegaDesde("c", "in"), 3, true, true},
      {"plays on where it stands", juega("c"), 4, true, true},
      {"one frame on", avanza("c"), 5, false, true},
      {"hidden as it stands", oculta("c"), 4, false, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.que);
    c->gotoAndStop(4);
    c->visible = true;
    actua(k.paso, *pagina);
    EXPECT_EQ(c->currentFrame(), k.marco);
    EXPECT_EQ(c->isPlaying(), k.juega);
    EXPECT_EQ(c->visible, k.visible);
  }
  c->gotoAndStop(5);
  actua(avanza("c"), *pagina);
  EXPECT_EQ(c->currentFrame(), 5);  // never past its last
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(reports.empty());
}

// kPropio is the clip whose step it is (an answer area's own frames), not a child of the page.
TEST_F(AccionesClip, TheOwnClipIsTheOneWhoseStepItIs) {
  actua(detenEn(kPropio, 2), *pagina, *c);
  EXPECT_EQ(c->currentFrame(), 2);
  actua(juegaDesde(kPropio, 1), *pagina);
  EXPECT_TRUE(pagina->isPlaying());
  EXPECT_EQ(c->currentFrame(), 2);
}

// A table's clip that the page lacks is reported and ends the handler; the drag sets' steps pass
// over it without a word.
TEST_F(AccionesClip, AMissingClipIsReportedUnlessThePageMayLackIt) {
  actuaSiEsta(detenEn("nada", 2), *pagina);
  actuaSiEsta(detenEn(kPropio, 2), *pagina);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(pagina->currentFrame(), 1);
  EXPECT_THROW(actua(detenEn("nada", 2), *pagina), rt::ReportedFault);
  EXPECT_EQ(reports, std::vector<rt::Fault>{rt::Fault::MissingChild});
}

}  // namespace
}  // namespace curso
