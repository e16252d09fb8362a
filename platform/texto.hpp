#pragma once
#include <cstddef>
#include <string_view>

namespace curso {

// White space (space, tab, line breaks): every value of the platform's messages is written and
// read without it at its two ends.
inline bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text without the white space at its two ends.
inline std::string_view recortar(std::string_view s) {
  std::size_t inicio = 0, fin = s.size();
  while (inicio < fin && esBlanco(s[inicio])) ++inicio;
  while (fin > inicio && esBlanco(s[fin - 1])) --fin;
  return s.substr(inicio, fin - inicio);
}

}  // namespace curso
