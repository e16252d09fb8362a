/*
 * Checks the menu's decision functions on hand-built unit replies, with no screen and no server.
 * The helpers build on each other: dato makes a field, modulo a record, unidad a reply around
 * records, and posicion sends one record through the assignment, so that the button rules get
 * positions filled as in use. Table tests put each row's input in the trace, because all rows fail
 * at the same source line. The final-test cases start from the marked values of anteriores, which
 * makes an unchanged value recognisable. No data is shared between tests.
 */
#include "shell/menu_reglas.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace curso;
using E = EstadoModulo;

// nullptr: a missing field.
Dato dato(const char* texto) { return texto ? Dato(texto) : Dato::faltante(); }
// For traces only: a missing field prints differently from the empty text, which is a case of its
// own in the tables.
const char* ver(const char* texto) { return texto ? texto : "(missing)"; }

// With the defaults the record is neither open nor taken, so a test names only the flags it is
// about. The id inside the unit is derived from the module id ("90" gives "u90"), which shows up a
// mix-up of the two fields.
DatosModulo modulo(std::string_view codigo, std::string_view id, const char* cursar = "0",
                   const char* cursado = "0", const char* aprobado = "0", const char* pasos = "0") {
  DatosModulo m;
  m.cod_modulo = Dato(codigo);
  m.id_modulo = Dato(id);
  m.id_unidad_modulo = Dato("u" + std::string(id));
  m.cursar_modulo = dato(cursar);
  m.modulo_cursado = dato(cursado);
  m.aprobado = dato(aprobado);
  m.pasos = dato(pasos);
  return m;
}

// The unit is open but not free, and its final test is locked. Course and unit have different
// texts, so an exchange of the two would be seen.
DatosUnidad unidad(std::vector<DatosModulo> modulos) {
  DatosUnidad u;
  u.curso = Dato("77");
  u.id_unidad = Dato("5");
  u.unidad_libre = Dato("0");
  u.cursar_unidad = Dato("1");
  u.aprueba_post_test = Dato("0");
  u.listado_modulos = std::move(modulos);
  return u;
}

// A position holding one record, as the assignment fills it.
PosicionMenu posicion(const char* cursar, const char* cursado, const char* aprobado,
                      const char* pasos = "0") {
  // Going through the assignment also fills `pasos` and `totalPasos`. The record carries the first
  // lesson's code even where the result stands for a quiz; those tests depend on its flags alone.
  return asignaDatosModulos(
             unidad({modulo(v_array_modulosLecciones[0], "1", cursar, cursado, aprobado, pasos)}))
      .lecciones[0];
}

// --- Assignment ---

TEST(AsignaDatosModulos, EveryRecordReachesThePositionOfItsCodeInAnyOrder) {
  std::vector<DatosModulo> modulos;
  // The test comes before the decrement, so the body sees 7 down to 0 and the unsigned counter is
  // not used after it wraps.
  for (std::size_t k = kLecciones; k-- > 0;) {  // last module first, quizzes before lessons
    modulos.push_back(modulo(v_array_modulosEvaluaciones[k], "q" + std::to_string(k)));
    modulos.push_back(modulo(v_array_modulosLecciones[k], "l" + std::to_string(k)));
  }
  // None of these codes is a lesson's or a quiz's.
  modulos.insert(modulos.begin() + 3, modulo(v_moduloPosttest, "final"));
  // Three near misses: other case, a ninth lesson, a leading blank. They come last, and the later
  // record wins, so a match that ignored case or trimmed blanks would overwrite "l0" or "q0" and
  // fail below.
  modulos.push_back(modulo("Level 8_U2_L1", "mayusculas"));
  modulos.push_back(modulo("Level 8_u2_l9", "ajeno"));
  modulos.push_back(modulo(" Level 8_u2_test1", "blanco"));

  const AsignacionMenu a = asignaDatosModulos(unidad(modulos));
  for (std::size_t k = 0; k < kLecciones; ++k) {
    SCOPED_TRACE(k);
    // Ids count from 0 like the positions, so position 0 must hold "l0", the record with the first
    // code, although it was added last of the lessons.
    EXPECT_EQ(a.lecciones[k].modulo.id_modulo.texto(), "l" + std::to_string(k));
    EXPECT_EQ(a.evaluaciones[k].modulo.id_modulo.texto(), "q" + std::to_string(k));
    EXPECT_EQ(a.lecciones[k].modulo.id_unidad_modulo.texto(), "ul" + std::to_string(k));
    EXPECT_TRUE(a.lecciones[k].curso.textoEs("77"));
    EXPECT_TRUE(a.evaluaciones[k].id_unidad.textoEs("5"));
  }
}

