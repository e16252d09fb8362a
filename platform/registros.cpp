/*
 * Fills typed records from a reply's items by walking them in order, nested records starting at
 * the item where leerItemsEn stopped. A field whose item is absent keeps its missing mark. The
 * login and unit readers return an empty optional when something they need is absent, so callers
 * must test it before use.
 */
#include "platform/registros.hpp"

namespace curso {

namespace {

// Reads into a record already in place: a unit's list holds many of them.
void leerModulo(const ItemSoap& registro, DatosModulo& m) {
  registro.leerItemsEn({&m.cod_modulo, &m.id_modulo, &m.id_unidad_modulo, &m.tipo_modulo,
                         &m.cursar_modulo, &m.modulo_cursado, &m.puntaje_usuario,
                         &m.puntaje_total, &m.aprobado, &m.pasos});
  // Only an absent item is replaced; an empty element counts as present and stays empty.
  if (!m.pasos.presente()) m.pasos = Dato("0");
}

}  // namespace

PerfilUsuario PerfilUsuario::leer(const ItemSoap& perfil) {
  PerfilUsuario p;
  perfil.leerItemsEn({&p.nombreApellido, &p.colegio, &p.con_mensaje, &p.contenido_mensaje,
                      &p.con_voz, &p.voz_url});
  return p;
}

std::optional<RespuestaLogin> RespuestaLogin::leer(const ItemSoap& retorno) {
  if (!retorno.existe()) return std::nullopt;
  RespuestaLogin r;
  // The item after the two values is returned, so the third item is the user record.
  const ItemSoap perfil = retorno.leerItemsEn({&r.valida, &r.mensaje});
  if (perfil.existe()) r.perfil = PerfilUsuario::leer(perfil);
  if (r.valida.esUno() && !r.perfil) return std::nullopt;
  return r;
}

DatosModulo DatosModulo::leer(const ItemSoap& registro) {
  DatosModulo m;
  leerModulo(registro, m);
  return m;
}

std::optional<DatosUnidad> DatosUnidad::leer(const ItemSoap& retorno) {
  if (!retorno.existe()) return std::nullopt;
  DatosUnidad u;
  const ItemSoap listado = retorno.leerItemsEn(
      {&u.curso, &u.id_unidad, &u.unidad_libre, &u.cursar_unidad, &u.aprueba_post_test});
  if (!listado.existe()) {
    if (u.cursar_unidad.esUno()) return std::nullopt;
    return u;
  }
  const std::size_t modulos = listado.cantidad();
  // Checked before the reserve, so a list of 1001 records is refused without allocating for it.
  if (modulos > kModulosMaximos) return std::nullopt;
  u.listado_modulos.reserve(modulos);
  for (ItemSoap registro = listado.primero(); registro.existe(); registro = registro.siguiente())
    leerModulo(registro, u.listado_modulos.emplace_back());
  return u;
}

RespuestaTiempo RespuestaTiempo::leer(const ItemSoap& retorno) {
  RespuestaTiempo t;
  // A missing `retorno` has no items, so both fields stay missing.
  retorno.leerItemsEn({&t.res, &t.modulo_pasos});
  return t;
}

}  // namespace curso
