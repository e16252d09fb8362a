// The real client against the platform stand-in (tools/platform-fake) running as a child
// process on loopback with its demo records: every operation of the shell, the reports of pages
// and assessments, and the faults the stand-in can inject.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include "testsupport/temp_dir.hpp"
#include <nlohmann/json.hpp>

#include "platform/cliente_soap.hpp"
#include "platform/configuracion.hpp"
#include "platform/operaciones.hpp"
#include "platform/registros.hpp"
#include "runtime/tests/loopback_server.hpp"
#include "testsupport/plataforma_falsa.hpp"

namespace {

using namespace curso;
using rt::test::pump;
using testsupport::PlataformaFalsa;
namespace fs = std::filesystem;

constexpr const char* kUsuario = "mateo.gonzalez";
constexpr const char* kClave = "guitarra-3";
constexpr const char* kIdUsuario = "30412";

class Integracion : public ::testing::Test {
 protected:
  // Sends once and drives the loop until the outcome; `leer` runs inside the handler, where
  // retorno is valid.
  TipoResultado enviar(PeticionSoap& p, const std::function<void(const ItemSoap&)>& leer = {}) {
    std::optional<TipoResultado> tipo;
    EXPECT_TRUE(p.enviar([&](const ResultadoSoap& r) {
      tipo = r.tipo;
      if (r.tipo == TipoResultado::Respuesta && leer) leer(r.retorno);
    }));
    EXPECT_TRUE(pump(http, [&] { return tipo.has_value(); }));
    return tipo.value_or(TipoResultado::FalloEntradaSalida);
  }

  TipoResultado enviar(const std::string& endpoint, OperacionSoap op,
                       const std::function<void(const ItemSoap&)>& leer = {}) {
    PeticionSoap p = cliente.preparar(endpoint, std::move(op));
    return enviar(p, leer);
  }

  std::optional<DatosUnidad> datosModulo(const std::string& endpoint, const std::string& modulo) {
    std::optional<DatosUnidad> u;
    enviar(endpoint, operacion::obtieneDatosModulo(kIdUsuario, modulo),
           [&](const ItemSoap& r) { u = DatosUnidad::leer(r); });
    return u;
  }

  static const DatosModulo* modulo(const DatosUnidad& u, const std::string& codigo) {
    for (const DatosModulo& m : u.listado_modulos)
      if (m.cod_modulo.textoEs(codigo)) return &m;
    return nullptr;
  }

