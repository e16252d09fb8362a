/*
 * Feeds reply bodies to RespuestaSoap and keeps three outcomes apart: a body that cannot be read,
 * a reply without the item asked for, and an item with its text and number. A table drives most of
 * this: each body is parsed, followed from retorno() along a path of positions, and the Dato at
 * the end is compared as text and as number. Further tests separate service failures from
 * unreadable bodies, missing values from empty ones, and replies that are alive together;
 * leerNumero is tried directly.
 */
#include "platform/respuesta.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace curso;

// A reply as the platform writes one, around the given return element.
std::string sobre(const std::string& retorno) {
  return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:ns1=\"urn:wssNubo\"><SOAP-ENV:Body><ns1:opResponse>" +
         retorno + "</ns1:opResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Elements nested to `profundidad` levels in all, `retorno` at level 4 holding "1" at the bottom.
std::string anidado(int profundidad) {
  // `abre` grows at its end and `cierra` at its front, so the tags close in reverse order: two
  // levels give `<e0><e1>1</e1></e0>`.
  std::string abre, cierra;
  for (int i = 0; i < profundidad; ++i) {
    abre += "<e" + std::to_string(i) + ">";
    cierra = "</e" + std::to_string(i) + ">" + cierra;
  }
  return abre + "1" + cierra;
}

// A reply whose return is "1", followed by empty elements up to `marcas` openings of markup.
std::string conMarcas(std::size_t marcas) {
  const std::string base = sobre("<r>1</r>");
  std::string relleno;
  // Closing tags count as well: the base reply holds 8 `<` (four elements, each opened and
  // closed), so the count starts at 8 and each filler element adds one until `marcas` is reached.
  for (auto i = static_cast<std::size_t>(std::count(base.begin(), base.end(), '<')); i < marcas; ++i)
    relleno += "<i/>";
  // The filler follows the return element, so retorno() still finds the "1" first.
  return sobre("<r>1</r>" + relleno);
}

// Ilegible means legible() is false; Falta means the reply is readable but nothing stands at the
// path; Valor means a Dato is present there, even if its text is empty.
enum class Espera { Ilegible, Falta, Valor };

// One row of the table. The defaults of `texto` and `numero` are what a missing item must read as,
// so a Falta row leaves them out; a row whose text is no number leaves out `numero` alone.
struct Caso {
  const char* nombre;
  std::string cuerpo;
  std::vector<std::size_t> camino;  // item positions from `retorno`
  Espera espera;
  std::string texto = "";
  double numero = NAN;  // NaN: equals no number
};

TEST(RespuestaSoap, ReadsItemsByPositionOnly) {
  const std::vector<Caso> casos = {
      {"one with a decimal point", sobre("<return>1.0</return>"), {}, Espera::Valor, "1.0", 1},
      {"one with spaces around it", sobre("<return> 1 </return>"), {}, Espera::Valor, "1", 1},
      {"one in exponent form", sobre("<return>1e0</return>"), {}, Espera::Valor, "1e0", 1},
      {"a text that is no number", sobre("<return>uno</return>"), {}, Espera::Valor, "uno"},
      {"an empty return element reads 0", sobre("<return/>"), {}, Espera::Valor, "", 0},
      {"two zeros are zero but not the text 0", sobre("<return>00</return>"), {}, Espera::Valor,
       "00", 0},
      {"a text-only element's text is its item 0", sobre("<return>http://h/ws</return>"), {0},
       Espera::Valor, "http://h/ws"},
      {"comments, instructions and blank text are no items",
       sobre("<return> <!-- c --> <?p x?> <a>x</a>\n <b> 7 </b></return>"), {1}, Espera::Valor,
       "7", 7},
      {"a CDATA section is text", sobre("<return><![CDATA[ <b>hi</b> ]]></return>"), {0},
       Espera::Valor, "<b>hi</b>"},
      // Mixed content: a text before, between and after elements is an item in its place.
      {"a text before the elements is item 0", sobre("<r> t <a>1</a>2<b>3</b></r>"), {0},
       Espera::Valor, "t"},
      {"the element after a leading text is item 1", sobre("<r> t <a>1</a>2<b>3</b></r>"), {1},
       Espera::Valor, "1", 1},
      {"a text between elements is an item", sobre("<r> t <a>1</a>2<b>3</b></r>"), {2},
       Espera::Valor, "2", 2},
      {"the last element of mixed content", sobre("<r> t <a>1</a>2<b>3</b></r>"), {3},
       Espera::Valor, "3", 3},
      {"mixed content reads as all its text", sobre("<r> t <a>1</a>2<b>3</b> </r>"), {},
       Espera::Valor, "t 123"},
      {"a text after a CDATA section is the next item", sobre("<r><![CDATA[x]]>y</r>"), {1},
       Espera::Valor, "y"},
      {"a CDATA section and a text read together", sobre("<r><![CDATA[ x]]>y </r>"), {},
       Espera::Valor, "xy"},
      {"a text has no items", sobre("<r>t</r>"), {0, 0}, Espera::Falta},
      {"an escaped blank is no item but is text",
       sobre("<r><a>1</a>&#32;<b>2</b></r>"), {1}, Espera::Valor, "2", 2},
      {"an escaped blank before the elements is no item",
       sobre("<r>&#32;<a>1</a><b>2</b></r>"), {1}, Espera::Valor, "2", 2},
      {"an escaped blank between elements stays in the text",
       sobre("<r><a>1</a>&#32;<b>2</b></r>"), {}, Espera::Valor, "1 2"},
      {"references are decoded", sobre("<r>a &amp; &#98;&lt;</r>"), {}, Espera::Valor, "a & b<"},
      {"line ends read as line feeds", sobre("<r>a\r\nb\rc</r>"), {}, Espera::Valor,
       "a\nb\nc"},
      {"names and namespaces are never looked at", "<a><b><c><d>1</d></c></b></a>", {},
       Espera::Valor, "1", 1},
      {"an XML declaration is fine",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + sobre("<r>1</r>"), {}, Espera::Valor, "1",
       1},
      {"extra items are ignored", sobre("<r><a>0</a><b>1</b><c>2</c></r>"), {1}, Espera::Valor,
       "1", 1},
      {"a missing item", sobre("<r><a>1</a></r>"), {3}, Espera::Falta},
      {"an item of a missing item", sobre("<r><a>1</a></r>"), {3, 0}, Espera::Falta},
      {"a response without a return element", sobre(""), {}, Espera::Falta},
      {"depth at the limit", anidado(kProfundidadMaxima), {}, Espera::Valor, "1", 1},
      {"depth over the limit", anidado(kProfundidadMaxima + 1), {}, Espera::Ilegible},
      {"markup at the limit", conMarcas(kMarcasMaximas), {}, Espera::Valor, "1", 1},
      {"markup over the limit", conMarcas(kMarcasMaximas + 1), {}, Espera::Ilegible},
      {"not XML", "Internal error", {}, Espera::Ilegible},
      {"empty body", "", {}, Espera::Ilegible},
      {"not well formed", sobre("<return>1</retorno>"), {}, Espera::Ilegible},
      {"text before the root", "x" + sobre("<r>1</r>"), {}, Espera::Ilegible},
      {"two roots", sobre("<r>1</r>") + "<otra/>", {}, Espera::Ilegible},
      {"a root without children", "<Envelope/>", {}, Espera::Ilegible},
      {"a body without children", "<Envelope><Body/></Envelope>", {}, Espera::Ilegible},
      {"a body holding only text has a response but no return element",
       "<Envelope><Body>texto</Body></Envelope>", {}, Espera::Falta},
      {"a document type", "<!DOCTYPE E>" + sobre("<r>1</r>"), {}, Espera::Ilegible},
      {"an entity declaration",
       "<!DOCTYPE E [<!ENTITY x \"1\">]>" + sobre("<r>&x;</r>"), {}, Espera::Ilegible},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const RespuestaSoap r(c.cuerpo);
    // An ASSERT ends the whole test at the first row that disagrees, so the rows after it are not
    // tried.
    ASSERT_EQ(r.legible(), c.espera != Espera::Ilegible);
    if (c.espera == Espera::Ilegible) continue;
    ItemSoap item = r.retorno();
    // Goes down one position at a time. The path {3, 0} asks a missing item for its own item 0,
    // which must again give a missing item.
    for (std::size_t k : c.camino) item = item.item(k);
    const Dato d = item.dato();
    ASSERT_EQ(d.presente(), c.espera == Espera::Valor);
    EXPECT_EQ(d.texto(), c.texto);
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.numero)) {
      EXPECT_TRUE(std::isnan(d.numero()));
    } else {
      EXPECT_EQ(d.numero(), c.numero);
    }
    // Both go by the number, not the text: "1.0" and "1e0" are one, "00" and the empty text are
    // zero. With NaN the right-hand sides are false, so a missing item must be neither.
    EXPECT_EQ(d.esUno(), c.numero == 1);
    EXPECT_EQ(d.esCero(), c.numero == 0);
  }
}

