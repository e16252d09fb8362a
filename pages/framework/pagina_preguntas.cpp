#include "pages/framework/pagina_preguntas.hpp"

#include <string>

#include "art/art.hpp"
#include "art/choice.hpp"
#include "pages/framework/reproductor.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

using Disposicion = DescripcionPreguntas::Disposicion;

constexpr double kFilaOpciones = 320;  // Fila: the options' row
constexpr double kColumna = 664;       // Columna: the questions' column, right of the video
constexpr double kAnchoColumna = 300;
constexpr double kAnchoArea = 190;

// A resting stand-in for the try-again clip between the statements' stops.
std::shared_ptr<rt::Clip> reposoMalo() {
  auto c = std::make_shared<rt::Clip>(1);
  c->restOnEveryFrame();
  return c;
}

std::vector<AccionPagina> acciones(const DescripcionPreguntas& d) {
  std::vector<AccionPagina> a;
  auto cue = [&](int marco, int pose) {
    a.push_back(d.narradorSeMueve ? mueve(marco, d.narrador, pose) : muestra(marco, d.narrador, pose));
  };
  for (const auto& [habla, calla] : d.apertura) {
    cue(habla, 2);
    cue(calla, 1);
  }
  for (int f : d.paradas) a.push_back(parada(f));
  if (d.silencio) a.push_back(detenSonidos(d.silencio));
  for (const auto& [marco, pose] : d.cierre) cue(marco, pose);
  return a;
}

}  // namespace

PaginaPreguntas::PaginaPreguntas(const DescripcionPreguntas& d)
    : PaginaParadas(d.leccion, d.pagina, acciones(d)) {
  const int N = marcos().exit;
  if (d.disposicion == Disposicion::Columna) {
    if (d.video) place(2, marcos().save, "video1", [video = d.video] { return art::at(video(), 12, 60); });
    else colocaReproductor(*this, 2, marcos().save, 12, 60);
    place(2, N, d.narrador, [nina = std::string(d.narrador) == "girl"] {
      return art::at(narrador(nina, 110), 860, 340);
    });
  } else {
    narradorEn(d.narrador, 2, N);
  }
  if (d.instruccion)
    place(2, d.paradas.front() - 1, "instruccion", [texto = std::string(d.instruccion)] {
      return art::at(art::itemCard("Activity", texto), art::centred(560), 40);
    });
  for (int k = 1; k <= static_cast<int>(d.items.size()); ++k) colocaItem(d, k);
  place(2, N, "respuestaBien_mc", [bien = d.bien] { return std::make_shared<FeedbackBien>(bien); });
  place(2, N, d.nombreMal, [mal = d.mal] { return std::make_shared<FeedbackMal>(mal); });
}

void PaginaPreguntas::colocaItem(const DescripcionPreguntas& d, int k) {
  const ItemPregunta& item = d.items[k - 1];
  const int total = static_cast<int>(d.items.size());
  const int stop = d.paradas[k - 1];
  const bool fila = d.disposicion == Disposicion::Fila;
  const std::string encabezado = std::string(d.encabezado) + " " + std::to_string(k) + " of " + std::to_string(total);
  // A row's item stays shown, answered, until the next one comes; a column's question stands on
  // its stop only. The areas stand on the stop frame only, so that an answered item cannot
  // release the next one.
  if (fila) {
    const int hasta = k < total ? d.paradas[k] - 1 : d.cierre.front().first - 1;
    place(stop, hasta, "item" + std::to_string(k), [encabezado, texto = std::string(item.texto)] {
      return art::at(art::itemCard(encabezado, texto), art::centred(560), 40);
    });
  } else {
    place(stop, stop, "pregunta_" + std::to_string(k), [encabezado, texto = std::string(item.texto)] {
      return art::at(art::itemCard(encabezado, texto, kAnchoColumna - 8, 110), kColumna, 60);
    });
  }
  const int n = static_cast<int>(item.opciones.size());
  int malas = 0;
  for (int i = 0; i < n; ++i) {
    const bool correcta = i == item.correcta;
    const ClaseOpcion& clase = correcta ? d.areaBien : d.areaMal;
    const std::string nombre = d.conPelota ? (correcta ? "buena" : "mala")
                                           : nombreDeArea(clase.clase, k, correcta ? 1 : ++malas);
    const double x = fila ? art::xInRow(n, i) : kColumna + 6;
    const double y = fila ? kFilaOpciones : 190 + i * (art::kOptionHeight + 10);
    const double ancho = fila ? art::kOptionWidth : kAnchoArea;
    place(stop, stop, nombre, [clase, correcta, x, y, ancho, texto = std::string(item.opciones[i])] {
      return art::at(std::make_shared<OpcionRespuesta>(
                          clase, [texto, correcta, ancho](int marco) { return art::option(texto, marco, correcta, ancho); }),
                      x, y);
    });
  }
  if (d.conPelota) {
    // The ball of each statement stays kicked until the next; the try-again clip may end on any
    // later frame, so a ball is always there and, between the statements' stops, a resting
    // stand-in takes the wrong area's name.
    // (The play button starts a resting try-again clip too, from frame 2 on.)
    const int desde = k == 1 ? 2 : stop, bola = k < total ? d.paradas[k] - 1 : marcos().exit;
    place(desde, bola, "pelota_mc", [] { return art::at(art::ball(), art::centred(240), 400); });
    if (k == 1) place(2, stop - 1, "mala", reposoMalo);
    place(stop + 1, bola, "mala", reposoMalo);
  }
}

void registrarPreguntas(rt::MovieLoader& movies, const std::vector<DescripcionPreguntas>& tabla) {
  for (const DescripcionPreguntas& d : tabla)
    movies.registerMovie("U2/L" + std::to_string(d.leccion) + "P" + std::to_string(d.pagina),
                         [&d] { return std::make_shared<PaginaPreguntas>(d); });
}

}  // namespace curso
