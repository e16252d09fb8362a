#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assessment/quiz/movies/movies.hpp"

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

bool minusculas(const std::string& s) {
  for (char c : s)
    if (!(c >= 'a' && c <= 'z') && c != ' ') return false;
  return true;
}

// The adjective that a quiz 4 or quiz 5 sentence gives in parentheses right after its gap of
// `largo` underscores, the sentence's only one; empty when the sentence is not of that form.
std::string adjetivoTrasHueco(const std::string& titulo, std::size_t largo) {
  const std::size_t hueco = titulo.find('_');
  const std::string tras = " (";
  if (hueco == std::string::npos || titulo.find_first_not_of('_', hueco) != hueco + largo ||
      titulo.find('_', hueco + largo) != std::string::npos || titulo.compare(hueco + largo, 2, tras) != 0)
    return "";
  const std::size_t desde = hueco + largo + tras.size(), hasta = titulo.find(')', desde);
  return hasta == std::string::npos ? "" : titulo.substr(desde, hasta - desde);
}

// How a comparative or a superlative is formed from its adjective.
enum class Grado { Final, YCambiada, ConsonanteDoble, Palabra, Irregular };

// The degree of `adj` formed as `g` says, with the ending `fin` ("er", "est") or the word `palabra`
// ("more", "most"); an irregular form is only known not to be the plain ending.
bool formaDe(const std::string& forma, const std::string& adj, Grado g, const std::string& fin,
             const std::string& palabra) {
  switch (g) {
    case Grado::Final: return forma == adj + fin;
    case Grado::YCambiada: return adj.back() == 'y' && forma == adj.substr(0, adj.size() - 1) + "i" + fin;
    case Grado::ConsonanteDoble: return forma == adj + adj.back() + fin;
    case Grado::Palabra: return forma == palabra + " " + adj;
    case Grado::Irregular: return !forma.empty() && forma.find(' ') == std::string::npos && forma != adj + fin;
  }
  return false;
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

// Quiz 2: two sentences about a person, one a clue and one with the gap; each answer one word
// with a capital initial, none with an alternative.
TEST(BancoEvaluacion2, EveryQuestionFitsItsForm) {
  enum Pide { Idioma, Pais, Nacionalidad, SegundoIdioma };
  enum Da { SuNacionalidad, DondeVive, DeDondeEs };
  const struct {
    Pide pide;
    Da da;
  } formas[kPreguntasQuiz] = {
      {Idioma, SuNacionalidad},       {Pais, SuNacionalidad},     {Nacionalidad, DondeVive},
      {Nacionalidad, DondeVive},      {Nacionalidad, DondeVive},  {Idioma, SuNacionalidad},
      {Nacionalidad, DondeVive},      {SegundoIdioma, DondeVive}, {Nacionalidad, DeDondeEs},
      {Nacionalidad, DondeVive},      {Pais, SuNacionalidad},     {Pais, SuNacionalidad},
      {Idioma, SuNacionalidad},       {Nacionalidad, DeDondeEs}};
  // How the sentence with the gap leads into it, and how the clue reads.
  auto pideBien = [](Pide p, const std::string& s) {
    const auto llevaA = [&s](const std::string& r) { return s.ends_with(r + " ______."); };
    switch (p) {
      case Idioma: return llevaA("speak") || llevaA("speaks");
      case Pais: return llevaA("is from") || llevaA("am from");
      case Nacionalidad: return llevaA("is") || llevaA("am");
      case SegundoIdioma: return s.find("speak") != std::string::npos && llevaA(" and");
    }
    return false;
  };
  auto daBien = [](Da d, const std::string& s) {
    switch (d) {
      case SuNacionalidad: return (s.starts_with("He is ") || s.starts_with("She is ") || s.starts_with("I am ")) &&
                                  s.find(" from ") == std::string::npos;
      case DondeVive: return s.find(" live in ") != std::string::npos || s.find(" lives in ") != std::string::npos;
      case DeDondeEs: return s.find(" is from ") != std::string::npos || s.find(" am from ") != std::string::npos;
    }
    return false;
  };
  const BancoEscrito& banco = bancoEvaluacion2();
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo;
    const std::size_t corte = titulo.find(". ");
    ASSERT_NE(corte, std::string::npos) << "two sentences";
    const std::string pista = titulo.substr(0, corte + 1), hueco = titulo.substr(corte + 2);
    EXPECT_EQ(pista.find('_'), std::string::npos) << pista;
    for (const std::string& frase : {pista, hueco}) {
      EXPECT_TRUE(frase.starts_with("He ") || frase.starts_with("She ") || frase.starts_with("I ")) << frase;
      EXPECT_EQ(frase.find(". "), std::string::npos) << frase;
    }
    EXPECT_TRUE(pideBien(formas[i].pide, hueco)) << hueco;
    EXPECT_TRUE(daBien(formas[i].da, pista)) << pista;
    const std::string r = banco[i].respuesta;
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(r[0] >= 'A' && r[0] <= 'Z') << r;
    EXPECT_TRUE(minusculas(r.substr(1)) && r.find(' ') == std::string::npos) << r << ": one word, small after its initial";
  }
}

