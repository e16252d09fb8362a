/*
 * Turns loosely typed stored values into numbers, decides from them whether a score is a new best
 * and whether the sound is off, and builds the coloured result lines. The three store rules read
 * through comoNumero, so an unusable value behaves like a missing one.
 */
#include "games/kit/reglas_kit.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace curso {

std::optional<double> comoNumero(const std::optional<rt::Value>& guardado) {
  if (!guardado) return std::nullopt;
  if (guardado->isNumber()) {
    const double n = guardado->asNumber();
    return std::isfinite(n) ? std::optional(n) : std::nullopt;
  }
  if (!guardado->isString()) return std::nullopt;
  const std::string texto = guardado->asString();
  std::string_view s = texto;
  const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
  double n = 0;
  const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text has to be used up: "12px" parses as 12, but fin stops at the p, so it is
  // refused.
  if (s.empty() || error != std::errc() || fin != s.data() + s.size() || !std::isfinite(n))
    return std::nullopt;
  return n;
}

bool esNuevoMejor(const std::optional<rt::Value>& guardado, double score) {
  const std::optional<double> mejor = comoNumero(guardado);
  return !mejor || score > *mejor;
}

double mejorTrasResultado(double mejorDeLaVisita, const std::optional<rt::Value>& guardado, double score) {
  // No usable number becomes minus infinity, which cannot win: visit 0, nothing stored and score
  // -5 give 0.
  return std::max({mejorDeLaVisita, score, comoNumero(guardado).value_or(-std::numeric_limits<double>::infinity())});
}

bool sonidoApagado(const VarianteKit& v, const std::optional<rt::Value>& guardado) {
  const std::optional<double> n = comoNumero(guardado);
  return n && *n == (v.claveSonido == ClaveSonido::Mute ? 1 : 0);
}

std::string comoTexto(double n) {
  // Below 1e15 the cast cannot overflow. 12.5 goes on to %g, which keeps six significant digits.
  if (n == std::floor(n) && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", n);
  return buf;
}

std::string lineaResultado(const VarianteKit& v, const std::string& etiqueta, double n) {
  return etiqueta + "<font color=\"" + v.colorNumero + "\">" + comoTexto(n) + "</font>" +
         v.trasNumero;
}

}  // namespace curso