  rt::HttpService http;
  ClienteSoap cliente{http, 7};
};

TEST_F(Integracion, AWholeSessionThroughTheRealClient) {
  PlataformaFalsa plataforma;

  // Directory lookup: an unknown name is "0", a known one names the user's endpoint.
  Dato desconocido = Dato::faltante(), endpoint = Dato::faltante();
  ASSERT_EQ(enviar(urlSoapServerNubo(), operacion::obtieneWSUsuario("nadie"),
                   [&](const ItemSoap& r) { desconocido = r.item(0).dato(); }),
            TipoResultado::Respuesta);
  EXPECT_TRUE(desconocido.textoEs("0"));
  ASSERT_EQ(enviar(urlSoapServerNubo(), operacion::obtieneWSUsuario(kUsuario),
                   [&](const ItemSoap& r) { endpoint = r.item(0).dato(); }),
            TipoResultado::Respuesta);
  ASSERT_EQ(endpoint.texto(), plataforma.base() + "/nubo/wss.php");
  const std::string urlNuboSoap = endpoint.texto();

  // Login: refused with a wrong password, accepted with the user record.
  std::optional<RespuestaLogin> rechazo, login;
  enviar(urlNuboSoap, operacion::login(kUsuario, "otra"),
         [&](const ItemSoap& r) { rechazo = RespuestaLogin::leer(r); });
  ASSERT_TRUE(rechazo);
  EXPECT_TRUE(rechazo->valida.esCero());
  EXPECT_FALSE(rechazo->mensaje.texto().empty());
  enviar(urlNuboSoap, operacion::login(kUsuario, kClave),
         [&](const ItemSoap& r) { login = RespuestaLogin::leer(r); });
  ASSERT_TRUE(login);
  ASSERT_TRUE(login->valida.esUno());
  EXPECT_EQ(login->mensaje.texto(), kIdUsuario);
  ASSERT_TRUE(login->perfil);
  EXPECT_EQ(login->perfil->nombreApellido.texto(), "Mateo Gonz\u00e1lez P\u00e9rez");
  EXPECT_EQ(login->perfil->colegio.texto(), "Colegio Santa Teresa de \u00c1vila");
  EXPECT_TRUE(login->perfil->con_mensaje.esUno());
  EXPECT_FALSE(login->perfil->contenido_mensaje.texto().empty());
  EXPECT_TRUE(login->perfil->con_voz.esUno());
  EXPECT_EQ(login->perfil->voz_url.texto(), plataforma.base() + "/voz");

  Dato sesion = Dato::faltante();
  enviar(urlNuboSoap, operacion::verificaConexion(kIdUsuario),
         [&](const ItemSoap& r) { sesion = r.dato(); });
  EXPECT_TRUE(sesion.esUno());

  // Module data of the lessons and quizzes, and of the final test alone.
  const auto unidad = datosModulo(urlNuboSoap, "Level 8_u2_l1");
  ASSERT_TRUE(unidad);
  EXPECT_EQ(unidad->curso.texto(), "2087");
  EXPECT_EQ(unidad->id_unidad.texto(), "316");
  EXPECT_TRUE(unidad->cursar_unidad.esUno());
  EXPECT_EQ(unidad->listado_modulos.size(), 17u);
  const DatosModulo* leccion3 = modulo(*unidad, "Level 8_u2_l3");
  ASSERT_TRUE(leccion3);
  EXPECT_EQ(leccion3->pasos.texto(), "1,2,5");
  EXPECT_TRUE(leccion3->aprobado.esCero());
  const auto postTest = datosModulo(urlNuboSoap, "Level 8_u2_pretest2");
  ASSERT_TRUE(postTest);
  ASSERT_EQ(postTest->listado_modulos.size(), 1u);
  EXPECT_EQ(postTest->listado_modulos[0].cod_modulo.texto(), "Level 8_u2_pretest2");

  // A page's time report returns the lesson's new step list.
  RespuestaTiempo tiempo;
  ASSERT_EQ(enviar(urlNuboSoap,
                   operacion::registraTiempo({kIdUsuario, "2087",
                                              leccion3->id_modulo.texto(), "316", "1", "3", 42}),
                   [&](const ItemSoap& r) { tiempo = RespuestaTiempo::leer(r); }),
            TipoResultado::Respuesta);
  EXPECT_EQ(tiempo.modulo_pasos.texto(), "1,2,3,5");

  // An assessment report of quiz 3 with 12 of 14 right is recorded as taken and approved.
  const DatosModulo* quiz3 = modulo(*unidad, "Level 8_u2_test3");
  ASSERT_TRUE(quiz3);
  DatosEvaluacion eval{kIdUsuario, "2087", "316", quiz3->id_modulo.texto(),
                       quiz3->id_unidad_modulo.texto(), "07-03-2024", "09:05:00", 12, 2,
                       "00:04:10", {}};
  for (unsigned n = 1; n <= 14; ++n) {
    const bool bien = n <= 12;
    eval.preguntas.push_back({n, "Question " + std::to_string(n) + " <&>", "He\u2019s from Chile",
                              bien ? "He\u2019s from Chile" : "no", bien ? "Correcta" : "Incorrecta"});
  }
  EXPECT_EQ(enviar(urlNuboSoap, operacion::registraEvaluacion(eval)), TipoResultado::Respuesta);
  const auto despues = datosModulo(urlNuboSoap, "Level 8_u2_l1");
  ASSERT_TRUE(despues);
  const DatosModulo* quiz3Despues = modulo(*despues, "Level 8_u2_test3");
  ASSERT_TRUE(quiz3Despues);
  EXPECT_TRUE(quiz3Despues->modulo_cursado.esUno());
  EXPECT_TRUE(quiz3Despues->aprobado.esUno());
  EXPECT_EQ(quiz3Despues->puntaje_usuario.texto(), "12");

  // Logout closes the session.
  Dato cierre = Dato::faltante(), sinSesion = Dato::faltante();
  enviar(urlNuboSoap, operacion::cerrarSesion(kIdUsuario),
         [&](const ItemSoap& r) { cierre = r.dato(); });
  EXPECT_TRUE(cierre.esUno());
  enviar(urlNuboSoap, operacion::verificaConexion(kIdUsuario),
         [&](const ItemSoap& r) { sinSesion = r.dato(); });
  EXPECT_TRUE(sinSesion.esCero());

  // Every request arrived with exactly the two headers besides what HTTP itself needs.
  std::istringstream log(plataforma.registro());
  int peticiones = 0;
  for (std::string linea; std::getline(log, linea); ++peticiones) {
    const auto cabeceras = nlohmann::json::parse(linea).at("headers");
    SCOPED_TRACE(cabeceras.dump());
    ASSERT_EQ(cabeceras.size(), 4u);
    EXPECT_EQ(cabeceras[0], "Host: 127.0.0.1:" + plataforma.base().substr(17));
    EXPECT_EQ(cabeceras[1], "content-type: text/xml");
    EXPECT_EQ(cabeceras[2], "SOAPAction: /soap/action/query");
    EXPECT_TRUE(cabeceras[3].get<std::string>().starts_with("Content-Length: "));
  }
  EXPECT_EQ(peticiones, 12) << "one log line per request sent above";
}

TEST_F(Integracion, InjectedFaultsGiveTheirOutcomes) {
  struct Caso {
    const char* fallo;
    TipoResultado tipo;
  };
  const Caso casos[] = {
      {"verificaConexion:1=drop", TipoResultado::FalloEntradaSalida},
      {"verificaConexion:1=500", TipoResultado::FalloEntradaSalida},
      {"verificaConexion:1=body:<html>Mantenimiento", TipoResultado::RespuestaIlegible},
      {"verificaConexion:1=body:", TipoResultado::RespuestaIlegible},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fallo);
    PlataformaFalsa plataforma({c.fallo});
    const std::string endpoint = plataforma.base() + "/nubo/wss.php";
    EXPECT_EQ(enviar(endpoint, operacion::verificaConexion(kIdUsuario)), c.tipo);
    // The next call is not faulted.
    EXPECT_EQ(enviar(endpoint, operacion::verificaConexion(kIdUsuario)), TipoResultado::Respuesta);
  }
}

