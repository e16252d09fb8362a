/*
 * Turns the JSON state document into checked in-memory records and back. Loading goes from
 * loadState through stateFromJson to one reader per kind of record, which refuses unknown keys
 * with allowOnly and then pulls typed values with field, fieldOr or optionalField. Modules are
 * read before users, because a user's progress is checked against them. Saving mirrors this
 * through stateToJson, and saveStateAtomic writes the text beside the target and renames it into
 * place. A key added to a writer must also go into the matching reader's list, or the saved file
 * cannot be loaded again.
 */
#include "fake/state.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace fake {
namespace {

// `where` is the path built up by the readers, such as "users[1].progress.X.pasos", so the message
// points at the offending entry.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error("state " + where + ": " + what);
}

// Unknown keys are refused so that a misspelt key does not silently fall back to a default.
void allowOnly(const Json& obj, const std::string& where, std::initializer_list<const char*> keys) {
  // The object test comes first: the readers go on to look up keys and rely on having an object.
  if (!obj.is_object()) fail(where, "must be an object");
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) fail(where, "unknown key '" + key + "'");
  }
}

// Whether an integer of the file is one that T holds (not cut down to it).
template <class T>
bool fits(const Json& number) {
  // The parser stores non-negative integers as unsigned, so they are compared in 64 unsigned bits;
  // reading 2^63 or more as int64_t first would change its value. For int, 3000000000 is refused
  // because it exceeds 2147483647.
  if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
  const auto value = number.get<std::int64_t>();
  return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// An absent key gives nullopt, but a present key of the wrong type throws, and that includes an
// explicit null. The branches are chosen at compile time, and a T that is neither string nor bool
// is taken as an integer.
template <class T>
std::optional<T> optionalField(const Json& obj, const std::string& where, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) fail(where + "." + key, "must be a string");
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) fail(where + "." + key, "must be true or false");
  } else {
    // The type test must stay ahead of fits, which assumes an integer. A number such as 1.0 is a
    // float to the library and is refused.
    if (!it->is_number_integer() || !fits<T>(*it)) fail(where + "." + key, "must be an integer of at most " +
                                                          std::to_string(std::numeric_limits<T>::max()));
  }
  return it->template get<T>();
}

// Builds on optionalField, so a required key goes through the same type and range checks and only
// its absence is handled here.
template <class T>
T field(const Json& obj, const std::string& where, const char* key) {
  auto value = optionalField<T>(obj, where, key);
  if (!value) fail(where, std::string("missing key '") + key + "'");
  return *value;
}

// The fallback stands in for an absent key only; a value of the wrong type still throws instead of
// being replaced.
template <class T>
T fieldOr(const Json& obj, const std::string& where, const char* key, T fallback) {
  return optionalField<T>(obj, where, key).value_or(std::move(fallback));
}

// The fallbacks repeat the member defaults of UnitValues (0, 1, 0), so a change to one belongs in
// the other too.
UnitValues unitFromJson(const Json& j, const std::string& where) {
  allowOnly(j, where, {"curso", "id_unidad", "unidad_libre", "cursar_unidad", "aprueba_post_test"});
  UnitValues u;
  u.curso = field<std::string>(j, where, "curso");
  u.id_unidad = field<std::string>(j, where, "id_unidad");
  u.unidad_libre = fieldOr<int>(j, where, "unidad_libre", 0);
  u.cursar_unidad = fieldOr<int>(j, where, "cursar_unidad", 1);
  u.aprueba_post_test = fieldOr<int>(j, where, "aprueba_post_test", 0);
  return u;
}

UnitOverrides overridesFromJson(const Json& j, const std::string& where) {
  allowOnly(j, where, {"curso", "id_unidad", "unidad_libre", "cursar_unidad", "aprueba_post_test"});
  // The values fill UnitOverrides by position, so their order must match its declaration. Swapping
  // two of the int members would still compile.
  return {optionalField<std::string>(j, where, "curso"), optionalField<std::string>(j, where, "id_unidad"),
          optionalField<int>(j, where, "unidad_libre"), optionalField<int>(j, where, "cursar_unidad"),
          optionalField<int>(j, where, "aprueba_post_test")};
}

