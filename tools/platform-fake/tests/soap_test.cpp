/*
 * Checks the SOAP layer on its own, without a Platform: replies and faults are built as text and
 * parsed again with pugixml, and hand-written XML goes through the namespace helpers, SoapCall and
 * requiredText.
 */
#include "fake/soap.hpp"

#include <gtest/gtest.h>

#include "support.hpp"

namespace fake {
namespace {

// The path is Envelope, Body, operation, return. Names are compared with their prefixes and the
// namespaces are resolved separately, since a right prefix bound to a wrong URI would look the
// same.
TEST(SoapResponse, IsAnRpcResponseWhoseReturnIsTheThirdElementDown) {
  SoapResponse response("login", "ns1:RespuestaLogin");
  addInt(response.ret(), "valida", 1);
  addText(response.ret(), "mensaje", "Peña & <Cía> \"ok\" ¡sí!");
  std::string text = response.str();

  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_NE(text.find("¡sí!"), std::string::npos);  // UTF-8 as it stands
  EXPECT_NE(text.find("Peña &amp; &lt;Cía&gt;"), std::string::npos);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  auto envelope = doc.document_element();
  EXPECT_STREQ(envelope.name(), "SOAP-ENV:Envelope");
  EXPECT_EQ(namespaceOf(envelope), kEnvelopeNs);
  auto body = test::nthElement(envelope, 0);
  EXPECT_STREQ(body.name(), "SOAP-ENV:Body");
  auto operation = test::nthElement(body, 0);
  EXPECT_STREQ(operation.name(), "ns1:loginResponse");
  EXPECT_EQ(namespaceOf(operation), kServiceNs);
  auto ret = test::nthElement(operation, 0);
  EXPECT_STREQ(ret.name(), "return");
  EXPECT_STREQ(test::nthElement(ret, 1).child_value(), "Peña & <Cía> \"ok\" ¡sí!");
}

// The element must be written even without text, because readers go by position and leaving it out
// would shift the items after it.
TEST(SoapResponse, EmptyTextGivesAnEmptyElement) {
  SoapResponse response("registraTiempo", "ns1:RespuestaTiempo");
  addText(response.ret(), "modulo_pasos", "");
  test::ReadReply reply(response.str());
  EXPECT_EQ(reply.count(), 1u);
  EXPECT_EQ(reply.text({0}), "");
}

// The caller gives the bare code "Client"; the envelope prefix is added when the body is written.
TEST(SoapFaultBody, CarriesCodeAndEscapedText) {
  test::ReadReply reply(faultBody({"Client", "Operación desconocida: <x&y>"}));
  EXPECT_EQ(reply.faultCode(), "SOAP-ENV:Client");
  pugi::xml_document doc;
  doc.load_string(faultBody({"Server", "a<b"}).c_str());
  EXPECT_STREQ(doc.document_element().first_child().first_child().child_value("faultstring"), "a<b");
}

// Here x rebinds prefix a, y inherits the default namespace from the root, and z cancels it with
// an empty declaration.
TEST(SoapNamespaces, PrefixesResolveThroughTheNearestDeclaration) {
  pugi::xml_document doc;
  doc.load_string(R"(<a:r xmlns:a="urn:one" xmlns="urn:dflt"><a:x xmlns:a="urn:two"><y/><z xmlns=""/><q:w/></a:x></a:r>)");
  auto root = doc.document_element();
  auto x = root.first_child();
  EXPECT_EQ(namespaceOf(root), "urn:one");
  EXPECT_EQ(namespaceOf(x), "urn:two");
  EXPECT_EQ(namespaceOf(x.child("y")), "urn:dflt");
  EXPECT_EQ(namespaceOf(x.child("z")), "");
  EXPECT_EQ(namespaceOf(x.child("q:w")), "");  // undeclared prefix: no namespace
  EXPECT_EQ(localName(x.child("q:w")), "w");
}

TEST(SoapText, JoinsTextAndCdataAndKeepsWhiteSpace) {
  SoapCall call(R"(<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>)"
                R"(<u:op xmlns:u="urn:wssNubo"><v> a&amp;<![CDATA[<b>]]>c </v><s> </s></u:op></e:Body></e:Envelope>)");
  ASSERT_FALSE(call.fault());
  EXPECT_EQ(call.operation(), "op");
  EXPECT_EQ(requiredText(call.element(), "v"), " a&<b>c ");
  // pugixml drops text made of white space alone by default, so this holds only while parsing is
  // told to keep it.
  EXPECT_EQ(requiredText(call.element(), "s"), " ");
  // An absent element throws, unlike one that is present but blank.
  EXPECT_THROW(requiredText(call.element(), "w"), SoapFault);
}

}  // namespace
}  // namespace fake
