#pragma once
// The platform's records as the fake keeps them: loaded from the JSON state file, held in
// memory, written back on request. Keys that the platform sends on the wire keep their wire
// names (curso, cursar_modulo, pasos ...); the fake's own keys are English.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fake {

using Json = nlohmann::ordered_json;

// The five values at the top of every obtieneDatosModulo reply.
struct UnitValues {
  std::string curso;
  std::string id_unidad;
  int unidad_libre = 0;
  int cursar_unidad = 1;
  int aprueba_post_test = 0;
};

// A student's own unit values; unset ones fall back to the unit's.
struct UnitOverrides {
  std::optional<std::string> curso;
  std::optional<std::string> id_unidad;
  std::optional<int> unidad_libre;
  std::optional<int> cursar_unidad;
  std::optional<int> aprueba_post_test;
};

struct Module {
  std::string cod_modulo;
  std::string id_modulo;
  std::string id_unidad_modulo;
  std::string tipo_modulo;
  int cursar_modulo = 1;      // open flag for students without their own
  std::string puntaje_total;
  int pages = 0;              // a lesson's page count: all of them recorded approves it; 0: never
  bool queried_alone = false; // a query with this code answers with this record only
};

struct Progress {
  std::optional<int> cursar_modulo;  // overrides the module's open flag for this student
  int modulo_cursado = 0;
  std::string puntaje_usuario = "0";
  int aprobado = 0;
  std::set<int> pasos;
  long long seconds = 0;  // sum of every time report on the module
  int attempts = 0;       // assessment reports received
};

struct Profile {
  std::string nombreApellido;
  std::string colegio;
  int con_mensaje = 0;
  std::string contenido_mensaje;
  int con_voz = 0;
  std::string voz_url;  // "{base}" stands for http://127.0.0.1:PORT of the running fake
};

inline constexpr const char* kDefaultEndpoint = "/nubo/wss.php";

struct User {
  std::string login;
  std::string password;
  std::string id;
  std::string endpoint = kDefaultEndpoint;  // path of the user's own endpoint on the fake
  Profile perfil;
  UnitOverrides unit;
  std::map<std::string, Progress> progress;  // by cod_modulo
};

struct State {
  UnitValues unit;
  std::vector<Module> modules;  // in the order the platform lists them
  std::vector<User> users;

  const Module* moduleByCode(std::string_view code) const;
  const Module* moduleById(std::string_view id) const;
  User* userByLogin(std::string_view login);
  User* userById(std::string_view id);
  UnitValues unitFor(const User& user) const;
};

// Throws std::runtime_error naming the offending place ("users[1].perfil: ...").
State stateFromJson(const Json& json);
Json stateToJson(const State& state);
State loadState(const std::filesystem::path& file);
// Writes a temporary file beside `file`, then renames it over `file`.
void saveStateAtomic(const std::filesystem::path& file, const State& state);

// "0" for no page, else the pages in ascending order joined by commas.
std::string stepListText(const std::set<int>& pasos);

}  // namespace fake
