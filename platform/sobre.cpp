#include "platform/sobre.hpp"

#include <algorithm>

#include "platform/texto.hpp"

namespace curso {

namespace {

// The envelope up to the operation's name, and what follows that name in its opening tag.
constexpr std::string_view kInicio =
    "<soapenv:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:urn=\"urn:wssNubo\">\n"
    "  <soapenv:Header/>\n"
    "  <soapenv:Body>\n"
    "    <urn:";
constexpr std::string_view kEstiloDeCodificacion =
    " soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"";
constexpr std::string_view kFin = "  </soapenv:Body>\n</soapenv:Envelope>\n";

bool permitidoEnXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// bytes there are not one (overlong forms and surrogates included).
std::size_t secuenciaUtf8(std::string_view s, char32_t& c) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  const unsigned char b0 = b(0);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
    c = (char32_t(b0 & 0x1F) << 6) | (b(1) & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
    c = (char32_t(b0 & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    c = (char32_t(b0 & 0x07) << 18) | (char32_t(b(1) & 0x3F) << 12) |
        (char32_t(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return (c >= 0x10000 && c <= 0x10FFFF) ? 4 : 0;
  }
  return 0;
}

// Appends `texto` with each character that `referencia` names written as that reference.
template <std::string_view (*referencia)(char)>
void escribirEscapado(std::string& salida, std::string_view texto) {
  std::size_t desde = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (const std::string_view r = referencia(texto[i]); !r.empty()) {
      salida.append(texto.substr(desde, i - desde)).append(r);
      desde = i + 1;
    }
  }
  salida.append(texto.substr(desde));
}

// In text, a carriage return goes as a reference too: a reader would take it for a line feed.
std::string_view referenciaEnTexto(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#13;";
    default: return {};
  }
}

// In an attribute value, tabs and line breaks as references too: a reader would turn them into
// spaces. '>' stays as it is. The other control characters never reach here.
std::string_view referenciaEnAtributo(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '"': return "&quot;";
    case '\t': return "&#09;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return {};
  }
}

// The envelope's writer: one element to a line, two spaces a level.
class Escritor {
 public:
  explicit Escritor(std::string& salida) : salida_(salida) {}

  // An element at `nivel` holding `hijos`, or else `texto` (in the short form when that is
  // empty); `atributos()` writes its attributes.
  template <typename Atributos>
  void elemento(int nivel, std::string_view nombre, Atributos atributos, std::string_view texto,
                const std::vector<NodoXml>& hijos) {
    sangrar(nivel);
    salida_.append("<").append(nombre);
    atributos();
    if (!hijos.empty()) {
      salida_.append(">\n");
      for (const NodoXml& hijo : hijos) nodo(nivel + 1, hijo);
      sangrar(nivel);
    } else {
      const std::string valido = textoXmlValido(texto);
      const std::string_view recortado = recortar(valido);
      if (recortado.empty()) {
        salida_.append("/>\n");
        return;
      }
      salida_.append(">");
      escribirEscapado<referenciaEnTexto>(salida_, recortado);
    }
    salida_.append("</").append(nombre).append(">\n");
  }

  void nodo(int nivel, const NodoXml& n) {
    const auto atributos = [&] {
      for (const auto& [nombre, valor] : n.atributos) atributo(nombre, textoXmlValido(valor));
    };
    elemento(nivel, n.nombre, atributos, n.texto, n.hijos);
  }

  void atributo(std::string_view nombre, std::string_view valor) {
    salida_.append(" ").append(nombre).append("=\"");
    escribirEscapado<referenciaEnAtributo>(salida_, valor);
    salida_.append("\"");
  }

 private:
  void sangrar(int nivel) { salida_.append(2 * static_cast<std::size_t>(nivel), ' '); }

  std::string& salida_;
};

}  // namespace

std::string textoXmlValido(std::string_view valor) {
  // Most values are plain printable ASCII and pass unchanged.
  if (std::all_of(valor.begin(), valor.end(), [](char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
      }))
    return std::string(valor);
  std::string salida;
  salida.reserve(valor.size());
  for (std::size_t i = 0; i < valor.size();) {
    char32_t c = 0;
    const std::size_t n = secuenciaUtf8(valor.substr(i), c);
    if (n == 0) {
      ++i;  // a stray byte
      continue;
    }
    if (permitidoEnXml(c)) salida.append(valor.substr(i, n));
    i += n;
  }
  return salida;
}

std::string construirSobre(const OperacionSoap& operacion) {
  std::string salida;
  // Room for the envelope and the common operations' values without growing.
  salida.reserve(1024);
  salida.append(kInicio).append(operacion.nombre).append(kEstiloDeCodificacion);
  if (operacion.parametros.empty()) {
    salida.append("/>\n");
  } else {
    salida.append(">\n");
    Escritor e(salida);
    for (const ParametroSoap& p : operacion.parametros)
      e.elemento(3, p.nombre, [&] { e.atributo("xsi:type", "xsd:string"); }, p.texto, p.contenido);
    salida.append("    </urn:").append(operacion.nombre).append(">\n");
  }
  salida.append(kFin);
  return salida;
}

}  // namespace curso
