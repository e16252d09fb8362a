/*
 * Checks how the records of the platform's replies are filled by item position. Each test wraps a
 * return element in a small envelope, parses it with RespuestaSoap and hands retorno() to the
 * record's leer. DatosUnidad and RespuestaLogin come back as optionals, empty when the reply lacks
 * a part they cannot do without, while RespuestaTiempo is a plain record whose fields may be
 * missing.
 */
#include "platform/registros.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace curso;

// Puts `retorno` at the fourth level, where retorno() looks for it; an empty argument gives a
// response with no return element at all.
std::string sobre(const std::string& retorno) {
  return "<E><B><opResponse>" + retorno + "</opResponse></B></E>";
}

// An empty text still becomes an element, so it keeps its position and the items after it do not
// shift. Texts go in as they are, so markup in them must already be escaped.
std::string elementos(std::initializer_list<std::string> textos) {
  std::string s;
  for (const std::string& t : textos) s += t.empty() ? "<i/>" : "<i>" + t + "</i>";
  return s;
}

TEST(DatosUnidad, ReadsTheUnitAndEveryModuleRecordByPosition) {
  std::string listado = "<item>" +
                        elementos({"Level 8_u2_l1", "11", "21", "leccion", "1", "1", "7", "10", "",
                                   "1,2,5"}) +
                        "</item>";
  // More items than are read, and a record without its step list.
  listado += "<item>" +
             elementos({"Level 8_u2_l2", "12", "22", "leccion", "1", "0", "0", "10", "1", "3",
                        "sobra"}) +
             "</item>";
  listado += "<item>" + elementos({"Level 8_u2_test1", "13", "23", "test", "0", "0", "0", "14", "0"}) +
             "</item>";
  // Fourteen records, 3 to 16, join the three above to make the 17 expected below; the number in
  // each code ties position 16 to "m16".
  for (int i = 3; i < 17; ++i)
    listado += "<item>" + elementos({"m" + std::to_string(i), "", "", "", "", "", "", "", "", "0"}) +
               "</item>";
  // Items 0 to 4 are the unit's own fields and item 5 is the module list; `<extra/>` lands at
  // position 6 and must change nothing.
  const RespuestaSoap r(sobre("<return>" + elementos({"77", "5", "0", "1", "1"}) + "<listado>" +
                              listado + "</listado><extra/></return>"));
  const auto u = DatosUnidad::leer(r.retorno());
  ASSERT_TRUE(u);
  EXPECT_EQ(u->curso.texto(), "77");
  EXPECT_EQ(u->id_unidad.texto(), "5");
  EXPECT_TRUE(u->unidad_libre.esCero());
  EXPECT_TRUE(u->cursar_unidad.esUno());
  EXPECT_TRUE(u->aprueba_post_test.esUno());
  ASSERT_EQ(u->listado_modulos.size(), 17u);

  const DatosModulo& l1 = u->listado_modulos[0];
  EXPECT_EQ(l1.cod_modulo.texto(), "Level 8_u2_l1");
  EXPECT_EQ(l1.id_modulo.texto(), "11");
  EXPECT_EQ(l1.id_unidad_modulo.texto(), "21");
  EXPECT_EQ(l1.tipo_modulo.texto(), "leccion");
  EXPECT_TRUE(l1.cursar_modulo.esUno());
  EXPECT_TRUE(l1.modulo_cursado.esUno());
  EXPECT_EQ(l1.puntaje_usuario.texto(), "7");
  EXPECT_EQ(l1.puntaje_total.texto(), "10");
  EXPECT_TRUE(l1.aprobado.esCero()) << "an empty item 8 reads 0: not approved";
  EXPECT_FALSE(l1.aprobado.esUno());
  EXPECT_EQ(l1.pasos.texto(), "1,2,5");

  EXPECT_TRUE(u->listado_modulos[1].aprobado.esUno());
  // Item 9 is the step list even though "sobra" follows it at position 10.
  EXPECT_EQ(u->listado_modulos[1].pasos.texto(), "3");
  EXPECT_TRUE(u->listado_modulos[2].pasos.textoEs("0")) << "a missing step list stands as 0";
  EXPECT_EQ(u->listado_modulos[16].cod_modulo.texto(), "m16");
}

TEST(DatosUnidad, AnOpenUnitWithoutItsModuleListIsUnreadable) {
  EXPECT_FALSE(DatosUnidad::leer(RespuestaSoap(sobre("<r>" + elementos({"77", "5", "0", "1", "0"}) +
                                                     "</r>"))
                                     .retorno()));
  // The same five items are enough once item 3, `cursar_unidad`, is 0: only an open unit has to
  // bring its list at item 5.
  const auto cerrada = DatosUnidad::leer(
      RespuestaSoap(sobre("<r>" + elementos({"77", "5", "0", "0", "0"}) + "</r>")).retorno());
  ASSERT_TRUE(cerrada);
  EXPECT_TRUE(cerrada->listado_modulos.empty());
  EXPECT_FALSE(DatosUnidad::leer(RespuestaSoap(sobre("")).retorno())) << "no retorno";
}

