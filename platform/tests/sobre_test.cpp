#include "platform/sobre.hpp"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/operaciones.hpp"

namespace {

using namespace curso;

std::string leerArchivo(const std::string& nombre) {
  std::ifstream in(std::string(PLATFORM_GOLDEN_DIR) + "/" + nombre, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

DatosEvaluacion evaluacionDeMuestra() {
  DatosEvaluacion d;
  d.usuario_id = "1234";
  d.curso = "77";
  d.id_unidad = "5";
  d.id_modulo = "301";
  d.id_unidad_modulo = "9001";
  d.fecha_ini = "07-03-2024";
  d.hora_ini = "09:05:00";
  d.respuestas_correctas = 1;
  d.respuestas_incorrectas = 2;
  d.tiempo_total = "00:12:34";
  d.preguntas = {
      {1, "Where\u2019s Tom from?", "He\u2019s from Chile", "He\u2019s from Chile", "Correcta"},
      {2, " What is \"it\"?", "a <b> & c", "  a > b  ", "Incorrecta"},
      {3, "Espa\u00f1ol", "yes/no", " \t\n ", "Incorrecta"},
  };
  return d;
}

struct CasoSobre {
  const char* archivo;
  OperacionSoap operacion;
};

// Every operation's envelope, byte for byte; together they cover escaping, trimming, the empty
// value, dropped characters, non-ASCII text and the nested `datos`.
TEST(Sobre, EveryOperationIsWrittenExactlyAsTheGoldenFile) {
  const CasoSobre casos[] = {
      {"obtieneWSUsuario.xml", operacion::obtieneWSUsuario("  ana<&>\"'b \t\n")},
      // A carriage return goes out as a reference: a reader would take a raw one for a line feed.
      {"login.xml", operacion::login("Mar\u00eda Jos\u00e9", "cl&ve<1>\r2")},
      {"verificaConexion.xml", operacion::verificaConexion("1234")},
      {"obtieneDatosModulo.xml", operacion::obtieneDatosModulo("1234", "Level 8_u2_pretest2")},
      {"cerrarSesion.xml", operacion::cerrarSesion("   ")},
      // A control character, U+FFFE and a broken UTF-8 byte are dropped; the inner tab stays.
      {"registraTiempo.xml",
       operacion::registraTiempo({"1234", "77\x01", "301", "5\xEF\xBF\xBE", "1", "\xFF" "4\tb",
                                  36})},
      {"registraEvaluacion.xml", operacion::registraEvaluacion(evaluacionDeMuestra())},
  };
  for (const CasoSobre& c : casos) {
    SCOPED_TRACE(c.archivo);
    const std::string esperado = leerArchivo(c.archivo);
    ASSERT_FALSE(esperado.empty());
    EXPECT_EQ(construirSobre(c.operacion), esperado);
  }
}

TEST(Sobre, OnlyCharactersThatXmlAllowsSurvive) {
  struct Caso {
    std::string entrada, salida;
  };
  const Caso casos[] = {
      {"abc", "abc"},
      {"\t\n\r", "\t\n\r"},
      {std::string("a\0b", 3), "ab"},
      {"a\x1F\x7F" "b", "a\x7F" "b"},
      {"\xC3\xB1", "\xC3\xB1"},                  // ñ
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a character beyond the BMP
      {"\xC0\xAF", ""},                          // overlong
      {"\xED\xA0\x80", ""},                      // a surrogate
      {"\xEF\xBF\xBF", ""},                      // U+FFFF
      {"\xE2\x82", ""},                          // cut short
      {"x\x80y", "xy"},                          // a stray continuation byte
  };
  for (const Caso& c : casos) EXPECT_EQ(textoXmlValido(c.entrada), c.salida) << c.entrada;
}

TEST(Sobre, AQuoteAndSlashInAnAttributeValueAreKept) {
  // The short empty form must not touch attribute values that happen to hold " />".
  NodoXml nodo{"n", "", {{"a", "x />"}}, {}};
  const std::string sobre = construirSobre({"op", {{"p", "", {nodo}}}});
  EXPECT_NE(sobre.find("<n a=\"x />\"/>"), std::string::npos) << sobre;
}

TEST(Sobre, AnAttributeValueArrivesAsItself) {
  // A reader turns a raw tab or line break in an attribute value into a space, and a raw
  // carriage return too: they go as references, with what would end the value or the markup.
  struct Caso {
    std::string valor, escrito;
  };
  const Caso casos[] = {
      {"a&b", "a&amp;b"},
      {"<x>", "&lt;x>"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"it's", "it's"},
      {"\t1\n2\r", "&#09;1&#10;2&#13;"},
      {" 00:12:34 ", " 00:12:34 "},  // attribute values are not trimmed
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const std::string sobre = construirSobre({"op", {{"p", "", {NodoXml{"n", "", {{"a", c.valor}}, {}}}}}});
    EXPECT_NE(sobre.find("<n a=\"" + c.escrito + "\"/>"), std::string::npos) << sobre;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(sobre.c_str()));
    EXPECT_EQ(doc.select_node("//n").node().attribute("a").value(), c.valor);
  }
}

}  // namespace
