#include "platform/cliente_soap.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/configuracion.hpp"
#include "platform/operaciones.hpp"
#include "runtime/tests/loopback_server.hpp"

namespace {

using namespace curso;
using rt::test::headerLines;
using rt::test::LoopbackServer;
using rt::test::pump;
using rt::test::requestBody;
using rt::test::ServerAction;

// The platform answers in XML.
std::string respuestaHttp(int estado, const std::string& cuerpo) {
  return rt::test::httpReply(estado, cuerpo, "text/xml");
}

std::string sobreRespuesta(const std::string& retorno) {
  return "<Envelope><Body><opResponse>" + retorno + "</opResponse></Body></Envelope>";
}

// What a handler saw: the outcome's kind and, for a reply, the text of retorno's item 0.
struct Visto {
  TipoResultado tipo;
  std::string item0;
};

ManejadorSoap anotarEn(std::vector<Visto>& vistos) {
  return [&vistos](const ResultadoSoap& r) {
    vistos.push_back({r.tipo, r.retorno.item(0).texto()});
  };
}

class ClienteSoapTest : public ::testing::Test {
 protected:
  // The test servers speak plain http on this machine, as a plain http directory allows.
  void SetUp() override { sustituirUrlSoapServerNubo("http://127.0.0.1/wss.php?wsdl"); }
  rt::HttpService http;
  ClienteSoap cliente{http, 42};
};

TEST_F(ClienteSoapTest, PostsTheEnvelopeAndHandsOutRetorno) {
  LoopbackServer servidor([](const std::string&) {
    return ServerAction{respuestaHttp(200, sobreRespuesta("<return>http://h/ws</return>"))};
  });
  const OperacionSoap op = operacion::obtieneWSUsuario("ana");
  PeticionSoap p = cliente.preparar(servidor.url("/wss.php?wsdl"), op);
  std::vector<Visto> vistos;
  ASSERT_TRUE(p.enviar(anotarEn(vistos)));
  EXPECT_TRUE(vistos.empty()) << "never inside the send";
  ASSERT_TRUE(pump(http, [&] { return !vistos.empty(); }));
  EXPECT_EQ(vistos[0].tipo, TipoResultado::Respuesta);
  EXPECT_EQ(vistos[0].item0, "http://h/ws");
  const auto peticiones = servidor.requests();
  ASSERT_EQ(peticiones.size(), 1u);
  EXPECT_EQ(headerLines(peticiones[0]).front(), "POST /wss.php?wsdl HTTP/1.1");
  EXPECT_EQ(requestBody(peticiones[0]), construirSobre(op));
}

TEST_F(ClienteSoapTest, EachSendHasOneOutcomeOfTheRightKind) {
  struct Caso {
    const char* nombre;
    ServerAction accion;
    TipoResultado tipo;
  };
  const std::vector<Caso> casos = {
      {"a reply", {respuestaHttp(200, sobreRespuesta("<r>1</r>"))}, TipoResultado::Respuesta},
      {"a body that is not XML", {respuestaHttp(200, "Fatal error")},
       TipoResultado::RespuestaIlegible},
      {"an envelope without children", {respuestaHttp(200, "<Envelope/>")},
       TipoResultado::RespuestaIlegible},
      {"a SOAP fault", {respuestaHttp(200, "<Envelope><Body><Fault><faultcode>Server</faultcode></Fault></Body></Envelope>")},
       TipoResultado::FalloEntradaSalida},
      {"an error page", {respuestaHttp(200, "<html><body><p>Error 503</p></body></html>")},
       TipoResultado::FalloEntradaSalida},
      {"an error status", {respuestaHttp(500, sobreRespuesta("<r>1</r>"))},
       TipoResultado::FalloEntradaSalida},
      {"a dropped connection", {""}, TipoResultado::FalloEntradaSalida},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    LoopbackServer servidor([&](const std::string&) { return c.accion; });
    PeticionSoap p = cliente.preparar(servidor.url(), operacion::verificaConexion("1"));
    std::vector<Visto> vistos;
    ASSERT_TRUE(p.enviar(anotarEn(vistos)));
    ASSERT_TRUE(pump(http, [&] { return http.inFlight() == 0; }));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].tipo, c.tipo);
  }
}

