#include <gtest/gtest.h>

#include <vector>

#include "pages/framework/marcos_pagina.hpp"
#include "pages/framework/pagina_leccion.hpp"

namespace curso {
namespace {

// The rule every page keeps: the next page two frames after the report, the way back to the
// menu on the frame after that, which is the page's last; page 8 has no next page.
TEST(MarcosDePagina, NextAndExitFollowSaveOnEveryPage) {
  for (int l = 1; l <= 8; ++l)
    for (int p = 1; p <= 8; ++p) {
      SCOPED_TRACE("L" + std::to_string(l) + "P" + std::to_string(p));
      const MarcosCierre m = marcosDePagina(l, p);
      EXPECT_EQ(m.exit, m.save + 3);
      EXPECT_EQ(m.next, p == 8 ? 0 : m.save + 2);
      EXPECT_GT(m.save, kMarcoDeBarra);
    }
}

// A game page's bar frame is its own: MarcosDePagina.BarFrameIsTwoButWhereAGameHandsBack (in
// app/tests/).
TEST(MarcosDePagina, OnlyLessonsAndPagesOneToEight) {
  EXPECT_THROW(marcosDePagina(9, 1), std::out_of_range);
  EXPECT_THROW(marcosDePagina(1, 0), std::out_of_range);
}

// Each reading is rounded by itself, halves up, before the difference is taken.
TEST(SegundosEnteros, RoundsEachReadingHalvesUp) {
  const struct {
    double ms;
    long long segundos;
  } casos[] = {{0, 0}, {499, 0}, {500, 1}, {1499, 1}, {1501, 2}, {10600, 11}, {11400, 11},
               {12499, 12}, {47500, 48}};
  for (const auto& c : casos) EXPECT_EQ(segundosEnteros(c.ms), c.segundos) << c.ms;
  EXPECT_EQ(segundosEnteros(47500) - segundosEnteros(12499), 36);
}

}  // namespace
}  // namespace curso

namespace curso {
namespace {

TEST(PaginasVisitadas, EveryItemThatReadsAsAPageNumber) {
  const struct {
    const char* pasos;
    std::vector<int> paginas;
  } casos[] = {{"0", {}},          {"1,2,5", {1, 2, 5}}, {" 3,04", {3, 4}}, {"9,x,", {}},
               {"", {}},           {"3.0,8", {3, 8}},    {"2,2", {2}},      {"1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8}},
               {"-1,12,7 ", {7}}};
  for (const auto& c : casos) {
    const auto v = paginasVisitadas(c.pasos);
    std::vector<int> marcadas;
    for (int p = 1; p <= 8; ++p)
      if (v[p]) marcadas.push_back(p);
    EXPECT_EQ(marcadas, c.paginas) << '"' << c.pasos << '"';
  }
}

}  // namespace
}  // namespace curso