// Leaves out the third lesson only. The others must stay at the place of their code and not move
// up: filled by order of arrival, position 3 would hold id "4".
TEST(AsignaDatosModulos, AMissingCodeLeavesOnlyItsPositionEmpty) {
  std::vector<DatosModulo> modulos;
  for (std::size_t k = 0; k < kLecciones; ++k)
    if (k != 2) modulos.push_back(modulo(v_array_modulosLecciones[k], std::to_string(k), "1"));

  const AsignacionMenu a = asignaDatosModulos(unidad(modulos));
  const PosicionMenu& vacia = a.lecciones[2];
  EXPECT_FALSE(vacia.curso.presente());
  EXPECT_FALSE(vacia.modulo.id_modulo.presente());
  EXPECT_FALSE(vacia.modulo.cursar_modulo.presente());
  EXPECT_FALSE(vacia.modulo.aprobado.presente());
  // The defaults of PosicionMenu, not values read from a record.
  EXPECT_EQ(vacia.pasos, "0");
  EXPECT_EQ(vacia.totalPasos, 0u);
  EXPECT_EQ(a.lecciones[3].modulo.id_modulo.texto(), "3");
  EXPECT_EQ(a.lecciones[7].modulo.id_modulo.texto(), "7");
  // Closed even in a free unit: a missing flag is not 1, so the lesson counts as neither open nor
  // taken, and the unit-free flag has no say.
  EXPECT_EQ(reglaLeccion(vacia, Dato("1")), E::Cerrado);
}

TEST(AsignaDatosModulos, OfTwoRecordsWithOneCodeTheLaterWins) {
  const AsignacionMenu a = asignaDatosModulos(
      unidad({modulo(v_array_modulosEvaluaciones[4], "antes", "1", "0", "1"),
              modulo(v_array_modulosLecciones[0], "l1"),
              modulo(v_array_modulosEvaluaciones[4], "despues", "0", "1", "0")}));
  EXPECT_EQ(a.evaluaciones[4].modulo.id_modulo.texto(), "despues");
  // The flag is checked as well as the id, because the later record replaces the earlier one
  // whole: "antes" was open, "despues" is not.
  EXPECT_TRUE(a.evaluaciones[4].modulo.cursar_modulo.esCero());
}

// A missing step list becomes the text "0" with count 0, while "1,2,5" keeps its text and counts
// three.
TEST(AsignaDatosModulos, CarriesTheStepListAndItsCount) {
  const AsignacionMenu a = asignaDatosModulos(
      unidad({modulo(v_array_modulosLecciones[0], "1", "1", "0", "0", nullptr),
              modulo(v_array_modulosLecciones[1], "2", "1", "0", "0", "1,2,5")}));
  EXPECT_EQ(a.lecciones[0].pasos, "0");
  EXPECT_EQ(a.lecciones[0].totalPasos, 0u);
  EXPECT_EQ(a.lecciones[1].pasos, "1,2,5");
  EXPECT_EQ(a.lecciones[1].totalPasos, 3u);
}

// --- Step list, step count, lookups ---

