/*
 * Holds the directory endpoint and the request time limit in function-local statics: the
 * endpoint's replacement starts empty and falls back to the compiled-in value, while the limit
 * starts at its compiled-in value and is overwritten.
 */
#include "platform/configuracion.hpp"

#include <optional>

#include "directorio_compilado.hpp"
#include "espera_compilada.hpp"

namespace curso {

namespace {
std::optional<std::string>& sustituta() {
  static std::optional<std::string> url;
  return url;
}
long& limiteEspera() {
  static long ms = kLimiteEsperaCompiladoMs;
  return ms;
}
}  // namespace

std::string urlSoapServerNubo() { return sustituta().value_or(kDirectorioCompilado); }

void sustituirUrlSoapServerNubo(std::string url) { sustituta() = std::move(url); }

long limiteEsperaMs() { return limiteEspera(); }

void sustituirLimiteEsperaMs(long ms) { limiteEspera() = ms; }

}  // namespace curso
