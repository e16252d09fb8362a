// What the worst replies the HTTP service lets through (4 MiB) cost to read into a unit's
// records on the frame loop: time per reply, and the process's peak memory (counter "peak_MB";
// the cases run in turn, so each one's figure includes those before it).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "platform/registros.hpp"
#include "runtime/http.hpp"

namespace {

const std::string kInicio = "<E><B><R><r><i>77</i><i>5</i><i>0</i><i>1</i><i>0</i><l>";
const std::string kFin = "</r></R></B></E>";

// A unit reply listing `registro` `veces` times (as often as fits, at most), followed by an
// item of text that fills the reply up to the size limit.
std::string respuestaLlena(const std::string& registro, std::size_t veces) {
  std::string s = kInicio;
  s.reserve(rt::kMaxReplyBytes);
  const std::size_t cabe = rt::kMaxReplyBytes - kFin.size() - 11;
  for (std::size_t i = 0; i < veces && s.size() + registro.size() <= cabe; ++i) s += registro;
  s += "</l><i>" + std::string(cabe - s.size(), 'x') + "</i>";
  return s + kFin;
}

// A record of ten fields, each holding `largo` characters.
std::string registroDe(std::size_t largo) {
  std::string r = "<m>";
  for (int i = 0; i < 10; ++i) r += "<i>" + std::string(largo, '7') + "</i>";
  return r + "</m>";
}

double picoMb() {
  rusage uso{};
  ::getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;  // kB on Linux
}

void leer(benchmark::State& state, const std::string& cuerpo) {
  std::size_t modulos = 0;
  for (auto _ : state) {
    const curso::RespuestaSoap respuesta(cuerpo);
    const auto unidad = curso::DatosUnidad::leer(respuesta.retorno());
    modulos = unidad ? unidad->listado_modulos.size() : 0;
    benchmark::DoNotOptimize(unidad);
  }
  state.counters["modules_read"] = static_cast<double>(modulos);
  state.counters["peak_MB"] = picoMb();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cuerpo.size()));
}

// About a million empty records: refused before parsing.
void BM_RegistrosVacios(benchmark::State& state) {
  static const std::string cuerpo = respuestaLlena("<i/>", SIZE_MAX);
  leer(state, cuerpo);
}
BENCHMARK(BM_RegistrosVacios)->Unit(benchmark::kMillisecond);

// As much markup as a reply may hold, elements and texts in turn (the most items it can make):
// parsed, then refused for its list. The frame of the reply holds 22 openings of its own.
void BM_MarcasAlLimite(benchmark::State& state) {
  static const std::string cuerpo =
      respuestaLlena("<i/>x", curso::kMarcasMaximas - 30);
  leer(state, cuerpo);
}
BENCHMARK(BM_MarcasAlLimite)->Unit(benchmark::kMillisecond);

// The largest unit that is read: every record it may list, all of them filled.
void BM_MayorUnidadLegible(benchmark::State& state) {
  static const std::string cuerpo = respuestaLlena(
      registroDe(rt::kMaxReplyBytes / curso::kModulosMaximos / 10 - 10), curso::kModulosMaximos);
  leer(state, cuerpo);
}
BENCHMARK(BM_MayorUnidadLegible)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