// Quiz 4: one sentence comparing two things, a gap of four underscores and the adjective; its
// comparative in small letters, question 3 with two forms.
TEST(BancoEvaluacion4, EveryQuestionFitsItsForm) {
  using G = Grado;
  const struct {
    std::vector<int> palabras;  // one entry per acceptable answer
    G grado;
  } formas[kPreguntasQuiz] = {{{1}, G::ConsonanteDoble}, {{2}, G::Palabra}, {{1, 1}, G::Irregular},
                              {{2}, G::Palabra},         {{2}, G::Palabra}, {{1}, G::Final},
                              {{1}, G::ConsonanteDoble}, {{1}, G::Irregular}, {{1}, G::Irregular},
                              {{2}, G::Palabra},         {{1}, G::Final},   {{2}, G::Palabra},
                              {{1}, G::YCambiada},       {{1}, G::Final}};
  const BancoEscrito& banco = bancoEvaluacion4();
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo;
    const std::string adj = adjetivoTrasHueco(titulo, 4);
    EXPECT_TRUE(!adj.empty() && minusculas(adj)) << titulo << ": a gap of four underscores, then (adjective)";
    EXPECT_NE(titulo.find(" than "), std::string::npos) << titulo;
    EXPECT_TRUE(titulo.ends_with(".") && titulo.find(". ") == std::string::npos) << titulo;
    const auto respuestas = partes(banco[i].respuesta, '/');
    ASSERT_EQ(respuestas.size(), formas[i].palabras.size());
    for (std::size_t r = 0; r < respuestas.size(); ++r) {
      EXPECT_TRUE(minusculas(respuestas[r])) << respuestas[r];
      EXPECT_EQ(static_cast<int>(partes(respuestas[r], ' ').size()), formas[i].palabras[r]) << respuestas[r];
      EXPECT_TRUE(formaDe(respuestas[r], adj, formas[i].grado, "er", "more")) << respuestas[r] << " of " << adj;
    }
  }
}

// Quiz 5: one sentence, a gap of three underscores, a blank and the adjective; its superlative
// in small letters with "the", which questions 11, 13 and 14 have before the gap instead.
TEST(BancoEvaluacion5, EveryQuestionFitsItsForm) {
  using G = Grado;
  const struct {
    G grado;
    int palabras;
  } formas[kPreguntasQuiz] = {{G::Irregular, 2}, {G::Palabra, 3},         {G::Irregular, 2},
                              {G::Palabra, 3},   {G::Palabra, 3},         {G::YCambiada, 2},
                              {G::ConsonanteDoble, 2}, {G::Irregular, 2}, {G::Palabra, 3},
                              {G::Palabra, 3},   {G::Final, 1},           {G::Palabra, 3},
                              {G::Final, 1},     {G::Final, 1}};
  const BancoEscrito& banco = bancoEvaluacion5();
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo;
    const std::string adj = adjetivoTrasHueco(titulo, 3);
    EXPECT_TRUE(!adj.empty() && minusculas(adj)) << titulo << ": a gap of three underscores, then (adjective)";
    EXPECT_TRUE(titulo.ends_with(".") && titulo.find(". ") == std::string::npos) << titulo;
    const std::string r = banco[i].respuesta;
    EXPECT_TRUE(minusculas(r)) << r << ": small letters, no alternative";
    EXPECT_EQ(static_cast<int>(partes(r, ' ').size()), formas[i].palabras) << r;
    const bool articuloEnLaFrase = titulo.find(" the ___") != std::string::npos;
    EXPECT_EQ(articuloEnLaFrase, formas[i].palabras == 1) << titulo;
    const std::string superlativo = articuloEnLaFrase ? r : r.substr(std::string("the ").size());
    EXPECT_TRUE(articuloEnLaFrase || r.starts_with("the ")) << r;
    EXPECT_TRUE(formaDe(superlativo, adj, formas[i].grado, "est", "most")) << r << " of " << adj;
  }
}

