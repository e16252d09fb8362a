#pragma once
// Reading SOAP 1.1 RPC calls the way a server does (by local names, resolving namespace
// prefixes) and writing RPC responses and faults.

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace fake {

inline constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kServiceNs = "urn:wssNubo";

// A SOAP fault; `code` is the local part of the faultcode ("Client", "Server", "VersionMismatch").
struct SoapFault {
  std::string code;
  std::string text;
};

// Why `body` is not well-formed XML where the XML reader lets it through, or nothing: bytes that
// are not UTF-8, characters that XML does not allow (raw or by character reference), a "&" that
// begins no reference, and references to entities other than the five predefined ones (SOAP
// messages carry no DTD that could declare more). The reason names a byte offset, never the
// offending text, so that a fault can carry it.
std::optional<std::string> xmlProblem(std::string_view body);

// An incoming call: the operation element found below Envelope/Body.
class SoapCall {
 public:
  // Parses `body`. On failure fault() tells why; operation() is then empty. A body that is not
  // well-formed is refused (SOAP-ENV:Client).
  explicit SoapCall(std::string_view body);
  SoapCall(const SoapCall&) = delete;
  SoapCall& operator=(const SoapCall&) = delete;

  const std::optional<SoapFault>& fault() const { return fault_; }
  const std::string& operation() const { return operation_; }  // local name
  const std::string& operationNamespace() const { return operationNs_; }
  pugi::xml_node element() const { return element_; }

 private:
  pugi::xml_document doc_;
  std::optional<SoapFault> fault_;
  std::string operation_;
  std::string operationNs_;
  pugi::xml_node element_;
};

std::string_view localName(pugi::xml_node element);
// The namespace URI of an element, from the xmlns declarations in scope; empty when none.
std::string namespaceOf(pugi::xml_node element);
// The first child element with this local name, or an empty node.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name);
// All character data directly inside the element (text and CDATA sections), untrimmed.
std::string textOf(pugi::xml_node element);
// The text of a parameter element; throws SoapFault (Client) when it is missing.
std::string requiredText(pugi::xml_node parent, std::string_view name);
pugi::xml_node requiredChild(pugi::xml_node parent, std::string_view name);

// An RPC response under construction: Envelope / Body / ns1:<op>Response / return.
class SoapResponse {
 public:
  SoapResponse(std::string_view operation, std::string_view returnType);
  pugi::xml_node ret() { return return_; }
  std::string str() const;

 private:
  pugi::xml_document doc_;
  pugi::xml_node return_;
};

// Adds a typed child element holding text; "xsd:string" unless told.
pugi::xml_node addText(pugi::xml_node parent, const char* name, std::string_view value,
                       const char* type = "xsd:string");
pugi::xml_node addInt(pugi::xml_node parent, const char* name, long long value);
pugi::xml_node addRecord(pugi::xml_node parent, const char* name, const char* type);

std::string faultBody(const SoapFault& fault);

}  // namespace fake