Module moduleFromJson(const Json& j, const std::string& where) {
  allowOnly(j, where, {"cod_modulo", "id_modulo", "id_unidad_modulo", "tipo_modulo", "cursar_modulo",
                       "puntaje_total", "pages", "queried_alone"});
  Module m;
  m.cod_modulo = field<std::string>(j, where, "cod_modulo");
  m.id_modulo = field<std::string>(j, where, "id_modulo");
  m.id_unidad_modulo = field<std::string>(j, where, "id_unidad_modulo");
  m.tipo_modulo = fieldOr<std::string>(j, where, "tipo_modulo", "");
  m.cursar_modulo = fieldOr<int>(j, where, "cursar_modulo", 1);
  m.puntaje_total = fieldOr<std::string>(j, where, "puntaje_total", "");
  m.pages = fieldOr<int>(j, where, "pages", 0);
  // fits<int> lets negative numbers through, so the sign needs its own test. Zero is allowed and
  // means that no page count is known to the checks in userFromJson.
  if (m.pages < 0) fail(where + ".pages", "must not be negative");
  m.queried_alone = fieldOr<bool>(j, where, "queried_alone", false);
  return m;
}

Progress progressFromJson(const Json& j, const std::string& where) {
  allowOnly(j, where, {"cursar_modulo", "modulo_cursado", "puntaje_usuario", "aprobado", "pasos", "seconds",
                       "attempts"});
  Progress p;
  // Kept optional, unlike the fields below, so that "not given" stays distinct from a given 0.
  p.cursar_modulo = optionalField<int>(j, where, "cursar_modulo");
  p.modulo_cursado = fieldOr<int>(j, where, "modulo_cursado", 0);
  p.puntaje_usuario = fieldOr<std::string>(j, where, "puntaje_usuario", "0");
  p.aprobado = fieldOr<int>(j, where, "aprobado", 0);
  p.seconds = fieldOr<long long>(j, where, "seconds", 0);
  p.attempts = fieldOr<int>(j, where, "attempts", 0);
  if (auto it = j.find("pasos"); it != j.end()) {
    if (!it->is_array()) fail(where + ".pasos", "must be an array of page numbers");
    for (const auto& page : *it) {
      // The order matters: get<int> runs only once the value is known to be an integer that an int
      // can hold.
      if (!page.is_number_integer() || !fits<int>(page) || page.get<int>() < 1)
        fail(where + ".pasos", "page numbers are whole numbers from 1 to " +
                                   std::to_string(std::numeric_limits<int>::max()));
      // The set sorts the pages and drops repeats, so [3, 1, 3] in the file becomes {1, 3}.
      p.pasos.insert(page.get<int>());
    }
  }
  return p;
}

Profile profileFromJson(const Json& j, const std::string& where) {
  allowOnly(j, where, {"nombreApellido", "colegio", "con_mensaje", "contenido_mensaje", "con_voz", "voz_url"});
  Profile p;
  p.nombreApellido = field<std::string>(j, where, "nombreApellido");
  p.colegio = fieldOr<std::string>(j, where, "colegio", "");
  p.con_mensaje = fieldOr<int>(j, where, "con_mensaje", 0);
  p.contenido_mensaje = fieldOr<std::string>(j, where, "contenido_mensaje", "");
  p.con_voz = fieldOr<int>(j, where, "con_voz", 0);
  p.voz_url = fieldOr<std::string>(j, where, "voz_url", "");
  return p;
}

// Needs a state whose modules are complete, since the progress codes are looked up there. Users
// already in the state play no part here; duplicates are caught by the caller.
User userFromJson(const Json& j, const std::string& where, const State& state) {
  allowOnly(j, where, {"login", "password", "id", "endpoint", "perfil", "unit", "progress"});
  User u;
  u.login = field<std::string>(j, where, "login");
  u.password = field<std::string>(j, where, "password");
  u.id = field<std::string>(j, where, "id");
  u.endpoint = fieldOr<std::string>(j, where, "endpoint", kDefaultEndpoint);
  // The empty test guards the access to the first character. A '?', '#' or space is refused
  // because it would end or split the path in a request target.
  if (u.endpoint.empty() || u.endpoint[0] != '/' || u.endpoint.find_first_of("?# ") != std::string::npos)
    fail(where + ".endpoint", "must be a plain path beginning with '/'");
  if (!j.contains("perfil")) fail(where, "missing key 'perfil'");
  u.perfil = profileFromJson(j.at("perfil"), where + ".perfil");
  if (j.contains("unit")) u.unit = overridesFromJson(j.at("unit"), where + ".unit");
  if (j.contains("progress")) {
    const Json& progress = j.at("progress");
    if (!progress.is_object()) fail(where + ".progress", "must be an object keyed by cod_modulo");
    for (const auto& [code, value] : progress.items()) {
      // The pointer goes into state.modules and is used only within this pass, while the vector
      // does not change.
      const Module* module = state.moduleByCode(code);
      if (!module) fail(where + ".progress", "no module with code '" + code + "'");
      Progress p = progressFromJson(value, where + ".progress." + code);
      // The last element of the ordered set is its highest page, so one comparison covers them
      // all: with 4 pages, {2, 5} is refused because of 5. A module with 0 pages sets no upper
      // limit.
      if (module->pages > 0 && !p.pasos.empty() && *p.pasos.rbegin() > module->pages)
        fail(where + ".progress." + code + ".pasos", "the module has " + std::to_string(module->pages) + " pages");
      u.progress[code] = std::move(p);
    }
  }
  return u;
}

