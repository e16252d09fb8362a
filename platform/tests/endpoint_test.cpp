#include "platform/endpoint.hpp"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHttps = "https://plataforma.example.org/wss.php?wsdl";
constexpr const char* kHttp = "http://plataforma.example.org/wss.php?wsdl";

TEST(EndpointAceptable, AcceptsOnlyAbsoluteWebAddressesAndKeepsEncryption) {
  struct Caso {
    const char* url;
    const char* directorio;
    bool aceptado;
  };
  const Caso casos[] = {
      {"https://u.example.org/ws/soap.php", kHttps, true},
      {"HTTPS://U.example.org:8443/ws?x=1", kHttps, true},
      {"https://[2001:db8::1]/ws", kHttps, true},
      {"http://u.example.org/ws", kHttps, false},  // would leave the encrypted connection
      {"http://u.example.org/ws", kHttp, true},    // the directory is plain http itself
      // This machine is no exception: an https directory keeps every endpoint on https.
      {"http://127.0.0.1:8765/ws", kHttps, false},
      {"http://localhost/ws", kHttps, false},
      {"http://[::1]:99/ws", kHttps, false},
      {"http://127.0.0.1:8765/ws", kHttp, true},
      {"https://127.0.0.1:8765/ws", kHttp, true},
      {"http://u.example.org/ws", "not a directory", false},
      {"", kHttps, false},
      {"0", kHttps, false},
      {"u.example.org/ws", kHttps, false},
      {"/ws", kHttps, false},
      {"ftp://u.example.org/ws", kHttps, false},
      {"javascript:alert(1)", kHttps, false},
      {"file:///etc/passwd", kHttps, false},
      {"https://", kHttps, false},
      {"https:///ws", kHttps, false},
      {"https://u.example.org:/ws", kHttps, false},
      {"https://u.example.org:99999/ws", kHttps, false},
      {"https://user:clave@u.example.org/ws", kHttps, false},
      {"https://u.example.org/w s", kHttps, false},
      {"https://u.example.org/ws\n", kHttps, false},
      {"https://u.ex\xC3\xA1mple.org/ws", kHttps, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(curso::endpointAceptable(c.url, c.directorio), c.aceptado) << c.url;
}

}  // namespace
