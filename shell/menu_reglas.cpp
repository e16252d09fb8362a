/*
 * Turns the module records of a server reply into what the unit menu shows. asignaDatosModulos
 * first sorts the records into lesson and quiz slots; the lesson and quiz rules then read those
 * slots, while the final-test rule reads its reply directly. All three rules give button states,
 * and the lesson and quiz states that count as approved are summed by the caller for reglaMedalla.
 * The functions touch no clips and keep nothing between calls, so the caller has to store and
 * apply each result.
 */
#include "shell/menu_reglas.hpp"

#include <algorithm>
#include <utility>

namespace curso {

namespace {

// Lessons, quizzes and the unlocked final test share this ladder; each kind decides by its own
// test what an open module that is not approved shows.
EstadoModulo porFlags(const DatosModulo& m, EstadoModulo abiertoSinAprobar) {
  // The open flag is tested first, so a module that is both open and taken is treated as open.
  if (m.cursar_modulo.esUno())
    return m.aprobado.esUno() ? EstadoModulo::AprobadoAbierto : abiertoSinAprobar;
  // A taken module shows as not approved only on a plain 0, whereas the open branch above asks for
  // a plain 1.
  if (m.modulo_cursado.esUno())
    return m.aprobado.esCero() ? EstadoModulo::CursadoNoAprobado : EstadoModulo::CursadoAprobado;
  return EstadoModulo::Cerrado;
}

// An open lesson or quiz not yet approved waits only in a unit whose unit-free flag is 0.
EstadoModulo abiertoSinAprobar(bool disponible, const Dato& unidad_libre) {
  return disponible || !unidad_libre.esCero() ? EstadoModulo::Disponible
                                              : EstadoModulo::AbiertoNoLibre;
}

// The final test's frame for one of its records; empty when this case changes nothing.
std::optional<EstadoModulo> estadoPosttest(const DatosUnidad& respuesta, const DatosModulo& m) {
  // Only with this flag at 1 does the test use the full ladder; otherwise the open flag and then
  // the unit-free flag decide.
  if (respuesta.aprueba_post_test.esUno()) return porFlags(m, EstadoModulo::Disponible);
  if (!m.cursar_modulo.esUno()) return EstadoModulo::Cerrado;
  if (respuesta.unidad_libre.esCero()) return EstadoModulo::AbiertoNoLibre;
  if (respuesta.unidad_libre.esUno()) return EstadoModulo::Disponible;
  // A unit-free flag that is neither 0 nor 1 decides nothing, and the caller leaves the button
  // alone.
  return std::nullopt;
}

std::optional<std::size_t> posicionDe(const Dato& codigo, std::span<const std::string_view> tabla) {
  for (std::size_t k = 0; k < tabla.size(); ++k)
    if (codigo.textoEs(tabla[k])) return k;
  return std::nullopt;
}

}  // namespace

bool tomaClic(EstadoModulo estado, bool esLeccion) {
  // A lesson can be opened again after approval; a quiz or the final test takes clicks only while
  // available.
  if (esLeccion)
    return estado == EstadoModulo::AbiertoNoLibre || estado == EstadoModulo::Disponible ||
           estado == EstadoModulo::AprobadoAbierto;
  return estado == EstadoModulo::Disponible;
}

bool cuentaComoAprobado(EstadoModulo estado) {
  return estado == EstadoModulo::AprobadoAbierto || estado == EstadoModulo::CursadoAprobado;
}

// A missing list becomes "0", which matches none of the pages 1 to 12.
std::string validaPasosModulos(const Dato& pasos) { return pasos.presente() ? pasos.texto() : "0"; }

unsigned sacaTotalPasos(const Dato& pasos) {
  if (!pasos.presente() || pasos.texto() == "0") return 0;
  // Counts items by their commas, so "1,2,5" gives 3. Repeated pages are counted each time.
  return static_cast<unsigned>(std::ranges::count(pasos.texto(), ',')) + 1;
}

bool findInArray(double valor, const std::vector<std::string>& lista) {
  return std::ranges::any_of(
      lista, [valor](const std::string& item) { return leerNumero(item) == valor; });
}

int suma(std::span<const int> lista, std::size_t desde, std::ptrdiff_t hasta) {
  const auto largo = static_cast<std::ptrdiff_t>(lista.size());
  // The end is exclusive and cut to the list's length, and -1 means up to the end: for eight
  // items, from 6 to -1 adds items 6 and 7. A start at or past the end gives 0.
  const std::ptrdiff_t fin = hasta == -1 ? largo : std::min(hasta, largo);
  int total = 0;
  for (auto i = static_cast<std::ptrdiff_t>(desde); i < fin; ++i) total += lista[i];
  return total;
}

// Slots follow the order of the code tables, not of the reply. A record whose code is in neither
// table is passed over, a repeated code overwrites the earlier record, and a slot without a record
// keeps its defaults.
AsignacionMenu asignaDatosModulos(const DatosUnidad& respuesta) {
  AsignacionMenu asignacion;
  for (const DatosModulo& m : respuesta.listado_modulos) {
    PosicionMenu* destino = nullptr;
    if (const auto k = posicionDe(m.cod_modulo, v_array_modulosLecciones))
      destino = &asignacion.lecciones[*k];
    else if (const auto k = posicionDe(m.cod_modulo, v_array_modulosEvaluaciones))
      destino = &asignacion.evaluaciones[*k];
    if (destino)
      *destino = {respuesta.curso, respuesta.id_unidad, m, validaPasosModulos(m.pasos),
                  sacaTotalPasos(m.pasos)};
  }
  return asignacion;
}

EstadoModulo reglaLeccion(const PosicionMenu& leccion, const Dato& unidad_libre) {
  // A lesson is under way from its first recorded page until one short of the total; it is then
  // available even in a unit that is not free.
  const bool enCurso =
      leccion.totalPasos >= 1 && leccion.totalPasos < total_aprueba_pasos_lecciones;
  return porFlags(leccion.modulo, abiertoSinAprobar(enCurso, unidad_libre));
}

EstadoModulo reglaEvaluacion(const PosicionMenu& quiz, const PosicionMenu& leccion,
                             const Dato& unidad_libre) {
  return porFlags(quiz.modulo, abiertoSinAprobar(leccion.modulo.aprobado.esUno(), unidad_libre));
}

std::vector<int> marcasPagina(const std::string& pasos) {
  std::vector<std::string> items;  // "" gives one empty item, "1,,2" three
  std::size_t inicio = 0;
  for (std::size_t coma; (coma = pasos.find(',', inicio)) != std::string::npos; inicio = coma + 1)
    items.push_back(pasos.substr(inicio, coma - inicio));
  items.push_back(pasos.substr(inicio));
  std::vector<int> paginas;
  // Walking the pages and not the items gives a rising list without repeats, whatever the input
  // order: "5,2,2,13" gives 2 and 5.
  for (int pagina = 1; pagina <= 12; ++pagina)
    if (findInArray(pagina, items)) paginas.push_back(pagina);
  return paginas;
}

Mano ReglaPosttest::mano() const {
  if (!estado) return Mano::SinCambio;
  return *estado == EstadoModulo::Disponible ? Mano::Anima : Mano::Fin;
}

ReglaPosttest reglaPosttest(const DatosUnidad& respuesta, ValoresPosttest actuales) {
  ReglaPosttest regla{.estado = std::nullopt, .valores = std::move(actuales)};
  // Without a usable unit the test is closed and the caller's values go back untouched.
  if (respuesta.curso.textoEs("") || !respuesta.cursar_unidad.esUno()) {
    regla.estado = EstadoModulo::Cerrado;
    return regla;
  }
  ValoresPosttest& v = regla.valores;
  v.v_cursoApp = respuesta.curso.texto();
  v.v_id_unidadApp = respuesta.id_unidad.texto();
  // The loop does not stop at a match: the last matching record sets the ids, and a state found
  // earlier stands if a later record decides nothing.
  for (const DatosModulo& m : respuesta.listado_modulos) {
    if (!m.cod_modulo.textoEs(v_moduloPosttest)) continue;
    v.v_id_moduloApp = m.id_modulo.texto();
    v.v_id_unidad_moduloApp = m.id_unidad_modulo.texto();
    v.registro = m;
    if (const auto estado = estadoPosttest(respuesta, m)) regla.estado = estado;
  }
  return regla;
}

// Quizzes alone decide frames 2 and 3, while frame 4 needs all eight lessons as well: 5 quizzes
// give 2, 7 give 3, and 3 give 1, no medal.
int reglaMedalla(int sumaLecciones, int sumaEvaluaciones) {
  if (sumaEvaluaciones == 4 || sumaEvaluaciones == 5) return 2;
  if (sumaEvaluaciones == 6 || sumaEvaluaciones == 7) return 3;
  if (sumaLecciones == 8 && sumaEvaluaciones == 8) return 4;
  return 1;
}

}  // namespace curso
