#pragma once
// The platform service itself: answers one request at a time from the state it holds.
// Thread-safe; the socket layer calls answer() from every connection's thread.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "fake/exchange.hpp"
#include "fake/faults.hpp"
#include "fake/state.hpp"

namespace fake {

inline constexpr const char* kDirectoryPath = "/wss.php";
inline constexpr const char* kVoicePath = "/voz";

class Platform {
 public:
  // With `writeBack`, the state is saved there after every change.
  Platform(State state, FaultPlan faults, std::optional<std::filesystem::path> writeBack = std::nullopt);

  // "http://127.0.0.1:PORT", the prefix of the endpoints the directory hands out.
  void setBaseUrl(std::string baseUrl);

  Reply answer(const HttpRequest& request);

  State snapshot() const;

 private:
  Reply answerSoap(const HttpRequest& request, bool directory);
  std::string dispatch(const std::string& operation, pugi::xml_node call, bool directory);

  std::string obtieneWSUsuario(pugi::xml_node call);
  std::string login(pugi::xml_node call);
  std::string verificaConexion(pugi::xml_node call);
  std::string obtieneDatosModulo(pugi::xml_node call);
  std::string cerrarSesion(pugi::xml_node call);
  std::string registraTiempo(pugi::xml_node call);
  std::string registraEvaluacion(pugi::xml_node call);

  User& knownUser(const std::string& id);
  const Module& knownModule(const std::string& id) const;
  bool isEndpointPath(std::string_view path) const;
  void persist();

  mutable std::mutex mutex_;
  State state_;
  FaultPlan faults_;
  std::optional<std::filesystem::path> writeBack_;
  std::string baseUrl_ = "http://127.0.0.1";
  std::map<std::string, unsigned> calls_;
  std::set<std::string> openSessions_;  // user ids
};

// The platform's pass mark for an assessment: at least 70% of the answers right.
bool approves(unsigned correct, unsigned answers);

}  // namespace fake
