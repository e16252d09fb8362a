/*
 * Turns the values of each operation into the operation's name and an ordered parameter list. Most
 * operations are flat lists of text parameters, while the assessment report is a single parameter
 * holding a tree of nodes built here. The order of the entries in the braces is the order of the
 * list, so moving one changes the request. Values go in as given, with no check here.
 */
#include "platform/operaciones.hpp"

#include <cmath>

namespace curso::operacion {

namespace {

// A node with text only: no attributes and no children.
NodoXml hoja(std::string nombre, std::string texto) {
  return NodoXml{std::move(nombre), std::move(texto), {}, {}};
}

}  // namespace

OperacionSoap obtieneWSUsuario(std::string usuario) {
  return {"obtieneWSUsuario", {{"usuario", std::move(usuario), {}}}};
}

OperacionSoap login(std::string usuario, std::string clave) {
  return {"login",
          {{"usuario", std::move(usuario), {}},
           {"clave", std::move(clave), {}},
           {"modulo", kModuloLogin, {}}}};
}

OperacionSoap verificaConexion(std::string usuario_id) {
  return {"verificaConexion", {{"usuario_id", std::move(usuario_id), {}}}};
}

OperacionSoap obtieneDatosModulo(std::string usuario_id, std::string modulo) {
  return {"obtieneDatosModulo",
          {{"usuario_id", std::move(usuario_id), {}}, {"modulo", std::move(modulo), {}}}};
}

OperacionSoap cerrarSesion(std::string usuario_id) {
  return {"cerrarSesion", {{"usuario_id", std::move(usuario_id), {}}}};
}

OperacionSoap registraTiempo(const DatosTiempo& d) {
  return {"registraTiempo",
          {{"usuario_id", d.usuario_id, {}},
           {"curso", d.curso, {}},
           {"id_modulo", d.id_modulo, {}},
           {"id_unidad", d.id_unidad, {}},
           {"paso", d.paso, {}},
           {"nombre_paso", d.nombre_paso, {}},
           {"Ttotal", std::to_string(d.Ttotal), {}}}};
}

OperacionSoap registraEvaluacion(const DatosEvaluacion& d) {
  NodoXml usuario{"datos_usuario", {}, {}, {}};
  usuario.hijos = {hoja("usuario_id", d.usuario_id),
                   hoja("curso", d.curso),
                   hoja("id_unidad", d.id_unidad),
                   hoja("id_modulo", d.id_modulo),
                   hoja("id_unidad_modulo", d.id_unidad_modulo),
                   hoja("fecha_ini", d.fecha_ini),
                   hoja("hora_ini", d.hora_ini)};
  // The first count is widened before the addition, so the sum cannot wrap at the width of
  // unsigned where unsigned long is wider. With 7 correct and 3 incorrect the total is "10".
  const unsigned long total =
      static_cast<unsigned long>(d.respuestas_correctas) + d.respuestas_incorrectas;
  NodoXml preguntas{"preguntas",
                    {},
                    {{"total_preguntas", std::to_string(total)},
                     {"total_respuestas_correctas", std::to_string(d.respuestas_correctas)},
                     {"total_respuestas_incorrectas", std::to_string(d.respuestas_incorrectas)},
                     {"tiempo_total", d.tiempo_total}},
                    {}};
  // One child per question, in the vector's order; with no questions the node keeps its four
  // attributes and has no children.
  for (const pregunta& p : d.preguntas) {
    preguntas.hijos.push_back(NodoXml{"pregunta",
                                      {},
                                      {},
                                      {hoja("id_pregunta", std::to_string(p.id_pregunta)),
                                       hoja("titulo_pregunta", p.titulo_pregunta),
                                       hoja("respuesta_plataforma", p.respuesta_plataforma),
                                       hoja("respuesta_usuario", p.respuesta_usuario),
                                       hoja("valor_respuesta", p.valor_respuesta)}});
  }
  return {"registraEvaluacion", {{"datos", {}, {std::move(usuario), std::move(preguntas)}}}};
}

}  // namespace curso::operacion

namespace curso {

// Adding a half before the floor rounds halves up: 1499 ms gives 1, 1500 gives 2 and -1500 gives
// -1. The value must be finite and its seconds fit long long, since the cast is undefined
// otherwise.
long long segundosEnteros(double ms) { return static_cast<long long>(std::floor(ms / 1000 + 0.5)); }

}  // namespace curso
