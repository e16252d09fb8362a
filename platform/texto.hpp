#pragma once
#include <string_view>

namespace curso {

// The text without the white space (space, tab, line breaks) at its two ends, as every value
// of the platform's messages is written and read.
inline std::string_view recortar(std::string_view s) {
  const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t inicio = 0, fin = s.size();
  while (inicio < fin && blanco(s[inicio])) ++inicio;
  while (fin > inicio && blanco(s[fin - 1])) --fin;
  return s.substr(inicio, fin - inicio);
}

}  // namespace curso
