#pragma once
// The parameter lists of the platform's operations, in the order the platform expects.

#include <string>
#include <vector>

#include "platform/sobre.hpp"

namespace curso {

// The module code that the login sends.
inline constexpr const char* kModuloLogin = "Level 8_u2_l1";

// Whole seconds of the application clock, halves up: how every time report reads the clock.
long long segundosEnteros(double ms);

// The values of a time report (`registraTiempo`).
struct DatosTiempo {
  std::string usuario_id;
  std::string curso;
  std::string id_modulo;
  std::string id_unidad;
  std::string paso = "1";
  std::string nombre_paso;  // "1" to "8" for a page, "evaluacion1" ... for an assessment
  long long Ttotal = 0;     // whole seconds
};

// One question of an assessment report.
struct pregunta {
  unsigned id_pregunta = 0;
  std::string titulo_pregunta;
  std::string respuesta_plataforma;
  std::string respuesta_usuario;
  std::string valor_respuesta;  // "Correcta" or "Incorrecta"
};

// The values of an assessment report (`registraEvaluacion`).
struct DatosEvaluacion {
  std::string usuario_id;
  std::string curso;
  std::string id_unidad;
  std::string id_modulo;
  std::string id_unidad_modulo;
  std::string fecha_ini;  // DD-MM-YYYY
  std::string hora_ini;   // HH:MM:SS
  unsigned respuestas_correctas = 0;
  unsigned respuestas_incorrectas = 0;
  std::string tiempo_total;  // HH:MM:SS
  std::vector<pregunta> preguntas;
};

namespace operacion {

OperacionSoap obtieneWSUsuario(std::string usuario);
OperacionSoap login(std::string usuario, std::string clave);
OperacionSoap verificaConexion(std::string usuario_id);
OperacionSoap obtieneDatosModulo(std::string usuario_id, std::string modulo);
OperacionSoap cerrarSesion(std::string usuario_id);
OperacionSoap registraTiempo(const DatosTiempo& datos);
// One parameter `datos` holding `datos_usuario` and `preguntas`; `total_preguntas` is the sum
// of the two counts, whatever the number of questions.
OperacionSoap registraEvaluacion(const DatosEvaluacion& datos);

}  // namespace operacion

}  // namespace curso
