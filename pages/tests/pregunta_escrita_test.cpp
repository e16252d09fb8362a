#include <gtest/gtest.h>

#include "pages/framework/pregunta_escrita.hpp"

namespace curso {
namespace {

using F = FormaCaso;
using R = ResultadoRespuesta;

TEST(GrafiasAceptadas, EachCaseFormOfEachAnswerOnce) {
  const struct {
    const char* respuesta;
    std::vector<F> formas;
    std::vector<std::string> grafias;
  } casos[] = {
      // As written, capitals, small letters (three forms of one word).
      {"France", {F::ComoEscrita, F::Mayusculas, F::Minusculas}, {"France", "FRANCE", "france"}},
      {"Big Ben", {F::ComoEscrita, F::Mayusculas, F::Minusculas}, {"Big Ben", "BIG BEN", "big ben"}},
      // A two-answer item: the forms of A, then those of B; never the joined text.
      {"New York/Paris", {F::ComoEscrita, F::Mayusculas, F::Minusculas},
       {"New York", "NEW YORK", "new york", "Paris", "PARIS", "paris"}},
      // Two forms only.
      {"Chilean", {F::ComoEscrita, F::Mayusculas}, {"Chilean", "CHILEAN"}},
      // Stored in small letters, every word capitalised as a further form.
      {"the statue of liberty", {F::Minusculas, F::CadaPalabraCapital, F::Mayusculas},
       {"the statue of liberty", "The Statue Of Liberty", "THE STATUE OF LIBERTY"}},
      // A capital on the first word only; with one word it is the capitalised form.
      {"tHE most DIFFICULT", {F::Minusculas, F::PrimeraCapital, F::CadaPalabraCapital, F::Mayusculas},
       {"the most difficult", "The most difficult", "The Most Difficult", "THE MOST DIFFICULT"}},
      {"BIGGER", {F::Minusculas, F::PrimeraCapital, F::Mayusculas}, {"bigger", "Bigger", "BIGGER"}},
      // Forms that coincide are listed once.
      {"peru", {F::ComoEscrita, F::Minusculas}, {"peru"}},
  };
  for (const auto& c : casos) EXPECT_EQ(grafiasAceptadas(c.respuesta, c.formas), c.grafias) << c.respuesta;
}

TEST(ComprobarRespuesta, ExactCaseSensitiveAndUntrimmed) {
  const auto aceptadas = grafiasAceptadas("Big Ben/Eye", {F::ComoEscrita, F::Mayusculas, F::Minusculas});
  const struct {
    const char* texto;
    R resultado;
  } casos[] = {
      {"", R::Vacia},           {"Big Ben", R::Correcta},   {"BIG BEN", R::Correcta},
      {"big ben", R::Correcta}, {"eye", R::Correcta},       {" Big Ben", R::Incorrecta},
      {"Big Ben ", R::Incorrecta}, {"Big  Ben", R::Incorrecta}, {"Big ben", R::Incorrecta},
      {"bIG BEN", R::Incorrecta}, {"Big Ben/Eye", R::Incorrecta}, {"Big Ben Eye", R::Incorrecta},
      {"   ", R::Incorrecta},   // blanks are an answer, and a wrong one
  };
  for (const auto& c : casos) EXPECT_EQ(comprobarRespuesta(c.texto, aceptadas), c.resultado) << '"' << c.texto << '"';
}

// The field's check: the copy keeps the text as typed; only a wrong answer empties the field.
TEST(RevisarCampo, CopiesTheFieldAndEmptiesItOnlyWhenWrong) {
  const std::vector<std::string> aceptadas = {"do", "Do", "DO"};
  const struct {
    const char* escrito;
    R resultado;
    const char* queda;
  } casos[] = {
      {"", R::Vacia, ""}, {"Do", R::Correcta, "Do"}, {" do", R::Incorrecta, ""},
      {"dO", R::Incorrecta, ""}, {"  ", R::Incorrecta, ""}, {"ñandú", R::Incorrecta, ""},
  };
  for (const auto& c : casos) {
    rt::TextField campo;
    campo.type = rt::TextField::Type::Input;
    campo.setText(c.escrito);
    std::string copia = "antes";
    EXPECT_EQ(revisarCampo(campo, copia, aceptadas), c.resultado) << '"' << c.escrito << '"';
    EXPECT_EQ(copia, c.escrito);
    EXPECT_EQ(campo.text(), c.queda);
  }
}

}  // namespace
}  // namespace curso
