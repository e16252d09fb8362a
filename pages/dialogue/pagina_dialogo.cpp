// The dialogue engine: one page kind built from a row of the dialogue table.
#include <string>

#include "art/art.hpp"
#include "pages/dialogue/dialogos.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;

// The scene card between the two narrators, and the segment's card on it.
constexpr double kEscenaW = 560, kEscenaH = 380, kEscenaY = 70;
constexpr double kSegmentoW = 240, kSegmentoH = 300, kSegmentoY = 100;
constexpr double kFigura = 170;
constexpr double kRotuloW = 240, kRotuloY = 462;

}  // namespace

// The definition's speaker picks the character row, and that row's name becomes the figure's
// instance name, so the segment's cues find the figure under the same string.
std::shared_ptr<ClipReanuda> clipSegmento(const ClipReanuda::Definicion& d) {
  const Personaje& p = personaje(d.hablante);
  auto clip = std::make_shared<ClipReanuda>(d, [] { return art::panel(kSegmentoW, kSegmentoH); });
  // The scene's right edge lies at (kW + 560) / 2, so the card ends 24 short of it; downwards it
  // spans 100 to 400, within the scene's 70 to 450.
  clip->x = (kW + kEscenaW) / 2 - kSegmentoW - 24;  // beside the scene's title
  clip->y = kSegmentoY;
  const int todos = clip->totalFrames();
  // The segment's own character, which its cues switch: frame 1 silent, 2 speaking.
  clip->place(1, todos, p.nombre, [nina = p.nina] {
    auto c = narrador(nina, kFigura);
    c->x = (kSegmentoW - kFigura) / 2;
    c->y = 16;
    return c;
  });
  clip->place(1, todos, "nombre", [rotulo = p.rotulo] {
    auto c = art::caption(rotulo, 160, art::color::muted);
    c->x = (kSegmentoW - 160) / 2;
    c->y = kSegmentoH - 46;
    return c;
  });
  return clip;
}

PaginaDialogo::PaginaDialogo(const Dialogo& d) : PaginaLeccion(d.leccion, 2) {
  const int N = marcos().exit;
  const int leccion = d.leccion;
  place(2, N, "escena", [leccion] {
    auto s = art::slide("Lesson " + std::to_string(leccion), "Dialogue", leccion, kEscenaW, kEscenaH);
    s->x = art::centred(kEscenaW);
    s->y = kEscenaY;
    return s;
  });
  narradorEn("boy", 2, N);
  narradorEn("girl", 2, N);
  // An unknown speaker throws here, while the page is built, since the caption name is looked up
  // at once; the clip itself comes from the factory, which keeps its own copy of the definition.
  for (const SegmentoEnPagina& s : d.segmentos)
    segmentos_.push_back({place(s.desde, s.hasta, s.clase, [c = s.clip] { return clipSegmento(c); }),
                          s.clip.hablante, personaje(s.clip.hablante).rotulo});
  hablante_ = place(2, N, "hablante", [] {
    auto c = art::caption("", kRotuloW);
    c->x = art::centred(kRotuloW);
    c->y = kRotuloY;
    c->visible = false;
    return c;
  });
  cues(d.cues);
  for (int f : d.paradas) parada(f);
  // The narrators and the caption stand from frame 2 on, so rotulaHablantes would have nothing to
  // look up before then.
  guion(2, [this] { onEachFrame(&PaginaDialogo::rotulaHablantes); });
}

void PaginaDialogo::rotulaHablantes() {
  std::string quienes;
  const auto nombra = [&quienes](const rt::Clip& c, const std::string& rotulo) {
    // Frame 1 is the silent pose and any other counts as speaking, so boy on 3 and girl on 2 give
    // "Boy · Girl".
    if (c.currentFrame() == 1) return;
    if (!quienes.empty()) quienes += " · ";
    quienes += rotulo;
  };
  nombra(get<rt::Clip>("boy"), "Boy");
  nombra(get<rt::Clip>("girl"), "Girl");
  for (const SegmentoVivo& s : segmentos_)
    if (ClipReanuda* clip = s.clip.get()) nombra(clip->get<rt::Clip>(s.hablante), s.rotulo);
  hablante_->visible = !quienes.empty();
  auto& texto = hablante_->get<rt::TextField>("label");
  // This runs on every frame, so the field is written only when the names have changed.
  if (texto.text() != quienes) texto.setText(quienes);
}

void registrarDialogos(rt::MovieLoader& movies) {
  // Each factory keeps a reference to its row, which holds because the table is a function static.
  for (const Dialogo& d : dialogos())
    movies.registerMovie("U2/L" + std::to_string(d.leccion) + "P2",
                         [&d] { return std::make_shared<PaginaDialogo>(d); });
}

}  // namespace curso
