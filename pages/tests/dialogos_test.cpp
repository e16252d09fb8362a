// The dialogue pages: their cue tables against the framework's frames, and every page run to
// its report frame inside a recording shell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pages/dialogue/dialogos.hpp"
#include "pages/framework/marcos_pagina.hpp"
#include "runtime/tests/fixture.hpp"
#include "shell/contenido.hpp"

namespace curso {
namespace {

// Each page's cue count and its first and last cue frames, as the dialogue was written.
struct Resumen {
  int leccion, cues, primero, ultimo;
};
constexpr Resumen kResumenes[] = {
    {2, 14, 32, 2017},  {3, 5, 23, 564},    {4, 8, 30, 1031}, {5, 14, 39, 1102},
    {6, 8, 34, 2537},   {7, 40, 46, 2196},  {8, 20, 25, 2231},
};

TEST(Dialogos, CueTablesAgreeWithTheFrameworkFrames) {
  for (const Resumen& r : kResumenes) {
    SCOPED_TRACE("lesson " + std::to_string(r.leccion));
    const Dialogo& d = dialogo(r.leccion);
    const MarcosCierre m = marcosDePagina(r.leccion, 2);
    ASSERT_EQ(static_cast<int>(d.cues.size()), r.cues);
    EXPECT_EQ(d.cues.front().marco, r.primero);
    EXPECT_EQ(d.cues.back().marco, r.ultimo);
    int antes = marcoDeBarra(r.leccion, 2);
    for (const PaginaLeccion::Cue& c : d.cues) {
      EXPECT_GT(c.marco, antes) << "cue frames strictly increase, after the bar frame";
      antes = c.marco;
      EXPECT_TRUE(std::string(c.narrador) == "boy" || std::string(c.narrador) == "girl") << c.narrador;
      EXPECT_TRUE(c.pose >= 1 && c.pose <= 4) << c.marco;
    }
    EXPECT_LT(antes, m.save);
  }
  EXPECT_THROW(dialogo(9), std::out_of_range);
}

// The shell as a page sees it, recording the page's calls.
class ShellQueAnota : public ShellContenido {
 public:
  ShellQueAnota() : ShellContenido(1) { markMovieRoot(); }
  void goMovie(const std::string& id) override { llamadas.emplace_back("goMovie", id); }
  void exitMovie(const std::string& id) override { llamadas.emplace_back("exitMovie", id); }
  void avancePaginas(const std::string& id) override { llamadas.emplace_back("avancePaginas", id); }
  std::vector<std::pair<std::string, std::string>> llamadas;
};

class PaginasDialogo : public rt::test::RuntimeTest {
 protected:
  // The page, loaded into a fresh shell on the stage.
  PaginaDialogo& abre(const Dialogo& d) {
    shell_ = std::make_shared<ShellQueAnota>();
    auto pagina = std::make_shared<PaginaDialogo>(d);
    pagina->markMovieRoot();
    pagina_ = pagina.get();
    shell_->addChild(pagina);
    stage().addChild(shell_);
    return *pagina_;
  }
  // Ticks until the page stands on `marco`, at most `tope` ticks.
  bool hasta(int marco, int tope) {
    for (int i = 0; i < tope && pagina_->currentFrame() != marco; ++i) tick();
    return pagina_->currentFrame() == marco;
  }
  std::shared_ptr<ShellQueAnota> shell_;
  PaginaDialogo* pagina_ = nullptr;
};

// With no reply the page stands on its report frame, the narrators hold the frames the last
// cues gave them, and the play button takes it on to page 3 of its lesson.
TEST_F(PaginasDialogo, EveryPageWaitsOnItsReportFrameAndThePlayButtonLeadsToPage3) {
  for (const Resumen& r : kResumenes) {
    SCOPED_TRACE("lesson " + std::to_string(r.leccion));
    const Dialogo& d = dialogo(r.leccion);
    const int T = marcosDePagina(r.leccion, 2).save;
    PaginaDialogo& p = abre(d);
    ASSERT_TRUE(hasta(T, T + 5));
    tick(100);
    EXPECT_EQ(p.currentFrame(), T);
    EXPECT_FALSE(p.isPlaying());
    for (const char* quien : {"boy", "girl"}) {
      int ultima = 1;
      for (const PaginaLeccion::Cue& c : d.cues)
        if (std::string(c.narrador) == quien) ultima = c.pose;
      EXPECT_EQ(p.get<rt::Clip>(quien).currentFrame(), ultima) << quien;
    }
    EXPECT_TRUE(shell_->llamadas.empty());
    p.tocar();
    tick(2);
    const std::string id = "L" + std::to_string(r.leccion);
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"avancePaginas", id + "P2"}, {"goMovie", id + "P3"}};
    EXPECT_EQ(shell_->llamadas, esperadas);
    stage().removeChild(*shell_);
  }
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