// Unset values are left out, not written as null, because optionalField would refuse a null on the
// next load. A value equal to the unit's own is still written, so it stays an override if the unit
// changes.
Json overridesToJson(const UnitOverrides& o) {
  Json j = Json::object();
  if (o.curso) j["curso"] = *o.curso;
  if (o.id_unidad) j["id_unidad"] = *o.id_unidad;
  if (o.unidad_libre) j["unidad_libre"] = *o.unidad_libre;
  if (o.cursar_unidad) j["cursar_unidad"] = *o.cursar_unidad;
  if (o.aprueba_post_test) j["aprueba_post_test"] = *o.aprueba_post_test;
  return j;
}

Json progressToJson(const Progress& p) {
  Json j = Json::object();
  if (p.cursar_modulo) j["cursar_modulo"] = *p.cursar_modulo;
  j["modulo_cursado"] = p.modulo_cursado;
  j["puntaje_usuario"] = p.puntaje_usuario;
  j["aprobado"] = p.aprobado;
  // Copied to a vector in set order, so the array is ascending; with no pages it is [], which
  // progressFromJson accepts.
  j["pasos"] = Json(std::vector<int>(p.pasos.begin(), p.pasos.end()));
  j["seconds"] = p.seconds;
  j["attempts"] = p.attempts;
  return j;
}

Json moduleToJson(const Module& m) {
  // Every inner list is a pair that begins with a string, which is what makes the library build an
  // object here and not an array of arrays.
  Json j = {{"cod_modulo", m.cod_modulo},         {"id_modulo", m.id_modulo},
            {"id_unidad_modulo", m.id_unidad_modulo}, {"tipo_modulo", m.tipo_modulo},
            {"cursar_modulo", m.cursar_modulo},   {"puntaje_total", m.puntaje_total}};
  // Zero pages and a false flag are the values moduleFromJson assumes for absent keys, so leaving
  // them out loses nothing.
  if (m.pages > 0) j["pages"] = m.pages;
  if (m.queried_alone) j["queried_alone"] = true;
  return j;
}

Json userToJson(const User& u) {
  const Profile& p = u.perfil;
  Json j = {{"login", u.login}, {"password", u.password}, {"id", u.id}, {"endpoint", u.endpoint}};
  j["perfil"] = {{"nombreApellido", p.nombreApellido}, {"colegio", p.colegio},
                 {"con_mensaje", p.con_mensaje},       {"contenido_mensaje", p.contenido_mensaje},
                 {"con_voz", p.con_voz},               {"voz_url", p.voz_url}};
  // An empty object would load just as well; leaving it out keeps users without overrides short in
  // the file.
  if (Json unit = overridesToJson(u.unit); !unit.empty()) j["unit"] = unit;
  Json progress = Json::object();
  for (const auto& [code, entry] : u.progress) progress[code] = progressToJson(entry);
  j["progress"] = progress;
  return j;
}

}  // namespace

// Linear search that gives nullptr when nothing matches. The pointer goes into the vector and is
// invalid once modules grows or is replaced.
const Module* State::moduleByCode(std::string_view code) const {
  for (const Module& m : modules)
    if (m.cod_modulo == code) return &m;
  return nullptr;
}

const Module* State::moduleById(std::string_view id) const {
  for (const Module& m : modules)
    if (m.id_modulo == id) return &m;
  return nullptr;
}

// Gives a mutable pointer, so a caller changes the stored record in place. Adding a user can move
// the records and invalidate it.
User* State::userByLogin(std::string_view login) {
  for (User& u : users)
    if (u.login == login) return &u;
  return nullptr;
}

User* State::userById(std::string_view id) {
  for (User& u : users)
    if (u.id == id) return &u;
  return nullptr;
}

// Works on a copy, so the shared unit stays as it is. An override counts when it is present,
// whatever its value: with cursar_unidad 1 in the unit and 0 for the user, the result is 0.
UnitValues State::unitFor(const User& user) const {
  UnitValues v = unit;
  const UnitOverrides& o = user.unit;
  if (o.curso) v.curso = *o.curso;
  if (o.id_unidad) v.id_unidad = *o.id_unidad;
  if (o.unidad_libre) v.unidad_libre = *o.unidad_libre;
  if (o.cursar_unidad) v.cursar_unidad = *o.cursar_unidad;
  if (o.aprueba_post_test) v.aprueba_post_test = *o.aprueba_post_test;
  return v;
}