TEST(RespuestaSoap, AnXmlBodyThatIsNoEnvelopeOrHoldsAFaultIsAFailureOfTheService) {
  const std::string falloSoap =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
      "<faultstring>Fallo interno</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
      "</SOAP-ENV:Envelope>";
  // A failure is not the same as an unreadable reply: the envelope with an empty body is
  // unreadable yet no failure, while the HTML error page is a failure although its elements nest
  // like those of a reply.
  const struct {
    const char* nombre;
    std::string cuerpo;
    bool fallo;
  } casos[] = {
      {"the platform's reply", sobre("<return>1</return>"), false},
      {"a reply that says no", sobre("<return>0</return>"), false},
      {"an envelope in any prefix", "<e:Envelope xmlns:e=\"x\"><e:Body><r>1</r></e:Body></e:Envelope>", false},
      {"an envelope whose body is empty (unreadable, not a failure)", "<Envelope><Body/></Envelope>", false},
      {"a header before the body", "<Envelope><Header/><Body><Fault><c>x</c></Fault></Body></Envelope>", true},
      {"a SOAP fault", falloSoap, true},
      {"an empty fault", "<Envelope><Body><Fault/></Body></Envelope>", true},
      {"an HTML error page", "<html><body><p>Error 503</p></body></html>", true},
      {"a page without children", "<html>Mantenimiento</html>", true},
      {"not XML (unreadable, not a failure)", "Error 503", false},
      {"a document type (unreadable, not a failure)", "<!DOCTYPE html><html><body><p>x</p></body></html>", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(RespuestaSoap(c.cuerpo).falloDelServicio(), c.fallo);
  }
}

TEST(RespuestaSoap, AMissingItemEqualsNeitherTheEmptyTextNorZero) {
  // Item 0 is present and empty; item 1 does not exist.
  const RespuestaSoap r(sobre("<r><a/></r>"));
  const Dato falta = r.retorno().item(1).dato();
  EXPECT_FALSE(falta.textoEs(""));
  EXPECT_FALSE(falta.textoEs("0"));
  EXPECT_EQ(falta.texto(), "");
  // The number of a missing item is NaN, so every `==` with it fails and `!= 0` holds. Code that
  // asks for "not 0" therefore lets a missing item through.
  EXPECT_FALSE(falta.numero() == 0 || falta.numero() == 1);
  EXPECT_TRUE(falta.numero() != 0) << "passes every test for a value other than 0";

  const Dato vacio = r.retorno().item(0).dato();
  EXPECT_TRUE(vacio.textoEs(""));
  // An empty item is zero by number, but its text is not "0", so esCero() and textoEs("0") are not
  // interchangeable.
  EXPECT_FALSE(vacio.textoEs("0"));
}

TEST(RespuestaSoap, RepliesAliveTogetherKeepTheirOwnItems) {
  // Replies reuse the storage of those read before them.
  auto primera = std::make_unique<RespuestaSoap>(sobre("<r><a>1</a><b>2</b></r>"));
  // Parsed while `primera` is alive, so it must not take over the storage `primera` still uses.
  const RespuestaSoap segunda(sobre("<r><a>3</a></r>"));
  EXPECT_EQ(primera->retorno().item(1).texto(), "2");
  // From here the storage of `primera` can be used again. `tercera` has more items than either
  // reply before it and must still leave `segunda` untouched.
  primera.reset();
  const RespuestaSoap tercera(sobre("<r><a>4</a><b>5</b><c>6</c></r>"));
  EXPECT_EQ(segunda.retorno().item(0).texto(), "3");
  // A leftover second item from `primera` would show up here.
  EXPECT_FALSE(segunda.retorno().item(1).existe());
  EXPECT_EQ(tercera.retorno().item(2).texto(), "6");
}

TEST(LeerNumero, ReadsDecimalNotationOnly) {
  struct Caso {
    const char* texto;
    double valor;  // NaN: no number
  };
  // Blank text reads 0, but a sign or a point alone is no number, and an exponent needs digits.
  // "inf", "nan" and "0x1", which strtod would accept, are refused, and so are a decimal comma and
  // anything left over after the number.
  const Caso casos[] = {
      {"1", 1},      {"1.0", 1},    {" 1 ", 1},      {"+1", 1},     {"", 0},      {" \t ", 0},
      {"00", 0},     {"-0", 0},     {"1.50", 1.5},   {".5", 0.5},   {"5.", 5},    {"1e2", 100},
      {"-2.5E-1", -0.25},           {"abc", NAN},    {"1a", NAN},   {"1 2", NAN}, {"inf", NAN},
      {"nan", NAN},  {"0x1", NAN},  {"+", NAN},      {"-", NAN},    {".", NAN},   {"1e", NAN},
      {"1,5", NAN},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const double v = leerNumero(c.texto);
    if (std::isnan(c.valor)) {
      EXPECT_TRUE(std::isnan(v)) << v;
    } else {
      // Fractions such as 0.5 and -0.25 are exact in binary, so no tolerance is needed; "-0"
      // passes because -0.0 equals 0.
      EXPECT_EQ(v, c.valor);
    }
  }
}

}  // namespace
