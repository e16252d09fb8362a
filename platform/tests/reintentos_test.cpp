/*
 * Checks the frame registrarFallo() answers: 4 for three failures, 5 from the fourth on, until
 * iniciar() starts the count again.
 */
#include "platform/reintentos.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace {

using namespace curso;

TEST(Reintentos, TheFourthCountedFailureAndLaterOnesShowTheFinalError) {
  Reintentos r;
  std::vector<int> marcos;
  for (int i = 0; i < 6; ++i) marcos.push_back(r.registrarFallo());
  EXPECT_THAT(marcos, ::testing::ElementsAre(4, 4, 4, 5, 5, 5));
  EXPECT_EQ(r.valor(), 7u);
  r.iniciar();
  EXPECT_EQ(r.registrarFallo(), kMarcoErrorConexion);
}

}  // namespace
