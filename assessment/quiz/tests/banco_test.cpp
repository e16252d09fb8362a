#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/quiz/movies/evaluacion1/banco.hpp"

namespace curso {
namespace {

std::vector<std::string> partes(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t desde = 0;
  for (;;) {
    const std::size_t at = s.find(sep, desde);
    out.push_back(s.substr(desde, at - desde));
    if (at == std::string::npos) return out;
    desde = at + 1;
  }
}

// Quiz 1's forms: how many answers and how many words each of its questions takes.
TEST(BancoEvaluacion1, EveryQuestionFitsItsForm) {
  struct Forma {
    std::vector<int> palabras;  // one entry per acceptable answer
  };
  const Forma formas[kPreguntasQuiz] = {{{1}}, {{1}}, {{1}}, {{2, 1}}, {{1}}, {{1}},   {{1, 1}},
                                        {{1}}, {{1}}, {{2}}, {{1}},    {{1}}, {{1, 1}}, {{1}}};
  const BancoEscrito& banco = bancoEvaluacion1();
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo;
    EXPECT_NE(titulo.find("___"), std::string::npos) << "a gap of underscores";
    const auto respuestas = partes(banco[i].respuesta, '/');
    ASSERT_EQ(respuestas.size(), formas[i].palabras.size());
    for (std::size_t r = 0; r < respuestas.size(); ++r) {
      const auto palabras = partes(respuestas[r], ' ');
      EXPECT_EQ(static_cast<int>(palabras.size()), formas[i].palabras[r]) << respuestas[r];
      for (const auto& p : palabras) {
        ASSERT_FALSE(p.empty());
        EXPECT_TRUE(p[0] >= 'A' && p[0] <= 'Z') << p << ": a capital initial";
        for (std::size_t k = 1; k < p.size(); ++k) EXPECT_TRUE(p[k] >= 'a' && p[k] <= 'z') << p;
      }
    }
  }
}

}  // namespace
}  // namespace curso