TEST(Pasos, StepListAndCount) {
  struct Caso {
    const char* pasos;
    std::string lista;
    unsigned total;
  };
  // Only a missing field and the exact text "0" count as no steps. "00" is compared as text, not
  // as a number, so it is one item. The count is of items between commas, empty ones included: ""
  // gives 1 and "1,,2" gives 3.
  const Caso casos[] = {
      {nullptr, "0", 0}, {"0", "0", 0},       {"1,2,5", "1,2,5", 3}, {"4", "4", 1},
      {"", "", 1},       {"1,,2", "1,,2", 3}, {"00", "00", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(ver(c.pasos));
    EXPECT_EQ(validaPasosModulos(dato(c.pasos)), c.lista);
    EXPECT_EQ(sacaTotalPasos(dato(c.pasos)), c.total);
  }
}

TEST(FindInArray, ComparesItemsByTheirNumericValue) {
  struct Caso {
    double valor;
    std::vector<std::string> lista;
    bool encontrado;
  };
  // An item that is no number matches nothing but does not end the search, as "cinco" before "5"
  // shows. Items are compared one at a time, so "1" and "3" do not make 13. Zero can be found like
  // other numbers.
  const Caso casos[] = {
      {3, {"03"}, true},
      {3, {" 3"}, true},
      {3, {"3.0"}, true},
      {3, {"1", "2", "5"}, false},
      {5, {"cinco", "5"}, true},
      {3, {"tres"}, false},
      {0, {"0"}, true},
      {13, {"1", "3"}, false},
      {1, {}, false},
  };
  for (const Caso& c : casos) {
    // PrintToString puts each item in quotes, so " 3" and "3" can be told apart in a failure.
    SCOPED_TRACE(testing::PrintToString(c.lista) + " " + std::to_string(c.valor));
    EXPECT_EQ(findInArray(c.valor, c.lista), c.encontrado);
  }
}

TEST(MarcasPagina, MarksThePagesOneToTwelveThatTheListNames) {
  struct Caso {
    std::string pasos;
    std::vector<int> marcas;
  };
  // The marks follow page order, not list order, and a repeated page is marked once: "12,11,11"
  // gives 11, 12. Items that are no number or lie outside 1 to 12 are passed over without losing
  // the valid ones, so "0,13,word,-4, 4" still marks 4.
  const Caso casos[] = {
      {"1,2,5", {1, 2, 5}},
      {"03,7", {3, 7}},
      {"0", {}},
      {"", {}},
      {"0,13,word,-4, 4", {4}},
      {"12,11,11", {11, 12}},
      {"1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pasos);
    EXPECT_EQ(marcasPagina(c.pasos), c.marcas);
  }
}

TEST(Suma, AddsThePositionsFromUpToButNotIncludingTo) {
  const std::vector<int> flags = {1, 0, 1, 1, 0, 1, 1, 1};
  EXPECT_EQ(suma(flags), 6);
  EXPECT_EQ(suma(flags, 0, 8), 6);
  // Positions 2 and 3, both 1; position 4 is outside the range.
  EXPECT_EQ(suma(flags, 2, 4), 2);
  // The end -1 takes positions 3 to 7, that is 1 + 0 + 1 + 1 + 1.
  EXPECT_EQ(suma(flags, 3, -1), 4);
  EXPECT_EQ(suma(flags, 0, 20), 6) << "positions beyond the list add nothing";
  // A start beyond the end is an empty range, not an error.
  EXPECT_EQ(suma(flags, 5, 2), 0);
}

// --- Button rules ---

TEST(ReglaLeccion, EveryCase) {
  struct Caso {
    const char* cursar;
    const char* cursado;
    const char* aprobado;
    const char* pasos;
    const char* unidad_libre;
    E estado;
  };
  // Open is tested first, then taken; a lesson that is neither is closed whatever its other
  // values. An open lesson counts as approved only on flag 1, a taken one on a flag other than 0,
  // so a missing flag gives frame 2 in one case and frame 6 in the other. Without approval, 1 to 7
  // steps make it available; with 0 or 8 steps the unit-free flag decides, and there a missing
  // flag is as good as 1.
  const Caso casos[] = {
      {"1", "0", "1", "0", "0", E::AprobadoAbierto},
      {"1", "0", "0", "1,2,5", "0", E::Disponible},
      {"1", "0", "0", "1,2,3,4,5,6,7", "0", E::Disponible},
      {"1", "0", "0", "", "0", E::Disponible},                     // the empty list counts one item
      {"1", "0", "0", "1,2,3,4,5,6,7,8", "0", E::AbiertoNoLibre},  // the bound is below 8
      {"1", "0", "0", "1,2,3,4,5,6,7,8", "1", E::Disponible},
      {"1", "0", "0", "0", "0", E::AbiertoNoLibre},
      {"1", "0", "0", nullptr, "0", E::AbiertoNoLibre},
      {"1", "0", "0", "0", "1", E::Disponible},
      {"1", "0", "0", "0", nullptr, E::Disponible},  // a missing flag is other than 0
      {"1", "0", "0", "0", "", E::AbiertoNoLibre},   // the empty text reads 0
      {"1", "0", nullptr, "0", "0", E::AbiertoNoLibre},
      {"1", "1", "0", "0", "1", E::Disponible},  // open goes before taken
      {"0", "1", "0", "0", "0", E::CursadoNoAprobado},
      {"0", "1", "", "0", "0", E::CursadoNoAprobado},
      {"0", "1", "1", "0", "0", E::CursadoAprobado},
      {"0", "1", nullptr, "0", "0", E::CursadoAprobado},
      {"0", "1", "2", "0", "0", E::CursadoAprobado},
      {nullptr, "1", "0", "0", "0", E::CursadoNoAprobado},
      {"0", "0", "1", "0", "1", E::Cerrado},
      {nullptr, nullptr, "1", "1,2", "1", E::Cerrado},
      {"si", "no", "1", "1,2", "1", E::Cerrado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "cursar " << ver(c.cursar) << " cursado " << ver(c.cursado)
                                    << " aprobado " << ver(c.aprobado) << " pasos " << ver(c.pasos)
                                    << " libre " << ver(c.unidad_libre));
    EXPECT_EQ(
        reglaLeccion(posicion(c.cursar, c.cursado, c.aprobado, c.pasos), dato(c.unidad_libre)),
        c.estado);
  }
}

TEST(ReglaEvaluacion, EveryCase) {
  struct Caso {
    const char* cursar;
    const char* cursado;
    const char* aprobado;
    const char* leccionAprobada;
    const char* unidad_libre;
    E estado;
  };
  // The lesson's approved flag takes the place of the step count: 1 makes an open quiz available
  // in a unit that is not free. Otherwise the unit-free flag decides, and missing again differs
  // from 0. An approved lesson does not open a quiz whose own flags say closed.
  const Caso casos[] = {
      {"1", "0", "1", "0", "0", E::AprobadoAbierto},
      {"1", "0", "0", "1", "0", E::Disponible},
      {"1", "0", "0", "0", "0", E::AbiertoNoLibre},
      {"1", "0", "0", "0", "1", E::Disponible},
      {"1", "0", "0", nullptr, "0", E::AbiertoNoLibre},
      {"1", "0", "0", nullptr, nullptr, E::Disponible},
      {"1", "0", nullptr, "0", "0", E::AbiertoNoLibre},
      {"0", "1", "0", "1", "1", E::CursadoNoAprobado},
      {"0", "1", "1", "0", "0", E::CursadoAprobado},
      {"0", "1", nullptr, "0", "0", E::CursadoAprobado},
      {"0", "0", "1", "1", "1", E::Cerrado},
      {nullptr, nullptr, nullptr, "1", "1", E::Cerrado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "cursar " << ver(c.cursar) << " cursado " << ver(c.cursado)
                                    << " aprobado " << ver(c.aprobado) << " leccion "
                                    << ver(c.leccionAprobada) << " libre " << ver(c.unidad_libre));
    // The lesson is open in each row; only its approved flag varies.
    const PosicionMenu leccion = posicion("1", "0", c.leccionAprobada);
    EXPECT_EQ(
        reglaEvaluacion(posicion(c.cursar, c.cursado, c.aprobado), leccion, dato(c.unidad_libre)),
        c.estado);
  }
}

TEST(ReglaEvaluacion, AnEmptyLessonPositionCountsAsNotApproved) {
  EXPECT_EQ(reglaEvaluacion(posicion("1", "0", "0"), PosicionMenu{}, Dato("0")), E::AbiertoNoLibre);
  // The other way round: the lesson is approved and the unit free, yet a quiz without a record has
  // no open flag and stays closed.
  EXPECT_EQ(reglaEvaluacion(PosicionMenu{}, posicion("1", "0", "1"), Dato("1")), E::Cerrado);
}

TEST(ReglaEvaluacion, ALessonTakenWithAnOddApprovedFlagCountsButDoesNotOpenItsQuiz) {
  // Flag "2" is other than 0, so the taken lesson reaches frame 6 and counts for the medal; it is
  // not 1, so its quiz, in a unit that is not free, stays on frame 2.
  const PosicionMenu leccion = posicion("0", "1", "2");
  EXPECT_TRUE(cuentaComoAprobado(reglaLeccion(leccion, Dato("0"))));
  EXPECT_EQ(reglaEvaluacion(posicion("1", "0", "0"), leccion, Dato("0")), E::AbiertoNoLibre);
}

TEST(EstadoModulo, ClicksAndApproval) {
  struct Caso {
    E estado;
    bool clicLeccion, clicOtro, aprobado;
  };
  // Columns: click on a lesson, click on a quiz or the final test, approved for the medal. Frames
  // 2 and 4 separate the two kinds of button: they let a lesson be entered but not a quiz.
  const Caso casos[] = {
      {E::Cerrado, false, false, false},           {E::AbiertoNoLibre, true, false, false},
      {E::Disponible, true, true, false},          {E::AprobadoAbierto, true, false, true},
      {E::CursadoNoAprobado, false, false, false}, {E::CursadoAprobado, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.estado));
    EXPECT_EQ(tomaClic(c.estado, true), c.clicLeccion);
    EXPECT_EQ(tomaClic(c.estado, false), c.clicOtro);
    EXPECT_EQ(cuentaComoAprobado(c.estado), c.aprobado);
  }
}

// --- Final test ---

DatosUnidad respuestaPosttest(const char* desbloqueado, const char* unidad_libre,
                              std::vector<DatosModulo> modulos) {
  // The unit stays open, as `unidad` sets it; otherwise the button would close before its record
  // counted. Course and unit differ from those of `unidad` and of `anteriores`, so a value tells
  // where it came from.
  DatosUnidad u = unidad(std::move(modulos));
  u.curso = Dato("78");
  u.id_unidad = Dato("6");
  u.aprueba_post_test = dato(desbloqueado);
  u.unidad_libre = dato(unidad_libre);
  return u;
}

// `registro` is left with its fields missing, which a later test uses to see that no record was
// stored.
ValoresPosttest anteriores() {
  ValoresPosttest v;
  v.v_cursoApp = "c0";
  v.v_id_unidadApp = "u0";
  v.v_id_moduloApp = "m0";
  v.v_id_unidad_moduloApp = "um0";
  return v;
}

TEST(ReglaPosttest, EveryCaseOfItsRecord) {
  struct Caso {
    const char* desbloqueado;
    const char* unidad_libre;
    const char* cursar;
    const char* cursado;
    const char* aprobado;
    std::optional<E> estado;
    Mano mano;
  };
  // Unlocked, the record alone decides, and the unit-free flag changes nothing. Locked or with the
  // lock flag missing, an open record follows the unit-free flag: 0 gives frame 2, 1 gives frame 3
  // even if approved, and other values set no state. This is stricter than for lessons, where a
  // value other than 0 is enough. Locked and not open is closed, even when taken and approved.
  const Caso casos[] = {
      {"1", "0", "1", "0", "1", E::AprobadoAbierto, Mano::Fin},
      {"1", "0", "1", "0", "0", E::Disponible, Mano::Anima},
      {"1", "0", "1", "0", nullptr, E::Disponible, Mano::Anima},
      {"1", "0", "0", "1", "0", E::CursadoNoAprobado, Mano::Fin},
      {"1", "0", "0", "1", "1", E::CursadoAprobado, Mano::Fin},
      {"1", "1", "0", "0", "1", E::Cerrado, Mano::Fin},
      {"0", "0", "1", "0", "0", E::AbiertoNoLibre, Mano::Fin},
      {"0", "1", "1", "0", "1", E::Disponible, Mano::Anima},
      {nullptr, "1", "1", "0", "0", E::Disponible, Mano::Anima},
      {"0", "2", "1", "0", "0", std::nullopt, Mano::SinCambio},
      {"0", nullptr, "1", "0", "0", std::nullopt, Mano::SinCambio},
      {"0", "libre", "1", "0", "0", std::nullopt, Mano::SinCambio},
      {"0", "1", "0", "1", "1", E::Cerrado, Mano::Fin},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "desbloqueado " << ver(c.desbloqueado) << " libre "
                                    << ver(c.unidad_libre) << " cursar " << c.cursar << " cursado "
                                    << c.cursado << " aprobado " << ver(c.aprobado));
    const ReglaPosttest r = reglaPosttest(
        respuestaPosttest(c.desbloqueado, c.unidad_libre,
                          {modulo(v_moduloPosttest, "90", c.cursar, c.cursado, c.aprobado)}),
        anteriores());
    EXPECT_EQ(r.estado, c.estado);
    // The hand follows from the state: available animates, another state stops it, no state leaves
    // it alone.
    EXPECT_EQ(r.mano(), c.mano);
  }
}

