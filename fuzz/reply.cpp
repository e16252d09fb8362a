// The platform's replies: any body is read, or refused as unreadable, and every record type
// reads from whatever a readable one holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.hpp"
#include "platform/registros.hpp"

namespace {

// Visits every item below `item`, reading each as text and as a number.
void visit(const curso::ItemSoap& item, std::size_t& seen) {
  for (curso::ItemSoap i = item.primero(); i.existe(); i = i.siguiente()) {
    ++seen;
    const curso::Dato d = i.dato();
    FUZZ_CHECK(d.presente() && d.texto() == i.texto());
    const double n = d.numero();
    FUZZ_CHECK(std::isnan(n) || d.esUno() == (n == 1));
    visit(i, seen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const curso::RespuestaSoap reply(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reply.legible()) return 0;
  const curso::ItemSoap retorno = reply.retorno();
  std::size_t seen = 0;
  visit(retorno, seen);
  FUZZ_CHECK(seen <= size);  // every item stands on bytes of its own
  if (const auto unidad = curso::DatosUnidad::leer(retorno))
    FUZZ_CHECK(unidad->listado_modulos.size() <= curso::kModulosMaximos);
  if (const auto login = curso::RespuestaLogin::leer(retorno))
    FUZZ_CHECK(!login->valida.esUno() || login->perfil.has_value());
  curso::RespuestaTiempo::leer(retorno);
  return 0;
}
