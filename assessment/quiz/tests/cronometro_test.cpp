#include <gtest/gtest.h>

#include "assessment/quiz/engine/cuestionario.hpp"

namespace curso {
namespace {

// Each part cut down to the whole unit; the hours count modulo 60.
TEST(Cronometro, WholeUnitsTwoDigitsHoursModuloSixty) {
  const struct {
    std::uint32_t ms;
    const char* texto;
  } casos[] = {{0, "00:00:00"},          {999, "00:00:00"},        {59999, "00:00:59"},
               {60000, "00:01:00"},      {3599999, "00:59:59"},    {3600000, "01:00:00"},
               {215999999, "59:59:59"},  {216000000, "00:00:00"},  {4294967295u, "53:02:47"}};
  for (const auto& c : casos) EXPECT_EQ(cronometro(c.ms), c.texto) << c.ms;
}

}  // namespace
}  // namespace curso