TEST_F(Integracion, AStalledRequestWaitsWithoutEndUntilCancelled) {
  PlataformaFalsa plataforma({"obtieneDatosModulo:1=stall"});
  const std::string endpoint = plataforma.base() + "/nubo/wss.php";
  PeticionSoap p = cliente.preparar(endpoint, operacion::obtieneDatosModulo(kIdUsuario, "Level 8_u2_l1"));
  int resultados = 0;
  ASSERT_TRUE(p.enviar([&](const ResultadoSoap&) { ++resultados; }));
  ASSERT_TRUE(pump(http, [&] {
    return plataforma.registro().find("\"obtieneDatosModulo\"") != std::string::npos;
  }));
  for (int i = 0; i < 10; ++i) {
    http.wait(10);
    http.poll();
  }
  EXPECT_EQ(resultados, 0) << "no time-out";
  p.cancelar();
  EXPECT_EQ(http.inFlight(), 0u);
  http.poll();
  EXPECT_EQ(resultados, 0);
  // The same prepared request, sent again, is answered (call 2 has no fault).
  std::optional<DatosUnidad> u;
  EXPECT_EQ(enviar(p, [&](const ItemSoap& r) { u = DatosUnidad::leer(r); }),
            TipoResultado::Respuesta);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->listado_modulos.size(), 17u);
}

}  // namespace
