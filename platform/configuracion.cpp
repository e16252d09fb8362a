#include "platform/configuracion.hpp"

#include <optional>

#include "directorio_compilado.hpp"

namespace curso {

namespace {
std::optional<std::string>& sustituta() {
  static std::optional<std::string> url;
  return url;
}
}  // namespace

std::string urlSoapServerNubo() { return sustituta().value_or(kDirectorioCompilado); }

void sustituirUrlSoapServerNubo(std::string url) { sustituta() = std::move(url); }

}  // namespace curso
