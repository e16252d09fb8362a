// The typed-answer pages' tables against the pages' design: items, stop frames, answer lengths
// and word counts, and spellings that are exactly the case forms of the answer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "activities/words/escritas/paginas_escritas.hpp"
#include "pages/framework/pregunta_escrita.hpp"

namespace curso {
namespace {

struct Item {
  int numero, parada;
  std::vector<std::size_t> palabras;  // the letters of each word
};
struct Pagina {
  const DescripcionEscrita& (*tabla)();
  std::vector<Item> items;
};

std::vector<std::size_t> largos(const std::string& s) {
  std::vector<std::size_t> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w.size());
  return out;
}

TEST(PaginasEscritas, ItemsAndAnswersFitTheDesign) {
  const Pagina paginas[] = {
      {&escritaL4P4, {{2, 164, {8}}, {3, 196, {4, 11}}, {4, 228, {7}}, {5, 260, {4, 9}}, {6, 292, {7}}}},
      {&escritaL5P4,
       {{2, 164, {8}}, {3, 196, {4, 9}}, {4, 228, {4, 11}}, {5, 260, {8}}, {6, 292, {4, 9}}, {7, 323, {8}}}},
      {&escritaL7P6, {{1, 183, {2}}, {2, 207, {2}}, {3, 231, {4}}, {4, 255, {2}}}},
  };
  for (const Pagina& p : paginas) {
    const DescripcionEscrita& d = p.tabla();
    SCOPED_TRACE("L" + std::to_string(d.leccion) + "P" + std::to_string(d.pagina));
    ASSERT_EQ(d.items.size(), p.items.size());
    for (std::size_t k = 0; k < p.items.size(); ++k) {
      const ItemEscrito& item = d.items[k];
      ASSERT_FALSE(item.aceptadas.empty());
      const std::string respuesta = item.aceptadas[0];
      SCOPED_TRACE(respuesta);
      EXPECT_EQ(item.numero, p.items[k].numero);
      EXPECT_EQ(item.parada, p.items[k].parada);
      EXPECT_EQ(largos(respuesta), p.items[k].palabras);
      EXPECT_EQ(respuesta.find("  "), std::string::npos);
      for (char c : respuesta) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == ' ') << "'" << c << "'";
      // One word: lower, capitalised, upper; two words: lower, sentence, title, upper.
      const std::vector<FormaCaso> formas =
          p.items[k].palabras.size() == 1
              ? std::vector<FormaCaso>{FormaCaso::Minusculas, FormaCaso::PrimeraCapital, FormaCaso::Mayusculas}
              : std::vector<FormaCaso>{FormaCaso::Minusculas, FormaCaso::PrimeraCapital,
                                       FormaCaso::CadaPalabraCapital, FormaCaso::Mayusculas};
      EXPECT_EQ(std::vector<std::string>(item.aceptadas.begin(), item.aceptadas.end()),
                grafiasAceptadas(respuesta, formas));
    }
  }
  // Items 2 and 4 of lesson 7's page take item 1's answer.
  const auto& l7 = escritaL7P6().items;
  EXPECT_STREQ(l7[1].aceptadas[0], l7[0].aceptadas[0]);
  EXPECT_STREQ(l7[3].aceptadas[0], l7[0].aceptadas[0]);
  EXPECT_STRNE(l7[2].aceptadas[0], l7[0].aceptadas[0]);
}

}  // namespace
}  // namespace curso
