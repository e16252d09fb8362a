#include "fake/soap.hpp"

#include <sstream>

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

pugi::xml_node firstElement(pugi::xml_node parent) {
  for (auto child : parent.children())
    if (child.type() == pugi::node_element) return child;
  return {};
}

}  // namespace

std::string_view localName(pugi::xml_node element) {
  std::string_view name = element.name();
  auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string namespaceOf(pugi::xml_node element) {
  std::string_view name = element.name();
  auto colon = name.find(':');
  std::string attr = colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  for (auto node = element; node && node.type() == pugi::node_element; node = node.parent())
    if (auto a = node.attribute(attr.c_str())) return a.value();
  return {};
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
  for (auto child : parent.children())
    if (child.type() == pugi::node_element && localName(child) == name) return child;
  return {};
}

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

std::string requiredText(pugi::xml_node parent, std::string_view name) {
  return textOf(requiredChild(parent, name));
}

SoapCall::SoapCall(std::string_view body) {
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
  element_ = firstElement(bodyElement);
  if (!element_) {
    fault_ = SoapFault{"Client", "El Body no contiene ninguna operación"};
    return;
  }
  operation_ = std::string(localName(element_));
  operationNs_ = namespaceOf(element_);
}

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
  if (!value.empty()) child.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
  return child;
}

pugi::xml_node addInt(pugi::xml_node parent, const char* name, long long value) {
  return addText(parent, name, std::to_string(value), "xsd:int");
}

pugi::xml_node addRecord(pugi::xml_node parent, const char* name, const char* type) {
  auto child = parent.append_child(name);
  child.append_attribute("xsi:type") = type;
  return child;
}

std::string faultBody(const SoapFault& fault) {
  pugi::xml_document doc;
  auto body = newEnvelope(doc).append_child("SOAP-ENV:Body");
  auto f = body.append_child("SOAP-ENV:Fault");
  f.append_child("faultcode").text() = ("SOAP-ENV:" + fault.code).c_str();
  f.append_child("faultstring").text() = fault.text.c_str();
  return serialise(doc);
}

}  // namespace fake