TEST(DatosUnidad, AModuleListLongerThanAnyUnitsIsUnreadable) {
  // Tries both sides of the limit: one record too many makes the whole unit unreadable, not a
  // shortened list.
  for (const std::size_t modulos : {kModulosMaximos, kModulosMaximos + 1}) {
    std::string listado;
    for (std::size_t i = 0; i < modulos; ++i) listado += "<i/>";
    const RespuestaSoap r(
        sobre("<r>" + elementos({"77", "5", "0", "1", "0"}) + "<l>" + listado + "</l></r>"));
    const auto u = DatosUnidad::leer(r.retorno());
    ASSERT_EQ(u.has_value(), modulos <= kModulosMaximos) << modulos;
    if (u) {
      EXPECT_EQ(u->listado_modulos.size(), modulos);
    }
  }
}

TEST(DatosUnidad, AMissingCourseIsNotTheEmptyCourse) {
  // Item 0 is present and empty, while items 1 to 4 do not exist. As the missing `cursar_unidad`
  // is not 1, the absent module list does not make the unit unreadable.
  const auto u = DatosUnidad::leer(RespuestaSoap(sobre("<r><i/></r>")).retorno());
  ASSERT_TRUE(u);
  EXPECT_TRUE(u->curso.textoEs(""));
  EXPECT_FALSE(u->id_unidad.textoEs(""));
  EXPECT_FALSE(u->unidad_libre.esCero());
  EXPECT_FALSE(u->unidad_libre.esUno());
}

TEST(RespuestaLogin, AnAcceptedLoginCarriesTheUserRecord) {
  const std::string perfil =
      "<perfil>" +
      elementos({"Ana Rojas", "Colegio Sur", "1", "&lt;![CDATA[&lt;b&gt;Hola&lt;/b&gt;]]&gt;", "1.0",
                 "https://voz.example.org/p"}) +
      "</perfil>";
  const auto r = RespuestaLogin::leer(
      RespuestaSoap(sobre("<return><v> 1 </v><m>1234</m>" + perfil + "</return>")).retorno());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->valida.esUno());
  EXPECT_EQ(r->mensaje.texto(), "1234");
  ASSERT_TRUE(r->perfil);
  EXPECT_EQ(r->perfil->nombreApellido.texto(), "Ana Rojas");
  EXPECT_EQ(r->perfil->colegio.texto(), "Colegio Sur");
  EXPECT_TRUE(r->perfil->con_mensaje.esUno());
  // The message was escaped in the XML, so the CDATA marks are plain text after decoding and stay
  // in the value.
  EXPECT_EQ(r->perfil->contenido_mensaje.texto(), "<![CDATA[<b>Hola</b>]]>");
  EXPECT_TRUE(r->perfil->con_voz.esUno());
  EXPECT_EQ(r->perfil->voz_url.texto(), "https://voz.example.org/p");
}

TEST(RespuestaLogin, ARefusalNeedsNoUserRecordButAnAcceptanceDoes) {
  const auto rechazo = RespuestaLogin::leer(
      RespuestaSoap(sobre("<return><v>0</v><m>Clave incorrecta</m></return>")).retorno());
  ASSERT_TRUE(rechazo);
  EXPECT_FALSE(rechazo->valida.esUno());
  EXPECT_EQ(rechazo->mensaje.texto(), "Clave incorrecta");
  EXPECT_FALSE(rechazo->perfil);

  // The same two items as the refusal, but with `valida` at 1 the absent item 2 makes the reply
  // unreadable.
  EXPECT_FALSE(RespuestaLogin::leer(
      RespuestaSoap(sobre("<return><v>1</v><m>1234</m></return>")).retorno()));
  EXPECT_FALSE(RespuestaLogin::leer(RespuestaSoap(sobre("")).retorno()));
}

TEST(RespuestaTiempo, ReadsTheStepListAndToleratesMissingItems) {
  const auto completa =
      RespuestaTiempo::leer(RespuestaSoap(sobre("<r><a>ok</a><b>1,2,3</b></r>")).retorno());
  EXPECT_EQ(completa.res.texto(), "ok");
  EXPECT_EQ(completa.modulo_pasos.texto(), "1,2,3");

  const auto corta = RespuestaTiempo::leer(RespuestaSoap(sobre("<r><a>ok</a></r>")).retorno());
  // texto() gives the empty text for a missing item too; presente() is what tells the two apart.
  EXPECT_FALSE(corta.modulo_pasos.presente());
  EXPECT_EQ(corta.modulo_pasos.texto(), "");
}

}  // namespace