TEST(ReglaPosttest, AMatchingRecordSetsTheSessionValuesAndItsOwnValues) {
  // The lesson record comes first and is open too, so id "10" in the values would mean the code
  // was not checked.
  const ReglaPosttest r =
      reglaPosttest(respuestaPosttest("1", "0",
                                      {modulo(v_array_modulosLecciones[0], "10", "1"),
                                       modulo(v_moduloPosttest, "90", "1", "0", "0")}),
                    anteriores());
  EXPECT_EQ(r.valores.v_cursoApp, "78");
  EXPECT_EQ(r.valores.v_id_unidadApp, "6");
  EXPECT_EQ(r.valores.v_id_moduloApp, "90");
  EXPECT_EQ(r.valores.v_id_unidad_moduloApp, "u90");
  EXPECT_TRUE(r.valores.registro.cursar_modulo.esUno());
  EXPECT_TRUE(r.valores.registro.aprobado.esCero());
}

TEST(ReglaPosttest, WithoutAMatchingRecordOnlyCourseAndUnitChange) {
  // Unlocked and free, so a matching open record would make the button available; the code ending
  // in "pretest1" differs from the final test's by one character.
  const ReglaPosttest r =
      reglaPosttest(respuestaPosttest("1", "1",
                                      {modulo(v_array_modulosLecciones[0], "10", "1"),
                                       modulo("Level 8_u2_pretest1", "91", "1")}),
                    anteriores());
  EXPECT_EQ(r.estado, std::nullopt);
  EXPECT_EQ(r.mano(), Mano::SinCambio);
  EXPECT_EQ(r.valores.v_cursoApp, "78");
  EXPECT_EQ(r.valores.v_id_unidadApp, "6");
  // The module ids stay the earlier ones beside the new course and unit.
  EXPECT_EQ(r.valores.v_id_moduloApp, "m0");
  EXPECT_EQ(r.valores.v_id_unidad_moduloApp, "um0");
  EXPECT_FALSE(r.valores.registro.cod_modulo.presente());
}

