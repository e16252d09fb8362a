#pragma once
// The records of the platform's replies, read by position. The field names name positions;
// a reply's element names are never looked at.

#include <optional>
#include <vector>

#include "platform/respuesta.hpp"

namespace curso {

// The user record of an accepted login (items of `perfil`).
struct PerfilUsuario {
  Dato nombreApellido = Dato::faltante();
  Dato colegio = Dato::faltante();
  Dato con_mensaje = Dato::faltante();
  Dato contenido_mensaje = Dato::faltante();  // HTML
  Dato con_voz = Dato::faltante();
  Dato voz_url = Dato::faltante();

  static PerfilUsuario leer(const ItemSoap& perfil);
};

// The items of `retorno` in a `login` reply.
struct RespuestaLogin {
  Dato valida = Dato::faltante();   // 1: accepted
  Dato mensaje = Dato::faltante();  // accepted: the user id; refused: the platform's text
  std::optional<PerfilUsuario> perfil;

  // Empty when the reply cannot be read down to what a login needs: `retorno` missing, or an
  // accepted login without its user record.
  static std::optional<RespuestaLogin> leer(const ItemSoap& retorno);
};

// One module record of `listado_modulos`.
struct DatosModulo {
  Dato cod_modulo = Dato::faltante();
  Dato id_modulo = Dato::faltante();
  Dato id_unidad_modulo = Dato::faltante();
  Dato tipo_modulo = Dato::faltante();
  Dato cursar_modulo = Dato::faltante();
  Dato modulo_cursado = Dato::faltante();
  Dato puntaje_usuario = Dato::faltante();
  Dato puntaje_total = Dato::faltante();
  Dato aprobado = Dato::faltante();
  Dato pasos = Dato::faltante();  // a missing step list stands as "0"

  static DatosModulo leer(const ItemSoap& registro);
};

// Most module records a unit reply may list; no unit comes near it (they have about twenty).
inline constexpr std::size_t kModulosMaximos = 1000;

// The items of `retorno` in an `obtieneDatosModulo` reply.
struct DatosUnidad {
  Dato curso = Dato::faltante();
  Dato id_unidad = Dato::faltante();
  Dato unidad_libre = Dato::faltante();
  Dato cursar_unidad = Dato::faltante();
  Dato aprueba_post_test = Dato::faltante();
  std::vector<DatosModulo> listado_modulos;  // one per child of item 5, in the reply's order

  // Empty when `retorno` is missing, when the unit is open (`cursar_unidad` 1) and its module
  // list (item 5) is missing, or when that list holds more than kModulosMaximos records.
  static std::optional<DatosUnidad> leer(const ItemSoap& retorno);
};

// The items of `retorno` in a `registraTiempo` reply; either may be missing.
struct RespuestaTiempo {
  Dato res = Dato::faltante();
  Dato modulo_pasos = Dato::faltante();

  static RespuestaTiempo leer(const ItemSoap& retorno);
};

}  // namespace curso
