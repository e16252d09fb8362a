// Lesson 6, page 3: five items on the island, answered with a pencil that follows the pointer;
// each right answer is highlighted, praised, and moves the row of stars on.
#include "activities/choice/pagina_lapiz.hpp"

#include <string>

#include "art/choice.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/pagina_paradas.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/loader.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr double kFila = 330;
// The praise runs 74 frames before it lets the page go on.
constexpr FeedbackBien::Definicion kBien{.ultimo = 74};
// The row of options stands a little left of the middle, clear of the girl narrator at the right.
constexpr double kCorrimiento = -40;

std::vector<AccionPagina> acciones() {
  std::vector<AccionPagina> a = {mueve(25, "girl", 2), mueve(140, "girl", 1), sigueAlPuntero(210, "lapizCursor")};
  for (const ItemLapiz& i : itemsLapiz()) {
    a.push_back(parada(i.parada));
    a.push_back(sigue(i.parada + 1, "estrellas"));
  }
  a.push_back(dejaElPuntero(itemsLapiz().back().parada + 1));
  a.push_back(mueve(378, "girl", 2));
  a.push_back(mueve(409, "girl", 1));
  return a;
}

class PaginaLapiz : public PaginaParadas {
 public:
  PaginaLapiz() : PaginaParadas(6, 3, acciones()) {
    const int N = marcos().exit;
    const auto& items = itemsLapiz();
    narradorEn("girl", 2, N);
    place(2, 149, "instruccion", [] {
      return art::at(art::itemCard("Activity", "Easter Island. Use the pencil to choose the right answer."),
                      art::centred(560), 40);
    });
    place(2, N, "estrellas", [] { return art::at(art::stars(5), art::centred(216), 430); });
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ItemLapiz& it = items[i];
      const std::string k = std::to_string(i + 1);
      // Each item is shown from half-way before its stop to half-way after it, the first from
      // the end of the instruction, the last until the closing narration.
      const int desde = i == 0 ? 150 : it.parada - 14;
      const int hasta = i + 1 < items.size() ? items[i + 1].parada - 15 : 377;
      place(desde, hasta, "item" + k, [&it, k] {
        return art::at(art::itemCard("Question " + k + " of 5", it.texto), art::centred(560), 40);
      });
      const int n = static_cast<int>(it.opciones.size());
      const double xBien = art::xInRow(n, it.correcta) + kCorrimiento;
      place(desde, hasta, "destaca" + k, [xBien] {
        return art::at(art::highlight(art::kOptionWidth, art::kOptionHeight), xBien, kFila);
      });
      // Every option looks alike: a picture before and after the item's stop, an area on it.
      // The right area is the item's class; a wrong one gives the try-again feedback and the
      // page keeps waiting.
      int malas = 0;
      for (int j = 0; j < n; ++j) {
        const double x = art::xInRow(n, j) + kCorrimiento;
        const bool correcta = j == it.correcta;
        const std::string texto(it.opciones[j]);
        const auto imagen = [x, texto, correcta] { return art::at(art::option(texto, 1, correcta), x, kFila); };
        const std::string nombre = "opcion" + k + "_" + std::to_string(j + 1);
        place(desde, it.parada - 1, nombre, imagen);
        place(it.parada + 1, hasta, nombre, imagen);
        ClaseOpcion clase = correcta ? claseBienLapiz(it, static_cast<int>(i) + 1) : claseMal("false1_162");
        const std::string area = nombreDeArea(clase.clase, static_cast<int>(i) + 1, correcta ? 1 : ++malas);
        place(it.parada, it.parada, area, [clase = std::move(clase), x, texto, correcta] {
          return art::at(std::make_shared<OpcionRespuesta>(
                              clase, [texto, correcta](int marco) { return art::option(texto, marco, correcta); }),
                          x, kFila);
        });
      }
    }
    place(2, N, "respuestaBien_mc", [] { return std::make_shared<FeedbackBien>(kBien); });
    place(2, N, "respuestaMal_mc", [] { return feedbackMal("respuestaMal_mc"); });
    place(2, N, "lapizCursor", [] { return art::at(art::pencil(), 860, 180); });
  }
};

}  // namespace

ClaseOpcion claseBienLapiz(const ItemLapiz& it, int k) {
  return {it.clase, true, false, {juegaDesde("respuestaBien_mc", 2), juega("destaca" + std::to_string(k))}};
}

const std::vector<ItemLapiz>& itemsLapiz() {
  static const std::vector<ItemLapiz> t = {
      {210, "true1v_60", "What is the native name of Easter Island?", {"Rapa Nui", "Tahiti", "Hawaii"}, 0},
      {238, "true2v_77", "What are the big stone statues called?", {"totems", "moai", "pyramids"}, 1},
      {266, "true3v_82", "In which ocean is the island?", {"the Atlantic", "the Indian", "the Pacific"}, 2},
      {294, "true4v_87", "Which country does the island belong to?", {"Chile", "Peru", "Brazil"}, 0},
      {322, "true5v_92", "When did Europeans first arrive there?", {"in 1492", "in 1722", "in 1910"}, 1},
  };
  return t;
}

void registrarLapiz(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L6P3", [] { return std::make_shared<PaginaLapiz>(); });
}

}  // namespace curso
