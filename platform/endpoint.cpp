/*
 * Decides whether a URL may be posted to by splitting it into scheme and host with one strict
 * parser, which also reads the directory endpoint when the URL is plain http. Characters are
 * checked first, then scheme, authority, port and host, and the first failure refuses the URL.
 * Nothing is resolved or fetched, and no state is kept between calls.
 */
#include "platform/endpoint.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace curso {

namespace {

struct Direccion {
  std::string esquema;  // lower case
  std::string host;     // lower case; an IPv6 literal keeps its brackets
};

bool esDigito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string minusculas(std::string_view s) {
  std::string t(s);
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}

bool puertoValido(std::string_view p) {
  // The five-digit cap comes before std::stoi, so the number always fits an int: "00080" passes as
  // 80, while "0" and "65536" fail.
  if (p.empty() || p.size() > 5 || !std::all_of(p.begin(), p.end(), esDigito)) return false;
  const int n = std::stoi(std::string(p));
  return n >= 1 && n <= 65535;
}

bool hostValido(std::string_view h) {
  if (h.empty()) return false;
  if (h.front() == '[')
    return h.size() > 2 && h.back() == ']' &&
           std::all_of(h.begin() + 1, h.end() - 1, [](char c) {
             return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
           });
  return std::all_of(h.begin(), h.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
  });
}

bool leer(std::string_view url, Direccion& d) {
  if (!std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; }))
    return false;
  const auto separador = url.find("://");
  if (separador == std::string_view::npos) return false;
  d.esquema = minusculas(url.substr(0, separador));
  if (d.esquema != "http" && d.esquema != "https") return false;
  const std::string_view resto = url.substr(separador + 3);
  const std::string_view autoridad = resto.substr(0, resto.find_first_of("/?#"));
  if (autoridad.find('@') != std::string_view::npos) return false;
  std::string_view host = autoridad, puerto;
  if (autoridad.starts_with('[')) {
    // Colons inside the brackets belong to the address, so a port is looked for only after the
    // closing one: "[::1]:80" splits into "[::1]" and "80".
    const auto cierre = autoridad.find(']');
    if (cierre == std::string_view::npos) return false;
    host = autoridad.substr(0, cierre + 1);
    const std::string_view tras = autoridad.substr(cierre + 1);
    if (!tras.empty()) {
      if (tras.front() != ':') return false;
      puerto = tras.substr(1);
      if (!puertoValido(puerto)) return false;
    }
  } else if (const auto dos = autoridad.find(':'); dos != std::string_view::npos) {
    host = autoridad.substr(0, dos);
    puerto = autoridad.substr(dos + 1);
    if (!puertoValido(puerto)) return false;
  }
  if (!hostValido(host)) return false;
  d.host = minusculas(host);
  return true;
}

}  // namespace

bool endpointAceptable(std::string_view url, std::string_view directorio) {
  Direccion d;
  if (!leer(url, d)) return false;
  if (d.esquema == "https") return true;
  Direccion dir;
  // A directory that cannot be read refuses plain http as well.
  return leer(directorio, dir) && dir.esquema == "http";
}

}  // namespace curso
