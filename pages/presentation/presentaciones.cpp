// Page 1 of every lesson: a presentation clip that plays once and lets the page go on, with a
// narrator on lessons 4, 5, 7 and 8.
#include "pages/presentation/presentaciones.hpp"

#include <string>
#include <vector>

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr auto plano = &ClipReanuda::plano;

}  // namespace

const std::vector<Presentacion>& presentaciones() {
  static const std::vector<Presentacion> t = {
      {1, 31, plano(412), 3, nullptr, {}},
      {2, 32, plano(330), 3, nullptr, {}},
      {3, 32, plano(427), 3, nullptr, {}},
      {4, 368, plano(324), 46, "boy",
       {{28, "boy", 2}, {75, "boy", 1}, {89, "boy", 2}, {222, "boy", 1}, {231, "boy", 2}, {326, "boy", 1}}},
      {5, 446, plano(323), 125, "girl",
       {{39, "girl", 2}, {80, "girl", 1}, {94, "girl", 2}, {202, "girl", 1}, {215, "girl", 2},
        {333, "girl", 1}, {338, "girl", 2}, {414, "girl", 1}}},
      {6, 32, plano(340), 3, nullptr, {}},
      // Ours: on stage before the page halts, at R only after that.
      {7, 405, plano(330), 90, "boy",
       {{28, "boy", 2}, {135, "boy", 1}, {145, "boy", 2}, {249, "boy", 1}, {258, "boy", 2},
        {322, "boy", 1}, {330, "boy", 2}, {355, "boy", 1}}},
      {8, 476, plano(478), 3, "girl",
       {{28, "girl", 2}, {125, "girl", 1}, {141, "girl", 2}, {256, "girl", 1}, {265, "girl", 2},
        {357, "girl", 1}, {365, "girl", 2}, {416, "girl", 1}}},
  };
  return t;
}

namespace {

class PaginaPresentacion : public PaginaLeccion {
 public:
  explicit PaginaPresentacion(const Presentacion& p) : PaginaLeccion(p.leccion, 1) {
    // On stage through the report frame: a clip still playing there releases that wait too.
    const int hasta = marcos().exit;
    const int leccion = p.leccion;
    place(2, hasta, "escena", [leccion] {
      auto s = art::slide("Lesson " + std::to_string(leccion), "Presentation", leccion, 560, 380);
      s->x = art::centred(560);
      s->y = 70;
      return s;
    });
    place(p.clipDesde, hasta, "presentacion", [d = p.clip] { return std::make_shared<ClipReanuda>(d); });
    if (p.narrador) narradorEn(p.narrador, 2, hasta);
    parada(p.parada);
    cues(p.cues);
  }
};

}  // namespace

void registrarPresentaciones(rt::MovieLoader& movies) {
  for (const Presentacion& p : presentaciones())
    movies.registerMovie("U2/L" + std::to_string(p.leccion) + "P1",
                         [&p] { return std::make_shared<PaginaPresentacion>(p); });
}

}  // namespace curso