TEST(ReglaPosttest, NoCourseOrAUnitNotOpenClosesTheButtonAndChangesNoValue) {
  // The record in these replies would make the button available, so the closed result can come
  // only from the course or the unit flag. Three ways are tried: empty course, unit flag 0, and
  // both missing.
  DatosUnidad sinCurso = respuestaPosttest("1", "1", {modulo(v_moduloPosttest, "90", "1")});
  sinCurso.curso = Dato("");
  DatosUnidad cerrada = respuestaPosttest("1", "1", {modulo(v_moduloPosttest, "90", "1")});
  cerrada.cursar_unidad = Dato("0");
  DatosUnidad sinDatos = cerrada;
  sinDatos.curso = sinDatos.cursar_unidad = Dato::faltante();
  for (const DatosUnidad& u : {sinCurso, cerrada, sinDatos}) {
    const ReglaPosttest r = reglaPosttest(u, anteriores());
    EXPECT_EQ(r.estado, E::Cerrado);
    EXPECT_EQ(r.mano(), Mano::Fin);
    // Not even the course changes here, unlike in a reply that merely lacks the final test's
    // record.
    EXPECT_EQ(r.valores.v_cursoApp, "c0");
    EXPECT_EQ(r.valores.v_id_moduloApp, "m0");
  }
}

