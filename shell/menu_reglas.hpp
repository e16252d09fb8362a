#pragma once
// The unit menu's decisions, apart from its screen: which module record each lesson and quiz
// gets, the state frame of every button, the page marks, the final-test button and the medal.
//
// Flags are reply texts read as numbers: the empty text reads 0; a missing field or a text that
// is no number equals neither 0 nor 1 (it fails every test for 1 and for 0).

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registros.hpp"

namespace curso {

inline constexpr std::size_t kLecciones = 8;  // and as many quizzes

// Module codes: lesson k (quiz k) has the k-th code; matched exactly, case counting.
inline constexpr std::array<std::string_view, kLecciones> v_array_modulosLecciones = {
    "Level 8_u2_l1", "Level 8_u2_l2", "Level 8_u2_l3", "Level 8_u2_l4",
    "Level 8_u2_l5", "Level 8_u2_l6", "Level 8_u2_l7", "Level 8_u2_l8"};
inline constexpr std::array<std::string_view, kLecciones> v_array_modulosEvaluaciones = {
    "Level 8_u2_test1", "Level 8_u2_test2", "Level 8_u2_test3", "Level 8_u2_test4",
    "Level 8_u2_test5", "Level 8_u2_test6", "Level 8_u2_test7", "Level 8_u2_test8"};
inline constexpr std::string_view v_moduloPosttest = "Level 8_u2_pretest2";

// An open lesson not yet approved is available while its step count is at least 1 and below this.
inline constexpr unsigned total_aprueba_pasos_lecciones = 8;

// The state frames of a module button (the enumerator's value is the frame).
enum class EstadoModulo {
  Cerrado = 1,            // neither open nor taken
  AbiertoNoLibre = 2,     // open, not approved, not yet available in a unit that is not free
  Disponible = 3,         // open, not approved, available
  AprobadoAbierto = 4,    // open and approved
  CursadoNoAprobado = 5,  // taken, approved flag 0
  CursadoAprobado = 6,    // taken, approved flag other than 0
};

// Whether a button on that frame takes a click: a lesson on 2, 3 or 4; a quiz or the final test
// only on 3.
bool tomaClic(EstadoModulo estado, bool esLeccion);

// Whether a lesson or quiz on that frame counts as approved for the medal: frames 4 and 6.
bool cuentaComoAprobado(EstadoModulo estado);

// The step list of a record's `pasos`: its text, or "0" (no pages recorded) when missing.
std::string validaPasosModulos(const Dato& pasos);

// The step count of a record's `pasos`: 0 when missing or "0", else the number of
// comma-separated items (one for the empty text).
unsigned sacaTotalPasos(const Dato& pasos);

// Whether some item reads as the number `valor` ("03" and " 3" equal 3).
bool findInArray(double valor, const std::vector<std::string>& lista);

// The sum of lista[desde, hasta); hasta -1 stands for the list's length. Positions beyond the
// list add nothing.
int suma(std::span<const int> lista, std::size_t desde = 0, std::ptrdiff_t hasta = -1);

// One lesson or quiz position of the menu, filled from the unit reply's record carrying its code.
struct PosicionMenu {
  Dato curso = Dato::faltante();      // the reply's `curso` and `id_unidad`,
  Dato id_unidad = Dato::faltante();  // missing when no record carries the code
  DatosModulo modulo;                 // every field missing when no record carries the code
  std::string pasos = "0";            // through validaPasosModulos; read for lessons only
  unsigned totalPasos = 0;            // through sacaTotalPasos; read for lessons only
};

// Position k-1 holds lesson k (quiz k).
struct AsignacionMenu {
  std::array<PosicionMenu, kLecciones> lecciones;
  std::array<PosicionMenu, kLecciones> evaluaciones;
};

// Gives each position the record carrying its code; of two records with one code the later
// one in the reply wins. Records with any other code (the final test's too) are left out.
AsignacionMenu asignaDatosModulos(const DatosUnidad& respuesta);

// `unidad_libre` is the lesson-data reply's unit-free flag.
EstadoModulo reglaLeccion(const PosicionMenu& leccion, const Dato& unidad_libre);
// A quiz opens early when its lesson's own approved flag is 1, whatever frame the lesson took.
EstadoModulo reglaEvaluacion(const PosicionMenu& quiz, const PosicionMenu& leccion,
                             const Dato& unidad_libre);

// The page numbers 1 to 12, in order, that a lesson's step list marks as done.
std::vector<int> marcasPagina(const std::string& pasos);

// What the final-test button hands to the final test, and the final test's record values
// stored beside them.
struct ValoresPosttest {
  std::string v_cursoApp, v_id_unidadApp, v_id_moduloApp, v_id_unidad_moduloApp;
  // v_tipo_moduloApp, v_cursar_moduloApp, v_modulo_cursadoApp, v_modulo_puntaje_usuarioApp,
  // v_modulo_puntaje_totalApp, v_modulo_aprobadoApp are its fields of those names.
  DatosModulo registro;
};

// The hand at the final-test button: left as it is, stopped at its label "fin", or played from
// its frame 2.
enum class Mano { SinCambio, Fin, Anima };

struct ReglaPosttest {
  std::optional<EstadoModulo> estado;  // the button's frame; empty: button and hand stay as is
  ValoresPosttest valores;
  // The hand animates exactly when the button becomes available, else it stops at "fin".
  Mano mano() const;
};

// The final-test reply's effect on the button, the hand and `actuales`. Every record carrying
// the final test's code is applied in the reply's order: each sets the values, and the last one
// whose case sets a state decides the button. With no such record only course and unit change;
// with an empty course or a unit not open the button closes and no value changes.
ReglaPosttest reglaPosttest(const DatosUnidad& respuesta, ValoresPosttest actuales);

// The medal frame (1: none) for the numbers of approved lessons and quizzes.
int reglaMedalla(int sumaLecciones, int sumaEvaluaciones);

}  // namespace curso
