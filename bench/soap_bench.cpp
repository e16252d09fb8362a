// The cost of one module-data exchange in the platform client (building the request envelope
// and reading a 17-record reply into its records), against pugixml parsing the same reply
// alone. Prints their ratio at the end (goal: at most 1.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "platform/operaciones.hpp"
#include "platform/registros.hpp"
#include "platform/sobre.hpp"

namespace {

std::string respuestaDeDiecisieteModulos() {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:ns1=\"urn:wssNubo\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "  <SOAP-ENV:Body>\n    <ns1:obtieneDatosModuloResponse>\n      <return>\n"
      "        <curso xsi:type=\"xsd:string\">77</curso>\n"
      "        <id_unidad xsi:type=\"xsd:string\">5</id_unidad>\n"
      "        <unidad_libre xsi:type=\"xsd:string\">0</unidad_libre>\n"
      "        <cursar_unidad xsi:type=\"xsd:string\">1</cursar_unidad>\n"
      "        <aprueba_post_test xsi:type=\"xsd:string\">0</aprueba_post_test>\n"
      "        <listado_modulos>\n";
  for (int i = 1; i <= 17; ++i) {
    const std::string n = std::to_string(i);
    const std::string codigo = i <= 8 ? "Level 8_u2_l" + n
                               : i <= 16 ? "Level 8_u2_test" + std::to_string(i - 8)
                                         : std::string("Level 8_u2_pretest2");
    s += "          <item>\n"
         "            <cod_modulo xsi:type=\"xsd:string\">" + codigo + "</cod_modulo>\n"
         "            <id_modulo xsi:type=\"xsd:string\">" + std::to_string(300 + i) + "</id_modulo>\n"
         "            <id_unidad_modulo xsi:type=\"xsd:string\">" + std::to_string(9000 + i) +
         "</id_unidad_modulo>\n"
         "            <tipo_modulo xsi:type=\"xsd:string\">leccion</tipo_modulo>\n"
         "            <cursar_modulo xsi:type=\"xsd:string\">1</cursar_modulo>\n"
         "            <modulo_cursado xsi:type=\"xsd:string\">1</modulo_cursado>\n"
         "            <puntaje_usuario xsi:type=\"xsd:string\">12</puntaje_usuario>\n"
         "            <puntaje_total xsi:type=\"xsd:string\">14</puntaje_total>\n"
         "            <aprobado xsi:type=\"xsd:string\">1</aprobado>\n"
         "            <pasos xsi:type=\"xsd:string\">1,2,3,4,5,6,7,8</pasos>\n"
         "          </item>\n";
  }
  s += "        </listado_modulos>\n      </return>\n    </ns1:obtieneDatosModuloResponse>\n"
       "  </SOAP-ENV:Body>\n</SOAP-ENV:Envelope>\n";
  return s;
}

const std::string kRespuesta = respuestaDeDiecisieteModulos();

// One exchange through the client; false when the reply was not read.
bool intercambioDelCliente() {
  std::string sobre =
      curso::construirSobre(curso::operacion::obtieneDatosModulo("1234", "Level 8_u2_l1"));
  benchmark::DoNotOptimize(sobre);
  const curso::RespuestaSoap respuesta(kRespuesta);
  auto unidad = curso::DatosUnidad::leer(respuesta.retorno());
  benchmark::DoNotOptimize(unidad);
  return unidad && unidad->listado_modulos.size() == 17;
}

void soloPugixml() {
  pugi::xml_document doc;
  const auto r = doc.load_buffer(kRespuesta.data(), kRespuesta.size());
  benchmark::DoNotOptimize(r);
  benchmark::DoNotOptimize(doc);
}

void BM_ClienteSoap(benchmark::State& state) {
  for (auto _ : state)
    if (!intercambioDelCliente()) state.SkipWithError("reply not read");
}
BENCHMARK(BM_ClienteSoap);

void BM_PugixmlSolo(benchmark::State& state) {
  for (auto _ : state) soloPugixml();
}
BENCHMARK(BM_PugixmlSolo);

// The same ratio from short turns of the two in alternation, the fastest turn of each: a
// shared host's load comes and goes over seconds, which two benchmarks run one after the
// other meet differently.
double cocienteEnTurnos() {
  using Reloj = std::chrono::steady_clock;
  const auto turno = [](auto&& cuerpo) {
    const auto inicio = Reloj::now();
    for (int i = 0; i < 200; ++i) cuerpo();
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
  };
  double cliente = 1e9, pugixml = 1e9;
  for (int ronda = 0; ronda < 300; ++ronda) {
    cliente = std::min(cliente, turno(intercambioDelCliente));
    pugixml = std::min(pugixml, turno(soloPugixml));
  }
  return cliente / pugixml;
}

// Keeps each benchmark's time per iteration so that the ratio can be printed at the end.
class ReporteConCociente : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        porIteracion_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void imprimirCociente() const {
    const auto a = porIteracion_.find("BM_ClienteSoap");
    const auto b = porIteracion_.find("BM_PugixmlSolo");
    if (a == porIteracion_.end() || b == porIteracion_.end() || b->second <= 0) return;
    std::printf(
        "ratio ClienteSoap / pugixml alone: %.2f; in alternating turns: %.2f (goal <= 1.5)\n",
        a->second / b->second, cocienteEnTurnos());
  }

 private:
  std::map<std::string, double> porIteracion_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ReporteConCociente reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  reporte.imprimirCociente();
  benchmark::Shutdown();
  return 0;
}
