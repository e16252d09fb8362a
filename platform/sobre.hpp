#pragma once
// The SOAP 1.1 envelope of every request to the platform, written byte for byte the same way
// for every operation.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curso {

// An element of nested content (the `datos` of `registraEvaluacion`): unprefixed name,
// attributes in order, and either text or child elements (the text is ignored when there are
// children).
struct NodoXml {
  std::string nombre;
  std::string texto;
  std::vector<std::pair<std::string, std::string>> atributos;
  std::vector<NodoXml> hijos;
};

// One parameter of an operation: an unprefixed element typed "xsd:string" that holds either a
// text value or, when `contenido` is not empty, nested elements.
struct ParametroSoap {
  std::string nombre;
  std::string texto;
  std::vector<NodoXml> contenido;
};

// An operation of the platform with its parameters in the operation's order.
struct OperacionSoap {
  std::string nombre;
  std::vector<ParametroSoap> parametros;
};

// The request body: the envelope serialised as UTF-8 without an XML declaration, one element to
// a line, two spaces a level, text-only elements on one line, empty ones in the short form.
// Text values are trimmed; characters that XML 1.0 forbids (and broken UTF-8) are dropped;
// '&', '<' and '>' in text, and '&', '<', '"', tabs and line breaks in attribute values, are
// written as references, and so is a carriage return anywhere ("&#13;"), so that each arrives as
// itself rather than as a line feed or a space.
std::string construirSobre(const OperacionSoap& operacion);

// A value as it may stand in an XML document: valid UTF-8, only characters XML 1.0 allows.
std::string textoXmlValido(std::string_view valor);

}  // namespace curso