TEST(ReglaPosttest, MatchingRecordsApplyInOrderAndTheLastThatSetsAStateDecides) {
  // Three records with one code and different ids; the stored id tells which was applied last.
  const DatosModulo abierto = modulo(v_moduloPosttest, "90", "1", "0", "0");
  const DatosModulo aprobado = modulo(v_moduloPosttest, "91", "1", "0", "1");
  const DatosModulo cerrado = modulo(v_moduloPosttest, "92", "0", "0", "0");

  ReglaPosttest r = reglaPosttest(respuestaPosttest("1", "0", {abierto, aprobado}), anteriores());
  EXPECT_EQ(r.estado, E::AprobadoAbierto);
  EXPECT_EQ(r.mano(), Mano::Fin);
  EXPECT_EQ(r.valores.v_id_moduloApp, "91");

  // The same two records exchanged: state, hand and id all follow the new last one.
  r = reglaPosttest(respuestaPosttest("1", "0", {aprobado, abierto}), anteriores());
  EXPECT_EQ(r.estado, E::Disponible);
  EXPECT_EQ(r.mano(), Mano::Anima);
  EXPECT_EQ(r.valores.v_id_moduloApp, "90");

  // Not unlocked, unit-free flag neither 0 nor 1: the open record changes nothing, so the
  // closed one before it decides, while the values are the open one's.
  r = reglaPosttest(respuestaPosttest("0", "2", {cerrado, abierto}), anteriores());
  // With the final test locked, the first record is not open and sets closed; the second is open
  // but meets unit-free flag "2" and sets no state. State and values thus come from different
  // records.
  EXPECT_EQ(r.estado, E::Cerrado);
  EXPECT_EQ(r.valores.v_id_moduloApp, "90");
  EXPECT_TRUE(r.valores.registro.cursar_modulo.esUno());
}

// --- Medal ---

TEST(ReglaMedalla, FrameByApprovedLessonsAndQuizzes) {
  struct Caso {
    int lecciones, evaluaciones, medalla;
  };
  // Up to seven quizzes the lesson count makes no difference in these rows: 3 give no medal, 4 and
  // 5 give frame 2, 6 and 7 give frame 3. With eight quizzes it decides: eight lessons give frame
  // 4, while seven or none give frame 1, not frame 3.
  const Caso casos[] = {
      {0, 0, 1}, {8, 3, 1}, {0, 4, 2}, {8, 5, 2}, {3, 6, 3},
      {0, 7, 3}, {8, 7, 3}, {8, 8, 4}, {7, 8, 1}, {0, 8, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.lecciones << " lessons, " << c.evaluaciones << " quizzes");
    EXPECT_EQ(reglaMedalla(c.lecciones, c.evaluaciones), c.medalla);
  }
}

}  // namespace
