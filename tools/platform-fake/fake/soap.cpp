/*
 * Reads SOAP calls and writes SOAP responses and faults on top of pugixml. SoapCall first runs
 * xmlProblem() over the raw bytes, then parses them and walks Envelope, Body and operation,
 * storing a fault at the first step that fails. Handlers fetch parameters with requiredChild() and
 * requiredText(), which throw SoapFault. Responses and faults both start from newEnvelope(), which
 * declares the prefixes used in element names and types, and end in serialise().
 */
#include "fake/soap.hpp"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <variant>

namespace fake {
namespace {

void declareNamespaces(pugi::xml_node envelope) {
  envelope.append_attribute("xmlns:SOAP-ENV") = kEnvelopeNs;
  envelope.append_attribute("xmlns:ns1") = kServiceNs;
  envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  envelope.append_attribute("xmlns:SOAP-ENC") = kEncodingNs;
}

std::string serialise(const pugi::xml_document& doc) {
  std::ostringstream out;
  // Raw format adds no indentation or line breaks between the elements.
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

pugi::xml_node newEnvelope(pugi::xml_document& doc) {
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto envelope = doc.append_child("SOAP-ENV:Envelope");
  declareNamespaces(envelope);
  return envelope;
}

// Skips white space and comments, which are nodes too; gives an empty node when there is no
// element.
pugi::xml_node firstElement(pugi::xml_node parent) {
  for (auto child : parent.children())
    if (child.type() == pugi::node_element) return child;
  return {};
}

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of the UTF-8 sequence at `at` and its length, or nothing when it is not
// UTF-8 (cut short, overlong, a surrogate or beyond U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return std::pair{char32_t(lead), std::size_t(1)};
  // The lead byte tells the length; 0x80 to 0xBF can only continue a sequence and so gives 0. `at`
  // must lie inside the text.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
  // The mask drops the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. 0xC3 0xB3
  // gives 3, then 3 << 6 | 0x33 = 0xF3.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length. 0xC0 0x80 decodes to 0,
  // below 0x80, and is refused as overlong.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return std::pair{c, length};
}

std::string where(std::size_t offset) { return " en el byte " + std::to_string(offset); }

// The reference that begins with the "&" at `at`: its problem, or its length.
std::variant<std::size_t, std::string> checkReference(std::string_view text, std::size_t at) {
  const std::size_t semicolon = text.find(';', at);
  // Names and numbers are short; a "&" with no ";" soon after begins no reference.
  if (semicolon == std::string_view::npos || semicolon - at > 32) return "'&' sin referencia" + where(at);
  const std::string_view inside = text.substr(at + 1, semicolon - at - 1);
  if (inside.starts_with('#')) {
    const bool hex = inside.starts_with("#x");
    // Only a small "x" marks hexadecimal, as XML requires; "&#X41;" is read as decimal and fails
    // on the "X".
    const std::string_view digits = inside.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Refuses "&#;", trailing characters and numbers beyond 32 bits; "&#xF3;" passes with code
    // 243.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
      return "referencia de carácter mal escrita" + where(at);
    if (!isXmlChar(code)) return "referencia a un carácter que XML no admite" + where(at);
  } else if (inside != "amp" && inside != "lt" && inside != "gt" && inside != "quot" && inside != "apos") {
    return "referencia a una entidad no declarada" + where(at);
  }
  // The length covers both "&" and ";", so "&lt;" gives 4 and the caller lands just behind it.
  return semicolon + 1 - at;
}

}  // namespace

std::optional<std::string> xmlProblem(std::string_view body) {
  // Where "&" is plain text, not a reference: in CDATA sections, comments and processing
  // instructions.
  static constexpr std::pair<std::string_view, std::string_view> kLiteral[] = {
      {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
  // The terminator being waited for; empty while in ordinary markup or text. UTF-8 and character
  // checks come first in the loop and so apply inside literal sections as well.
  std::string_view literalEnd;
  for (std::size_t i = 0; i < body.size();) {
    const auto decoded = decodeUtf8(body, i);
    if (!decoded) return "bytes que no son UTF-8" + where(i);
    if (!isXmlChar(decoded->first)) return "un carácter que XML no admite" + where(i);
    if (!literalEnd.empty()) {
      if (body.substr(i).starts_with(literalEnd)) {
        i += literalEnd.size();
        literalEnd = {};
        continue;
      }
    } else if (body[i] == '<') {
      for (const auto& [open, close] : kLiteral)
        if (body.substr(i).starts_with(open)) {
          literalEnd = close;
          i += open.size();
          break;
        }
      // The opener has already been stepped over; falling through would add the length of "<" a
      // second time and skip a character.
      if (!literalEnd.empty()) continue;
    } else if (body[i] == '&') {
      auto reference = checkReference(body, i);
      if (auto* problem = std::get_if<std::string>(&reference)) return *problem;
      i += std::get<std::size_t>(reference);
      continue;
    }
    i += decoded->second;
  }
  return std::nullopt;
}

// The view points into the name held by the document and must not outlive it.
std::string_view localName(pugi::xml_node element) {
  std::string_view name = element.name();
  auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string namespaceOf(pugi::xml_node element) {
  std::string_view name = element.name();
  auto colon = name.find(':');
  std::string attr = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  // Walks outwards, so the nearest declaration wins. For "ns1:login" it looks for "xmlns:ns1", for
  // an unprefixed name for "xmlns".
  for (auto node = element; node && node.type() == pugi::node_element; node = node.parent())
    if (auto a = node.attribute(attr.c_str())) return a.value();
  return {};
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
  for (auto child : parent.children())
    if (child.type() == pugi::node_element && localName(child) == name) return child;
  return {};
}

// Joins the pieces in order, so "a<![CDATA[b]]>" gives "ab"; text inside nested elements is left
// out.
std::string textOf(pugi::xml_node element) {
  std::string text;
  for (auto child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

pugi::xml_node requiredChild(pugi::xml_node parent, std::string_view name) {
  auto child = childNamed(parent, name);
  if (!child) throw SoapFault{"Client", "Falta el elemento '" + std::string(name) + "'"};
  return child;
}

// Only a missing element is a fault; one that is present but empty gives an empty string.
std::string requiredText(pugi::xml_node parent, std::string_view name) {
  return textOf(requiredChild(parent, name));
}

SoapCall::SoapCall(std::string_view body) {
  if (auto problem = xmlProblem(body)) {
    fault_ = SoapFault{"Client", "El cuerpo no es XML bien formado: " + *problem};
    return;
  }
  // Entity and character references are expanded; white space in values is kept as sent.
  auto parsed = doc_.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                 pugi::encoding_utf8);
  if (!parsed) {
    fault_ = SoapFault{"Client", std::string("El cuerpo no es XML bien formado: ") + parsed.description()};
    return;
  }
  auto envelope = doc_.document_element();
  if (localName(envelope) != "Envelope") {
    fault_ = SoapFault{"Client", "El documento no es un sobre SOAP"};
    return;
  }
  if (namespaceOf(envelope) != kEnvelopeNs) {
    fault_ = SoapFault{"VersionMismatch", "El sobre no es SOAP 1.1"};
    return;
  }
  pugi::xml_node bodyElement;
  for (auto child : envelope.children())
    if (child.type() == pugi::node_element && localName(child) == "Body" && namespaceOf(child) == kEnvelopeNs) {
      bodyElement = child;
      break;
    }
  if (!bodyElement) {
    fault_ = SoapFault{"Client", "El sobre no tiene Body"};
    return;
  }
  // The first element in the Body is the call; any that follow are ignored.
  element_ = firstElement(bodyElement);
  if (!element_) {
    fault_ = SoapFault{"Client", "El Body no contiene ninguna operación"};
    return;
  }
  // Set last, so that operation() stays empty on every failing path above.
  operation_ = std::string(localName(element_));
  operationNs_ = namespaceOf(element_);
}

// Builds the whole frame at once. return_ is a handle into doc_, so nodes obtained through ret()
// are valid only as long as this object.
SoapResponse::SoapResponse(std::string_view operation, std::string_view returnType) {
  auto body = newEnvelope(doc_).append_child("SOAP-ENV:Body");
  auto response = body.append_child(("ns1:" + std::string(operation) + "Response").c_str());
  return_ = response.append_child("return");
  return_.append_attribute("xsi:type") = std::string(returnType).c_str();
}

std::string SoapResponse::str() const { return serialise(doc_); }

pugi::xml_node addText(pugi::xml_node parent, const char* name, std::string_view value, const char* type) {
  auto child = parent.append_child(name);
  child.append_attribute("xsi:type") = type;
  // An empty value adds no text node, leaving an element with its type and no content. pugixml
  // escapes markup characters when saving, so values are passed in plain.
  if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
  return child;
}

pugi::xml_node addInt(pugi::xml_node parent, const char* name, long long value) {
  return addText(parent, name, std::to_string(value), "xsd:int");
}

// Gives a typed element without text, to be filled by adding children to the returned node.
pugi::xml_node addRecord(pugi::xml_node parent, const char* name, const char* type) {
  auto child = parent.append_child(name);
  child.append_attribute("xsi:type") = type;
  return child;
}

std::string faultBody(const SoapFault& fault) {
  pugi::xml_document doc;
  auto body = newEnvelope(doc).append_child("SOAP-ENV:Body");
  auto f = body.append_child("SOAP-ENV:Fault");
  // The code is qualified with the envelope prefix, so "Client" is sent as "SOAP-ENV:Client".
  f.append_child("faultcode").text() = ("SOAP-ENV:" + fault.code).c_str();
  f.append_child("faultstring").text() = fault.text.c_str();
  return serialise(doc);
}

}  // namespace fake