// The characters of a UTF-8 text (its code points).
std::size_t caracteres(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Quiz 6: one sentence of 21 to 68 characters per question, ending with its only full stop and
// without a gap, on the topic its question asks about; "TRUE" or "FALSE", eight true.
TEST(BancoEvaluacion6, EveryQuestionFitsItsForm) {
  // A word that the statement on each question's topic cannot do without.
  const char* temas[kPreguntasQuiz] = {"name",     "Europeans", "statues",    "Ocean",    "dish",
                                       "festival", "wear",      "show",       "tourists", "became part of",
                                       "belongs",  "fruits",    "food",       "statues"};
  const BancoEscrito& banco = bancoEvaluacion6();
  int verdaderas = 0;
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo, r = banco[i].respuesta;
    EXPECT_GE(caracteres(titulo), 21u) << titulo;
    EXPECT_LE(caracteres(titulo), 68u) << titulo;
    EXPECT_TRUE(titulo.ends_with(".") && titulo.find('.') == titulo.size() - 1) << titulo << ": one sentence";
    EXPECT_EQ(titulo.find('_'), std::string::npos) << "a statement, not a gap";
    EXPECT_NE(titulo.find(temas[i]), std::string::npos) << titulo << ": about " << temas[i];
    EXPECT_TRUE(r == "TRUE" || r == "FALSE") << r;
    verdaderas += r == "TRUE";
  }
  EXPECT_EQ(verdaderas, 8);
  const bool anio = std::string(banco[9].titulo).find_first_of("0123456789") != std::string::npos;
  EXPECT_TRUE(anio) << "question 10 gives a year";
}

// Quiz 7: one sentence (question 10 two) with one gap of three or four underscores, the verb of
// a fixed phrase whose noun follows the gap; the gap opens question 7 only. The answer "do" or
// "make" in small letters, seven of each.
TEST(BancoEvaluacion7, EveryQuestionFitsItsForm) {
  // Each question's verb and the noun of its fixed phrase.
  const struct {
    const char* verbo;
    const char* frase;
  } esperadas[kPreguntasQuiz] = {
      {"do", "homework"},   {"make", "mistake"},  {"make", "cake"},  {"do", "shopping"},
      {"do", "dishes"},     {"make", "noise"},    {"make", "bed"},   {"make", "phone call"},
      {"do", "exercise"},   {"make", "decision"}, {"do", "housework"}, {"make", "plan"},
      {"do", "favour"},     {"do", "exam"}};
  const BancoEscrito& banco = bancoEvaluacion7();
  int haceres = 0;
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo, r = banco[i].respuesta;
    const std::size_t hueco = titulo.find('_');
    ASSERT_NE(hueco, std::string::npos) << titulo;
    const std::size_t largo = std::min(titulo.find_first_not_of('_', hueco), titulo.size()) - hueco;
    EXPECT_TRUE(largo == 3 || largo == 4) << titulo << ": three or four underscores";
    EXPECT_EQ(titulo.find('_', hueco + largo), std::string::npos) << "one gap";
    EXPECT_EQ(hueco == 0, i == 6) << titulo << ": only question 7 opens with its gap";
    const std::size_t frase = titulo.find(esperadas[i].frase);
    EXPECT_TRUE(frase != std::string::npos && frase > hueco) << titulo << ": the phrase follows the gap";
    const auto fin = titulo.find_last_not_of(' ');
    EXPECT_NE(std::string(".?").find(titulo[fin]), std::string::npos) << titulo;
    const auto puntos = std::count_if(titulo.begin(), titulo.end(), [](char c) { return c == '.' || c == '?'; });
    EXPECT_EQ(puntos, i == 9 ? 2 : 1) << titulo << (i == 9 ? ": two sentences" : ": one sentence");
    EXPECT_EQ(r, esperadas[i].verbo);
    EXPECT_TRUE(minusculas(r)) << r;
    EXPECT_EQ(r.find(' '), std::string::npos) << "a single word";
    haceres += r == "do";
  }
  EXPECT_EQ(haceres, 7);
}

