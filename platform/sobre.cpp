#include "platform/sobre.hpp"

#include <algorithm>
#include <cstring>

#include <pugixml.hpp>

#include "platform/texto.hpp"

namespace curso {

namespace {

constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNs = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kServicioNs = "urn:wssNubo";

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

void ponerTexto(pugi::xml_node elemento, std::string_view valor) {
  const std::string valido = textoXmlValido(valor);
  const std::string_view texto = recortar(valido);
  if (!texto.empty())
    elemento.append_child(pugi::node_pcdata).set_value(texto.data(), texto.size());
}

void anadirNodo(pugi::xml_node padre, const NodoXml& nodo) {
  pugi::xml_node e = padre.append_child(nodo.nombre.c_str());
  for (const auto& [nombre, valor] : nodo.atributos)
    e.append_attribute(nombre.c_str()).set_value(textoXmlValido(valor).c_str());
  if (nodo.hijos.empty()) {
    ponerTexto(e, nodo.texto);
  } else {
    for (const NodoXml& hijo : nodo.hijos) anadirNodo(e, hijo);
  }
}

// The writer ends an empty element with " />"; the platform's messages use "/>". The same
// sequence may stand inside an attribute value, where the writer leaves '>' as it is. Neither
// text nor values hold a bare '<', nor values a bare '"', and text no bare '>': so the last '<'
// before a " />" opens the tag it stands in, and the sequence closes that tag when the
// quotation marks between them pair up. Only the few "/>" are looked at.
void sinEspacioEnVacios(std::string& xml) {
  char* const datos = xml.data();
  // Each dropped space closes up the text after it; what lies from `leido` on, where every
  // tag still to be looked at starts, is not moved until it has been looked at.
  std::size_t escrito = 0, leido = 0;
  const auto conservarHasta = [&](std::size_t fin) {
    if (escrito != leido) std::memmove(datos + escrito, datos + leido, fin - leido);
    escrito += fin - leido;
  };
  for (std::size_t p = xml.find("/>"); p != std::string::npos; p = xml.find("/>", p + 2)) {
    if (p == 0 || xml[p - 1] != ' ') continue;
    const std::size_t etiqueta = xml.rfind('<', p);
    if (etiqueta == std::string::npos ||
        std::count(datos + etiqueta, datos + p, '"') % 2 != 0)
      continue;
    conservarHasta(p - 1);
    leido = p;
  }
  conservarHasta(xml.size());
  xml.resize(escrito);
}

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
  pugi::xml_document doc;
  pugi::xml_node sobre = doc.append_child("soapenv:Envelope");
  sobre.append_attribute("xmlns:xsi") = kXsiNs;
  sobre.append_attribute("xmlns:xsd") = kXsdNs;
  sobre.append_attribute("xmlns:soapenv") = kEnvelopeNs;
  sobre.append_attribute("xmlns:urn") = kServicioNs;
  sobre.append_child("soapenv:Header");
  pugi::xml_node cuerpo = sobre.append_child("soapenv:Body");
  pugi::xml_node op = cuerpo.append_child(("urn:" + operacion.nombre).c_str());
  op.append_attribute("soapenv:encodingStyle") = kEncodingNs;
  for (const ParametroSoap& p : operacion.parametros) {
    pugi::xml_node e = op.append_child(p.nombre.c_str());
    e.append_attribute("xsi:type") = "xsd:string";
    if (p.contenido.empty()) {
      ponerTexto(e, p.texto);
    } else {
      for (const NodoXml& hijo : p.contenido) anadirNodo(e, hijo);
    }
  }
  // The writer leaves a carriage return in text as it is, and a reader turns it into a line
  // feed: it goes out as a character reference. The document's own line breaks are line feeds,
  // and the writer already writes one in an attribute value as a reference.
  struct AlTexto : pugi::xml_writer {
    std::string texto;
    void write(const void* datos, size_t largo) override {
      const std::string_view trozo(static_cast<const char*>(datos), largo);
      for (std::size_t desde = 0;;) {
        const std::size_t cr = trozo.find('\r', desde);
        texto.append(trozo.substr(desde, cr - desde));
        if (cr == std::string_view::npos) break;
        texto.append("&#13;");
        desde = cr + 1;
      }
    }
  } salida;
  // Room for the envelope and the common operations' values without growing.
  salida.texto.reserve(1024);
  doc.save(salida, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  sinEspacioEnVacios(salida.texto);
  return std::move(salida.texto);
}

}  // namespace curso