// The top level must hold "unit", while absent "modules" or "users" count as empty lists. The
// first mistake throws, so a caller gets a complete state or none.
State stateFromJson(const Json& json) {
  allowOnly(json, "(top)", {"unit", "modules", "users"});
  State state;
  if (!json.contains("unit")) fail("(top)", "missing key 'unit'");
  state.unit = unitFromJson(json.at("unit"), "unit");

  // value returns a Json by value, and binding it to a const reference keeps that temporary alive
  // for the whole function.
  const Json& modules = json.value("modules", Json::array());
  if (!modules.is_array()) fail("modules", "must be an array");
  for (std::size_t i = 0; i < modules.size(); ++i) {
    std::string where = "modules[" + std::to_string(i) + "]";
    Module m = moduleFromJson(modules[i], where);
    // Tested before the module is added, so it cannot match itself. Code and id must each be
    // unique, because the lookups return the first match.
    if (state.moduleByCode(m.cod_modulo)) fail(where, "cod_modulo '" + m.cod_modulo + "' given twice");
    if (state.moduleById(m.id_modulo)) fail(where, "id_modulo '" + m.id_modulo + "' given twice");
    state.modules.push_back(std::move(m));
  }

  const Json& users = json.value("users", Json::array());
  if (!users.is_array()) fail("users", "must be an array");
  for (std::size_t i = 0; i < users.size(); ++i) {
    std::string where = "users[" + std::to_string(i) + "]";
    // Passes the state with its full module list; moving this loop above the modules loop would
    // make every progress code unknown.
    User u = userFromJson(users[i], where, state);
    if (state.userByLogin(u.login)) fail(where, "login '" + u.login + "' given twice");
    if (state.userById(u.id)) fail(where, "id '" + u.id + "' given twice");
    state.users.push_back(std::move(u));
  }
  return state;
}

// Json is the ordered kind, so keys come out in the order they are set here and saved files stay
// easy to compare.
Json stateToJson(const State& state) {
  const UnitValues& u = state.unit;
  Json j;
  j["unit"] = {{"curso", u.curso},
               {"id_unidad", u.id_unidad},
               {"unidad_libre", u.unidad_libre},
               {"cursar_unidad", u.cursar_unidad},
               {"aprueba_post_test", u.aprueba_post_test}};
  j["modules"] = Json::array();
  for (const Module& m : state.modules) j["modules"].push_back(moduleToJson(m));
  j["users"] = Json::array();
  for (const User& user : state.users) j["users"].push_back(userToJson(user));
  return j;
}

State loadState(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open state file " + file.string());
  Json json;
  try {
    // Syntax errors are rethrown with the file's name. Errors in the content come from
    // stateFromJson below and name the place within the document.
    json = Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error("state file " + file.string() + " is not valid JSON: " + e.what());
  }
  return stateFromJson(json);
}

void saveStateAtomic(const std::filesystem::path& file, const State& state) {
  // The text is built before any file is touched, so an exception from dump, as for a string that
  // is not UTF-8, leaves the disk unchanged.
  const std::string text = stateToJson(state).dump(2) + "\n";
  // A name in the same directory keeps the rename within one file system, where it replaces the
  // target in one step. The name is fixed, so two saves of one file must not overlap.
  const std::string temp = file.string() + ".tmp";
  // Owner only: the records hold the students' passwords.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
  std::size_t done = 0;
  // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at
  // offset 4096 with 5904 left.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal arrived before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure as well, since retrying without progress could loop for ever.
    if (n <= 0) {
      // Saved first, because close and unlink may overwrite errno.
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      throw std::runtime_error("cannot write " + temp + ": " + std::strerror(err));
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the state file.
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  // When the sync failed the rename is skipped by the short circuit, so the previous state file
  // stays in place.
  if (!synced || ::rename(temp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot replace " + file.string() + ": " + std::strerror(err));
  }
}

std::string stepListText(const std::set<int>& pasos) {
  // No clash with a real page is possible for loaded records, whose pages start at 1.
  if (pasos.empty()) return "0";
  std::string text;
  for (int page : pasos) {
    // The comma goes before each page except the first, so {11, 2, 5} gives "2,5,11", in numeric
    // and not textual order.
    if (!text.empty()) text += ',';
    text += std::to_string(page);
  }
  return text;
}

}  // namespace fake
