#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assessment/quiz/movies/movies.hpp"

namespace curso {
namespace {

// The code points of `s`, or nothing when it is not well-formed UTF-8 (a stray byte, a cut or
// overlong sequence, a surrogate), so that lengths are counted in characters, not bytes.
std::optional<std::u32string> puntosDeCodigo(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int resto = 0;
    char32_t cp = 0, minimo = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, resto = 1, minimo = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, resto = 2, minimo = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, resto = 3, minimo = 0x10000;
    } else {
      return std::nullopt;
    }
    for (int k = 1; k <= resto; ++k) {
      if (i + k >= s.size()) return std::nullopt;
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += resto + 1;
  }
  return out;
}

std::size_t caracteres(const std::string& s) {
  const auto cps = puntosDeCodigo(s);
  return cps ? cps->size() : 0;
}

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::vector<std::string> palabras(const std::string& s) {
  std::vector<std::string> out;
  std::string actual;
  for (char c : s) {
    if (blanco(c)) {
      if (!actual.empty()) out.push_back(actual);
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) out.push_back(actual);
  return out;
}

std::string sinBlancosExtremos(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && blanco(s[a])) ++a;
  while (b > a && blanco(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The runs of underscores in `s`, by their lengths.
std::vector<std::size_t> huecos(const std::string& s) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '_') {
      ++i;
      continue;
    }
    const std::size_t fin = std::min(s.find_first_not_of('_', i), s.size());
    out.push_back(fin - i);
    i = fin;
  }
  return out;
}

std::vector<std::string> opcionesDe(const PreguntaOpciones& p) {
  std::vector<std::string> out;
  for (const char* o : p.opciones) out.push_back(o ? o : "");
  return out;
}

// How each stretch of the test is written: how its questions end, whether they carry a gap,
// and how many words each of their options has.
struct Tramo {
  int desde, hasta;  // question numbers, from 1
  char final;
  bool conHueco;
  std::size_t minPalabras, maxPalabras;
};
constexpr Tramo kTramos[] = {
    {1, 2, '?', false, 2, 5},
    {3, 3, '?', true, 1, 2},
    {4, 29, '.', true, 1, 2},
    {30, 30, '!', true, 1, 2},
};

const Tramo& tramoDe(int numero) {
  for (const Tramo& t : kTramos)
    if (numero >= t.desde && numero <= t.hasta) return t;
  ADD_FAILURE() << "no stretch for question " << numero;
  return kTramos[0];
}

TEST(BancoPosttest, TheStretchesCoverEveryQuestionOnce) {
  int siguiente = 1;
  for (const Tramo& t : kTramos) {
    EXPECT_EQ(t.desde, siguiente);
    EXPECT_LE(t.desde, t.hasta);
    siguiente = t.hasta + 1;
  }
  EXPECT_EQ(siguiente, static_cast<int>(kPreguntasPosttest) + 1);
}

// Every text is well-formed UTF-8 and, counted in characters, of its length: 10 to 51 for a
// question, 2 to 25 for an option.
TEST(BancoPosttest, TextsHaveTheirLengthsInCharacters) {
  const auto& banco = bancoPosttest();
  for (std::size_t i = 0; i < kPreguntasPosttest; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    ASSERT_NE(banco[i].titulo, nullptr);
    const std::string titulo = banco[i].titulo;
    ASSERT_TRUE(puntosDeCodigo(titulo)) << titulo << ": not UTF-8";
    EXPECT_GE(caracteres(titulo), 10u) << titulo;
    EXPECT_LE(caracteres(titulo), 51u) << titulo;
    for (const char* o : banco[i].opciones) {
      ASSERT_NE(o, nullptr);
      ASSERT_TRUE(puntosDeCodigo(o)) << o << ": not UTF-8";
      EXPECT_GE(caracteres(o), 2u) << "[" << o << "]";
      EXPECT_LE(caracteres(o), 25u) << "[" << o << "]";
    }
  }
}

// The counting itself: a typographic apostrophe is one character of three bytes.
TEST(BancoPosttest, CharactersAreCountedNotBytes) {
  EXPECT_EQ(caracteres("don\u2019t"), 5u);
  EXPECT_EQ(std::string("don\u2019t").size(), 7u);
  EXPECT_FALSE(puntosDeCodigo("don\xE2\x80t"));
  EXPECT_FALSE(puntosDeCodigo("\xE2\x80"));
  EXPECT_FALSE(puntosDeCodigo("\xC0\xAF"));
}

// How each question ends, its one gap of three to nine underscores from question 3 on, the
// words of its options, and four options that stay different even once the report has cut
// their outer blanks.
TEST(BancoPosttest, EveryQuestionFitsItsForm) {
  const auto& banco = bancoPosttest();
  for (std::size_t i = 0; i < kPreguntasPosttest; ++i) {
    const int numero = static_cast<int>(i) + 1;
    SCOPED_TRACE("question " + std::to_string(numero));
    const Tramo& t = tramoDe(numero);
    const std::string titulo = banco[i].titulo;
    ASSERT_FALSE(titulo.empty());
    EXPECT_EQ(titulo.back(), t.final) << titulo;
    EXPECT_FALSE(blanco(titulo.front())) << titulo;
    for (char c : {'?', '!'})
      if (c != t.final) {
        EXPECT_EQ(titulo.find(c), std::string::npos) << titulo << ": one ending only";
      }

    const auto runs = huecos(titulo);
    if (t.conHueco) {
      ASSERT_EQ(runs.size(), 1u) << titulo << ": exactly one gap";
      EXPECT_GE(runs[0], 3u) << titulo;
      EXPECT_LE(runs[0], 9u) << titulo;
    } else {
      EXPECT_TRUE(runs.empty()) << titulo << ": a direct question has no gap";
    }

    const auto ops = opcionesDe(banco[i]);
    std::set<std::string> distintas, distintasRecortadas;
    for (const auto& o : ops) {
      const auto n = palabras(o).size();
      EXPECT_GE(n, t.minPalabras) << "[" << o << "]";
      EXPECT_LE(n, t.maxPalabras) << "[" << o << "]";
      EXPECT_EQ(o.find('_'), std::string::npos) << "[" << o << "]";
      distintas.insert(o);
      distintasRecortadas.insert(minusculas(sinBlancosExtremos(o)));
    }
    EXPECT_EQ(distintas.size(), 4u) << "four different options";
    EXPECT_EQ(distintasRecortadas.size(), 4u) << "four different options as the report writes them";
  }
}

// The direct questions: 1 and 2 ask with a question word, and the gap of 3 takes one.
TEST(BancoPosttest, TheFirstQuestionsAskWithAQuestionWord) {
  const std::set<std::string> palabrasInterrogativas = {"what", "where", "when", "who", "whose",
                                                        "which", "why", "how"};
  const auto& banco = bancoPosttest();
  for (int n : {1, 2}) {
    const auto p = palabras(banco[n - 1].titulo);
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(palabrasInterrogativas.contains(minusculas(p[0]))) << banco[n - 1].titulo;
  }
  for (const auto& o : opcionesDe(banco[2]))
    EXPECT_TRUE(palabrasInterrogativas.contains(minusculas(palabras(o).at(0)))) << o;
}

// Only the third option of question 28 has a blank at an end, exactly one and at its end; every
// other text starts and ends with a printed character.
TEST(BancoPosttest, OnlyQuestion28OptionCEndsInABlank) {
  const auto& banco = bancoPosttest();
  const std::string c28 = banco[27].opciones[2];
  ASSERT_GE(c28.size(), 2u);
  EXPECT_EQ(c28.back(), ' ') << "[" << c28 << "]";
  EXPECT_FALSE(blanco(c28[c28.size() - 2])) << "[" << c28 << "]: one blank only";
  EXPECT_FALSE(blanco(c28.front())) << "[" << c28 << "]";
  for (std::size_t i = 0; i < kPreguntasPosttest; ++i)
    for (std::size_t k = 0; k < 4; ++k) {
      if (i == 27 && k == 2) continue;
      const std::string o = banco[i].opciones[k];
      EXPECT_EQ(o, sinBlancosExtremos(o)) << "question " << i + 1 << ", option " << k + 1 << ": [" << o << "]";
    }
}

// Every apostrophe is the typographic one: no straight quote, backtick, left quote, acute
// accent or prime stands in for it, and no text holds a control character.
TEST(BancoPosttest, ApostrophesAreTypographic) {
  const std::set<char32_t> falsos = {U'\'', U'`', U'\u2018', U'\u00B4', U'\u2032', U'\u02BC'};
  const auto& banco = bancoPosttest();
  std::size_t tipograficos = 0;
  for (std::size_t i = 0; i < kPreguntasPosttest; ++i) {
    std::vector<std::string> textos = opcionesDe(banco[i]);
    textos.push_back(banco[i].titulo);
    for (const auto& s : textos) {
      const auto cps = puntosDeCodigo(s);
      ASSERT_TRUE(cps) << s;
      for (char32_t c : *cps) {
        EXPECT_FALSE(falsos.contains(c)) << "question " << i + 1 << ": [" << s << "]";
        EXPECT_FALSE(c < 0x20 || c == 0x7F) << "question " << i + 1 << ": [" << s << "]";
        if (c == U'\u2019') ++tipograficos;
      }
    }
  }
  EXPECT_GT(tipograficos, 0u) << "the bank's contractions carry the typographic apostrophe";
}

// Questions 18 and 19 are two different sentences with the same four options in the same order.
TEST(BancoPosttest, Questions18And19ShareTheirOptions) {
  const auto& banco = bancoPosttest();
  EXPECT_EQ(opcionesDe(banco[17]), opcionesDe(banco[18]));
  EXPECT_STRNE(banco[17].titulo, banco[18].titulo);
}

// The right position of each question, and how often each position is the right one.
TEST(BancoPosttest, RightPositionsFollowTheTable) {
  const std::array<int, kPreguntasPosttest> tabla = {2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4, 4,
                                                     2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4, 4};
  const auto& correctas = correctasPosttest();
  EXPECT_EQ(correctas, tabla);
  const struct {
    int posicion;
    long veces;
  } cuentas[] = {{1, 6}, {2, 6}, {3, 8}, {4, 10}};
  for (const auto& c : cuentas)
    EXPECT_EQ(std::count(correctas.begin(), correctas.end(), c.posicion), c.veces) << "position " << c.posicion;
  // The same option in 18 and 19 cannot be right in both.
  EXPECT_NE(correctas[17], correctas[18]);
}

// Where a topic's right answers form a closed set, the option at the right position is one of
// them: a position off by one lands on a distractor that is not.
TEST(BancoPosttest, TheRightOptionBelongsToItsTopic) {
  const struct {
    int desde, hasta;
    std::set<std::string> validas;  // as the report writes them, in small letters
  } temas[] = {
      {3, 3, {"what", "where", "when", "who", "whose", "which", "why", "how"}},
      {4, 7, {"in", "on", "at"}},
      {8, 11, {"always", "usually", "often", "sometimes", "hardly ever", "rarely", "seldom", "never"}},
      {12, 15, {"my", "your", "his", "her", "its", "our", "their", "mine", "yours", "hers", "ours", "theirs"}},
      {16, 20, {"should", "shouldn\u2019t", "am going", "is going", "are going", "going to"}},
      {21, 22, {"english", "spanish", "portuguese", "french", "german", "italian", "japanese", "chinese"}},
      {28, 30, {"make", "makes", "made", "making", "do", "does", "did", "doing", "done"}},
  };
  const auto& banco = bancoPosttest();
  const auto& correctas = correctasPosttest();
  for (const auto& t : temas)
    for (int n = t.desde; n <= t.hasta; ++n) {
      const int pos = correctas[n - 1];
      ASSERT_TRUE(pos >= 1 && pos <= 4) << "question " << n;
      const std::string r = minusculas(sinBlancosExtremos(banco[n - 1].opciones[pos - 1]));
      EXPECT_TRUE(t.validas.contains(r)) << "question " << n << ": " << r;
    }
  // 16 to 20 weigh the modal of advice against going to: both polarities of should and a
  // going-to form among the options of each.
  for (int n = 16; n <= 20; ++n) {
    const auto ops = opcionesDe(banco[n - 1]);
    const auto tiene = [&ops](const std::string& o) { return std::find(ops.begin(), ops.end(), o) != ops.end(); };
    EXPECT_TRUE(tiene("should") && tiene("shouldn\u2019t")) << "question " << n;
    const auto irA = [](const std::string& o) { return o.find("going") != std::string::npos; };
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), irA)) << "question " << n;
  }
  // 28 to 30: every option is a form of make or of do.
  for (int n = 28; n <= 30; ++n)
    for (const auto& o : opcionesDe(banco[n - 1]))
      EXPECT_TRUE(temas[6].validas.contains(minusculas(sinBlancosExtremos(o)))) << "question " << n << ": " << o;
}

}  // namespace
}  // namespace curso