TEST_F(ClienteSoapTest, APreparedRequestSentFourTimesCarriesExactlyTwoHeadersEachTime) {
  LoopbackServer servidor([](const std::string&) {
    return ServerAction{respuestaHttp(200, sobreRespuesta("<r>1</r>"))};
  });
  PeticionSoap p = cliente.preparar(servidor.url(), operacion::cerrarSesion("1234"));
  std::vector<Visto> vistos;
  for (std::size_t i = 1; i <= 4; ++i) {
    ASSERT_TRUE(p.enviar(anotarEn(vistos)));
    ASSERT_TRUE(pump(http, [&] { return vistos.size() == i; }));
  }
  const auto peticiones = servidor.requests();
  ASSERT_EQ(peticiones.size(), 4u);
  const std::string host = "Host: " + servidor.url("").substr(7);
  for (const std::string& peticion : peticiones) {
    const std::string largo = "Content-Length: " + std::to_string(requestBody(peticion).size());
    EXPECT_THAT(headerLines(peticion),
                ::testing::ElementsAre("POST /ws HTTP/1.1", host, "content-type: text/xml",
                                       "SOAPAction: /soap/action/query", largo));
    EXPECT_EQ(requestBody(peticion), requestBody(peticiones[0]));
  }
}

TEST_F(ClienteSoapTest, SendingAgainSupersedesTheSendStillInFlight) {
  // The first send is answered only once the second has arrived, so both would have an
  // outcome if the second did not supersede the first.
  std::atomic<int> llegadas{0};
  LoopbackServer servidor([&llegadas](const std::string&) {
    const int esta = ++llegadas;
    for (int i = 0; i < 2000 && esta == 1 && llegadas < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ServerAction{respuestaHttp(200, sobreRespuesta(esta == 1 ? "<r><i>primera</i></r>"
                                                                    : "<r><i>segunda</i></r>"))};
  });
  PeticionSoap p = cliente.preparar(servidor.url(), operacion::verificaConexion("1"));
  std::vector<Visto> primera, segunda;
  ASSERT_TRUE(p.enviar(anotarEn(primera)));
  ASSERT_TRUE(pump(http, [&] { return llegadas == 1; }));
  ASSERT_TRUE(p.enviar(anotarEn(segunda)));
  ASSERT_TRUE(pump(http, [&] { return http.inFlight() == 0 && llegadas == 2; }));
  EXPECT_TRUE(primera.empty());
  ASSERT_EQ(segunda.size(), 1u);
  EXPECT_EQ(segunda[0].item0, "segunda");
}

TEST_F(ClienteSoapTest, ASendThatCannotStartSaysSoAndHasNoOutcome) {
  LoopbackServer servidor([](const std::string&) {
    return ServerAction{respuestaHttp(200, sobreRespuesta("<r>1</r>"))};
  });
  sustituirUrlSoapServerNubo("https://plataforma.example.org/wss.php?wsdl");
  std::vector<Visto> vistos;
  const std::vector<std::string> noAceptados = {"ftp://127.0.0.1/ws",
                                                "http://plataforma.example.org/ws", "/ws", "",
                                                "https://127.0.0.1:0/ws", servidor.url()};
  for (const std::string& endpoint : noAceptados) {
    SCOPED_TRACE(endpoint);
    PeticionSoap p = cliente.preparar(endpoint, operacion::verificaConexion("1"));
    std::string porQue;
    EXPECT_FALSE(p.enviar(anotarEn(vistos), &porQue));
    EXPECT_FALSE(porQue.empty());
  }
  std::string porQue;
  EXPECT_FALSE(PeticionSoap().enviar(anotarEn(vistos), &porQue));
  EXPECT_EQ(http.inFlight(), 0u);
  http.poll();
  EXPECT_TRUE(vistos.empty());
  EXPECT_TRUE(servidor.requests().empty());
}

TEST_F(ClienteSoapTest, ARequestThatIsGoneHasNoOutcome) {
  LoopbackServer servidor([](const std::string&) { return ServerAction{"", true}; });
  std::vector<Visto> vistos;
  {
    PeticionSoap p = cliente.preparar(servidor.url(), operacion::verificaConexion("1"));
    ASSERT_TRUE(p.enviar(anotarEn(vistos)));
    ASSERT_TRUE(pump(http, [&] { return servidor.requests().size() == 1; }));
  }
  EXPECT_EQ(http.inFlight(), 0u);
  http.poll();
  EXPECT_TRUE(vistos.empty());
}

TEST_F(ClienteSoapTest, AHandlerMaySendItsRequestAgainOrDestroyIt) {
  LoopbackServer servidor([](const std::string&) {
    return ServerAction{respuestaHttp(200, sobreRespuesta("<r><i>ok</i></r>"))};
  });
  auto p = std::make_unique<PeticionSoap>(
      cliente.preparar(servidor.url(), operacion::verificaConexion("1")));
  int respuestas = 0;
  std::function<void(const ResultadoSoap&)> manejador = [&](const ResultadoSoap&) {
    if (++respuestas == 1) {
      EXPECT_TRUE(p->enviar(manejador));  // a retry from inside the handler
    } else {
      p.reset();  // the screen lets go of its request while handling it
    }
  };
  ASSERT_TRUE(p->enviar(manejador));
  ASSERT_TRUE(pump(http, [&] { return respuestas == 2; }));
  EXPECT_FALSE(p);
  EXPECT_EQ(servidor.requests().size(), 2u);
}

}  // namespace
