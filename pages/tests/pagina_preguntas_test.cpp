// The question-stop engine in both its layouts, on a small row of two items.
#include <gtest/gtest.h>

#include "pages/framework/pagina_preguntas.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;
using Disposicion = DescripcionPreguntas::Disposicion;

class Preguntas : public RuntimeTest {
 protected:
  std::shared_ptr<PaginaPreguntas> pagina(Disposicion disposicion) {
    const DescripcionPreguntas d = {
        .leccion = 2, .pagina = 3, .disposicion = disposicion, .narrador = "girl", .narradorSeMueve = false,
        .apertura = {{10, 30}}, .cierre = {{120, 2}, {140, 1}}, .paradas = {50, 80},
        .bien = {}, .mal = {}, .areaBien = claseBien("true1_76"), .areaMal = claseMal("false1_162"),
        .instruccion = "Choose.", .encabezado = "Question",
        .video = [] { return std::make_shared<rt::Clip>(); },
        .items = {{"One?", {"a", "b", "c"}, 2}, {"Two?", {"a", "b"}, 0}}};
    auto p = std::make_shared<PaginaPreguntas>(d);
    p->markMovieRoot();
    stage().addChild(p);
    return p;
  }
};

// An item's areas stand on its stop frame alone, so that an answered item cannot release the
// next one; a row's card stays until the next item, a column's stands on the stop alone.
TEST_F(Preguntas, AreasStandOnTheirStopAloneAndCardsAsTheLayoutSays) {
  const struct {
    Disposicion disposicion;
    const char* tarjeta;  // the second item's card
    int hasta;            // its last frame
  } casos[] = {{Disposicion::Fila, "item2", 119}, {Disposicion::Columna, "pregunta_2", 80}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tarjeta);
    auto p = pagina(c.disposicion);
    for (int f = 2; f < p->marcos().save; ++f) {
      p->gotoAndStop(f);
      EXPECT_EQ(p->tryGet("true1_76_1") != nullptr, f == 50) << f;
      EXPECT_EQ(p->tryGet("false1_162_1_2") != nullptr, f == 50) << f;
      EXPECT_EQ(p->tryGet("true1_76_2") != nullptr, f == 80) << f;
      EXPECT_EQ(p->tryGet(c.tarjeta) != nullptr, f >= 80 && f <= c.hasta) << f;
    }
    stage().removeChild(*p);
  }
  EXPECT_TRUE(reports.empty());
}

// The right area of the first item lets the page go on, after its praise, to the second stop.
TEST_F(Preguntas, TheRightAreaReleasesThePageToTheNextItem) {
  auto p = pagina(Disposicion::Columna);
  for (int i = 0; i < 60 && p->isPlaying(); ++i) tick();
  ASSERT_EQ(p->currentFrame(), 50);
  const rt::Point mala = p->get("false1_162_1").stageBounds().centre();
  click(mala.x, mala.y);
  tick(80);
  EXPECT_EQ(p->currentFrame(), 50);
  const rt::Point buena = p->get("true1_76_1").stageBounds().centre();
  click(buena.x, buena.y);
  for (int i = 0; i < 120 && p->currentFrame() == 50; ++i) tick();
  for (int i = 0; i < 60 && p->isPlaying(); ++i) tick();
  EXPECT_EQ(p->currentFrame(), 80);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
