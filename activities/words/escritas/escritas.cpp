#include "activities/words/escritas/escritas.hpp"

#include <stdexcept>
#include <string_view>

#include "art/art.hpp"
#include "pages/framework/mensaje_vacio.hpp"
#include "pages/framework/pregunta_escrita.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/video/dialogo_leccion7.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr int kItems = 8;    // item numbers run from 1 to 7
constexpr double kX = 220;  // the items' left edge

std::string n(int k) { return std::to_string(k); }

// The empty-answer prompts of these pages: when their own presenter speaks and falls silent.
struct Prompt {
  const char* clase;
  int habla, calla;
};
constexpr Prompt kPrompts[] = {{"mensajeVacio_mc_235", 21, 109}, {"mensajeVacio_mc_169", 20, 99}};

const Prompt& prompt(std::string_view clase) {
  for (const Prompt& p : kPrompts)
    if (p.clase == clase) return p;
  throw std::out_of_range("no empty-answer prompt '" + std::string(clase) + "'");
}

// The dialogue between a student and a teacher, played by itself beside the items: each cue
// holds a speaker at a pose; at its last frame it stops, and it never moves the page.
class DialogoVideo : public rt::Clip {
 public:
  DialogoVideo() : rt::Clip(kMarcosDialogoLeccion7) {
    colocaDialogoLeccion7(*this, {.alto = 260, .tamano = 140, .xEstudiante = 50, .y = 30});
    restOn(kMarcosDialogoLeccion7);
  }
};

std::vector<AccionPagina> acciones(const DescripcionEscrita& d) {
  std::vector<AccionPagina> a = d.narracion;
  for (const ItemEscrito& item : d.items) a.push_back(parada(item.parada));
  return a;
}

}  // namespace

PaginaEscrita::PaginaEscrita(const DescripcionEscrita& d)
    : PaginaParadas(d.leccion, d.pagina, acciones(d)), d_(d), textos_(kItems) {
  for (const ItemEscrito& item : d_.items) expose("texto" + n(item.numero) + "a", textos_[item.numero]);

  const int N = marcos().exit;
  const int primera = d_.items.front().parada, ultima = d_.items.back().parada;
  // Below the feedback clips' pictures (and the video), right of the narrator.
  const double y = d_.conVideo ? 336 : 300;
  narradorEn("boy", 2, N);
  if (d_.conVideo)
    place(3, marcos().save, "video1", [] { return art::at(std::make_shared<DialogoVideo>(), art::centred(520), 60); });
  else
    place(2, primera - 1, "portada", [this] {
      return art::at(art::slide(d_.titulo, "Lesson " + n(d_.leccion), d_.leccion, 560, 380), art::centred(560), 70);
    });
  const int total = static_cast<int>(d_.items.size());
  for (int k = 0; k < total; ++k) {
    const ItemEscrito& item = d_.items[k];
    const std::string cual = n(item.numero);
    // An item's question, field and button stand on its stop frame only.
    place(item.parada, item.parada, "pregunta", [k, total, y, texto = std::string(item.pregunta)] {
      auto c = art::at(art::panel(600, 150), kX, y);
      c->addChild(art::at(art::text("Question " + n(k + 1) + " of " + n(total) + " · Type the answer and press Check.",
                               art::type::small, 552, 20), 24, 14));
      // Two lines of the title size between the heading and the field.
      c->addChild(art::at(art::text(texto, art::fitting(texto, art::type::title, 552, 56), 552, 56), 24, 36));
      return c;
    });
    place(item.parada, item.parada, "respuesta" + cual + "a", [y] {
      auto t = std::make_shared<rt::TextField>(320, 36);
      t->type = rt::TextField::Type::Input;
      t->border = t->background = true;
      t->borderColor = art::color::line;
      t->format = art::type::body;
      return art::at(t, kX + 24, y + 96);
    });
    place(item.parada, item.parada, "check" + cual + "_btn",
          [y] { return art::at(art::button("Check", 130, 44), kX + 370, y + 92); });
    guion(item.parada, [this, numero = item.numero] { espera(numero); });
  }
  place(ultima + 1, N, "final", [] {
    return art::at(art::caption("Well done!", 300, art::color::success), art::centred(300), 200);
  });
  // One of each for every item, above the items and transparent to the pointer: the field and
  // the button stay in reach while they play.
  place(primera, ultima, "respuestaBien_mc", [] {
    auto c = feedbackBien("feedbackBien");
    c->setPointerInput(false);
    return c;
  });
  place(primera, ultima, "respuestaMal_mc", [] {
    auto c = feedbackMal("respuestaMal_mc");
    c->setPointerInput(false);
    return c;
  });
  place(primera, ultima, "mensajeVacio", [this] {
    const Prompt& p = prompt(d_.mensajeVacio);
    auto c = std::make_shared<MensajeVacio>("boy", p.habla, p.calla);
    c->setPointerInput(false);
    return art::at(c, 0, -230);
  });
}

void PaginaEscrita::espera(int numero) {
  listen(get("check" + n(numero) + "_btn"), rt::EventType::Click, &PaginaEscrita::presionado);
  tomaElFoco(get<rt::TextField>("respuesta" + n(numero) + "a"));
}

void PaginaEscrita::presionado(rt::Event& e) {
  const std::string& boton = e.currentTarget->name;  // "checkN_btn"
  const int numero = std::stoi(boton.substr(5, boton.size() - 9));
  for (const ItemEscrito& item : d_.items)
    if (item.numero == numero) respuesta(item);
}

void PaginaEscrita::respuesta(const ItemEscrito& item) {
  const std::vector<std::string> aceptadas(item.aceptadas.begin(), item.aceptadas.end());
  rt::TextField& campo = get<rt::TextField>("respuesta" + n(item.numero) + "a");
  switch (revisarCampo(campo, textos_[item.numero], aceptadas)) {
    case ResultadoRespuesta::Vacia: get<rt::Clip>("mensajeVacio").gotoAndPlay(2); break;
    case ResultadoRespuesta::Correcta: get<FeedbackBien>("respuestaBien_mc").empezar(); break;
    case ResultadoRespuesta::Incorrecta: get<FeedbackMal>("respuestaMal_mc").empezar(); break;
  }
  // The field stays for another try (and after a right one, until the page goes on).
  tomaElFoco(campo);
}

}  // namespace curso
