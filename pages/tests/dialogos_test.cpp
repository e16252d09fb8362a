// The dialogue pages: their cue tables against the framework's frames, and every page run to
// its report frame inside a recording shell.
#include <gtest/gtest.h>

#include <algorithm>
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
    {1, 20, 33, 1306},  {2, 14, 32, 2017},  {3, 5, 23, 564},    {4, 8, 30, 1031}, {5, 14, 39, 1102},
    {6, 8, 34, 2537},   {7, 40, 46, 2196},  {8, 20, 25, 2231},
};
// Lesson 1's segments carry its page through its stops in about 7,200 ticks.
constexpr int kTicksHastaElReporte = 10000;

TEST(Dialogos, CueTablesAgreeWithTheFrameworkFrames) {
  for (const Resumen& r : kResumenes) {
    SCOPED_TRACE("lesson " + std::to_string(r.leccion));
    const Dialogo& d = dialogo(r.leccion);
    const MarcosCierre m = marcosDePagina(r.leccion, 2);
    ASSERT_EQ(static_cast<int>(d.cues.size()), r.cues);
    EXPECT_EQ(d.cues.front().marco, r.primero);
    EXPECT_EQ(d.cues.back().marco, r.ultimo);
    int antes = kMarcoDeBarra;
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

// Lesson 1: 14 cues before the sixteen stops and 6 after them; every stop has a segment on the
// stage, and each segment stands on one pair of stops, so that its two passes release both.
TEST(Dialogos, Lesson1SegmentsStandOnEveryStop) {
  const Dialogo& d = dialogo(1);
  ASSERT_EQ(d.paradas.size(), 16u);
  int antes = 0, despues = 0;
  for (const PaginaLeccion::Cue& c : d.cues) {
    if (c.marco < d.paradas.front()) ++antes;
    if (c.marco > d.paradas.back()) ++despues;
  }
  EXPECT_EQ(antes, 14);
  EXPECT_EQ(despues, 6);
  for (int f : d.paradas) {
    int enPie = 0;
    for (const SegmentoEnPagina& s : d.segmentos) enPie += s.desde <= f && f <= s.hasta;
    EXPECT_EQ(enPie, 1) << "stop " << f;
  }
  ASSERT_EQ(d.segmentos.size(), 8u);
  for (const SegmentoEnPagina& s : d.segmentos) {
    SCOPED_TRACE(s.clase);
    int paradas = 0;
    for (int f : d.paradas) paradas += s.desde <= f && f <= s.hasta;
    EXPECT_EQ(paradas, 2);
    EXPECT_TRUE(std::count(d.paradas.begin(), d.paradas.end(), s.desde));
    EXPECT_TRUE(std::count(d.paradas.begin(), d.paradas.end(), s.hasta));
    EXPECT_NO_THROW(clipSegmento(s.clip));  // its character is known
  }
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
    ASSERT_TRUE(hasta(T, kTicksHastaElReporte));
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

namespace curso {
namespace {

// Lesson 1's page with a layout without segments: nothing lets it go on, so it stands on its
// first stop; each resume then moves it one frame on the next tick, onto the pair's second stop
// or on through the frames to the next pair, where a resume while it plays changes nothing.
TEST_F(PaginasDialogo, Lesson1WithoutSegmentsWaitsAtEveryStopForOneResume) {
  Dialogo sinSegmentos = dialogo(1);
  sinSegmentos.segmentos.clear();
  PaginaDialogo& p = abre(sinSegmentos);
  const std::vector<int>& paradas = sinSegmentos.paradas;
  ASSERT_TRUE(hasta(paradas.front(), 1000));
  tick(10000);
  EXPECT_EQ(p.currentFrame(), paradas.front());
  for (std::size_t i = 0; i < paradas.size(); ++i) {
    const int f = paradas[i];
    SCOPED_TRACE("stop " + std::to_string(f));
    ASSERT_EQ(p.currentFrame(), f);
    tick(30);
    EXPECT_EQ(p.currentFrame(), f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.get<rt::Clip>("boy").currentFrame(), 1);
    EXPECT_EQ(p.get<rt::Clip>("girl").currentFrame(), 1);
    reanudaPagina(p.get<rt::Clip>("girl"));  // as a clip on the page asks
    EXPECT_EQ(p.currentFrame(), f);          // from the next tick on
    tick();
    ASSERT_EQ(p.currentFrame(), f + 1);
    const bool otraParada = i + 1 < paradas.size() && paradas[i + 1] == f + 1;
    EXPECT_EQ(p.isPlaying(), !otraParada);
    if (otraParada) continue;
    reanudaPagina(p);  // while it plays
    tick();
    EXPECT_EQ(p.currentFrame(), f + 2);
    const int siguiente = i + 1 < paradas.size() ? paradas[i + 1] : marcosDePagina(1, 2).save;
    ASSERT_TRUE(hasta(siguiente, siguiente - f));
  }
  EXPECT_EQ(p.currentFrame(), 1318);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
