// The request envelope: for any values, what it writes is well-formed XML that pugixml reads
// back as the values, less what XML 1.0 forbids (text values also without their blank ends).
// The input is the values one after the other, each ended by a byte 0xFE.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/check.hpp"
#include "platform/sobre.hpp"
#include "platform/texto.hpp"

namespace {

std::vector<std::string> values(std::string_view input, std::size_t count) {
  std::vector<std::string> out;
  while (out.size() < count) {
    const std::size_t end = input.find('\xFE');
    out.emplace_back(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return out;
}

std::string asText(std::string_view v) { return std::string(curso::recortar(curso::textoXmlValido(v))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto v = values(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  using curso::NodoXml;
  const curso::OperacionSoap op{
      "op",
      {{"texto", v[0], {}},
       {"datos", "", {NodoXml{"n", v[1], {{"a", v[2]}, {"b", v[3]}}, {}}, NodoXml{"m", "", {}, {}}}}}};
  const std::string sobre = curso::construirSobre(op);

  pugi::xml_document doc;
  const auto parsed = doc.load_buffer(sobre.data(), sobre.size(), pugi::parse_default,
                                      pugi::encoding_utf8);
  FUZZ_CHECK(parsed);
  const pugi::xml_node operacion = doc.first_child().child("soapenv:Body").child("urn:op");
  FUZZ_CHECK(asText(v[0]) == operacion.child("texto").text().get());
  const pugi::xml_node n = operacion.child("datos").child("n");
  FUZZ_CHECK(asText(v[1]) == n.text().get());
  FUZZ_CHECK(curso::textoXmlValido(v[2]) == n.attribute("a").value());
  FUZZ_CHECK(curso::textoXmlValido(v[3]) == n.attribute("b").value());
  FUZZ_CHECK(operacion.child("datos").child("m").first_child().empty());
  return 0;
}