// Quiz 8: one sentence of 11 to 46 characters with one gap of four underscores; twelve end with
// a full stop, question 9 with a question mark, question 13 with none; two contractions, each
// with a typographic apostrophe. Places and nationalities with capital initials (question 2 a
// name of two words), do or make and adjectives of appearance in small letters.
TEST(BancoEvaluacion8, EveryQuestionFitsItsForm) {
  enum Pide { Lugar, Verbo, Aspecto };
  const Pide pide[kPreguntasQuiz] = {Lugar, Lugar, Verbo, Verbo, Lugar, Verbo, Aspecto,
                                     Aspecto, Verbo, Lugar, Lugar, Verbo, Aspecto, Lugar};
  const std::string apostrofe = "\u2019";
  const BancoEscrito& banco = bancoEvaluacion8();
  int contracciones = 0;
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const std::string titulo = banco[i].titulo, r = banco[i].respuesta;
    EXPECT_GE(caracteres(titulo), 11u) << titulo;
    EXPECT_LE(caracteres(titulo), 46u) << titulo;
    const std::size_t hueco = titulo.find("____");
    ASSERT_NE(hueco, std::string::npos) << titulo;
    EXPECT_EQ(std::min(titulo.find_first_not_of('_', hueco), titulo.size()), hueco + 4) << "four underscores";
    EXPECT_EQ(titulo.find('_', hueco + 4), std::string::npos) << "one gap";
    const std::string cierre = i == 8 ? "?" : i == 12 ? "" : ".";
    const char ultimo = titulo.back();
    if (cierre.empty()) {
      EXPECT_TRUE(ultimo != '.' && ultimo != '?' && ultimo != '!') << titulo << ": no closing punctuation";
    } else {
      EXPECT_TRUE(titulo.ends_with(cierre)) << titulo;
    }
    EXPECT_EQ(titulo.find('\''), std::string::npos) << "no straight apostrophe";
    contracciones += titulo.find(apostrofe) != std::string::npos;
    const auto palabras = partes(r, ' ');
    EXPECT_EQ(palabras.size(), i == 1 ? 2u : 1u) << r;
    EXPECT_EQ(r.find('/'), std::string::npos) << "no alternative";
    for (const auto& p : palabras) {
      ASSERT_FALSE(p.empty());
      const bool capital = p[0] >= 'A' && p[0] <= 'Z';
      EXPECT_EQ(capital, pide[i] == Lugar) << p;
      EXPECT_TRUE(minusculas(p.substr(1))) << p;
    }
    if (pide[i] == Verbo) {
      EXPECT_TRUE(r == "do" || r == "make") << r;
    }
  }
  EXPECT_EQ(contracciones, 2);
}

}  // namespace
}  // namespace curso

namespace curso {
namespace {

// Quiz 3: four distinct options per question, each a word or a short phrase; questions 11 to 14
// offer the same four verb forms in a different order each time; the right positions as fixed.
TEST(BancoEvaluacion3, EveryQuestionFitsItsForm) {
  const BancoOpciones& banco = bancoEvaluacion3();
  const auto& correctas = correctasEvaluacion3();
  EXPECT_EQ(correctas, (std::array<int, kPreguntasQuiz>{2, 3, 4, 1, 3, 2, 1, 4, 4, 3, 3, 1, 2, 4}));
  std::vector<std::string> formas;
  std::vector<std::vector<std::string>> ordenes;
  for (std::size_t i = 0; i < kPreguntasQuiz; ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    EXPECT_NE(std::string(banco[i].titulo).find("___"), std::string::npos);
    std::vector<std::string> ops(banco[i].opciones.begin(), banco[i].opciones.end());
    for (const auto& o : ops) EXPECT_LE(partes(o, ' ').size(), 3u) << o;
    auto ordenadas = ops;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(std::unique(ordenadas.begin(), ordenadas.end()), ordenadas.end()) << "four distinct options";
    if (i >= 10) {
      if (formas.empty()) formas = ordenadas;
      EXPECT_EQ(ordenadas, formas) << "the same four verb forms";
      ordenes.push_back(ops);
    }
  }
  for (std::size_t a = 0; a < ordenes.size(); ++a)
    for (std::size_t b = a + 1; b < ordenes.size(); ++b) EXPECT_NE(ordenes[a], ordenes[b]) << "another order";
}

}  // namespace
}  // namespace curso
