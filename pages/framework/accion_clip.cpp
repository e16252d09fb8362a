/*
 * Turns table rows into moves of a clip's playhead. The builders fill in records, actua or
 * actuaSiEsta finds the clip a record names, and aplica carries the record out. To actua an empty
 * name means the step's own clip.
 */
#include "pages/framework/accion_clip.hpp"

#include <utility>

namespace curso {

namespace {

using Luego = AccionClip::Luego;

void aplica(const AccionClip& a, rt::Clip& c) {
  const bool juega = a.luego == Luego::Juega;
  // A label wins over the frame number: a step built from a label also carries kAqui, which would
  // otherwise leave the clip where it stands.
  if (!a.etiqueta.empty()) {
    if (juega) c.gotoAndPlay(a.etiqueta);
    else c.gotoAndStop(a.etiqueta);
  } else if (a.marco == AccionClip::kSiguiente) {
    c.nextFrame();
    if (juega) c.play();
  } else if (a.marco == AccionClip::kAqui) {
    if (juega) c.play();
    else if (a.luego == Luego::Para) c.stop();
  } else if (juega) {
    c.gotoAndPlay(a.marco);
  } else {
    c.gotoAndStop(a.marco);
  }
  // oculta comes with kAqui, so no branch above plays or stops the clip, and it is hidden in
  // whatever state it was.
  if (a.luego == Luego::Oculta) c.visible = false;
}

}  // namespace

AccionClip detenEn(std::string clip, int marco) { return {std::move(clip), marco}; }
AccionClip juegaDesde(std::string clip, int marco) { return {std::move(clip), marco, {}, Luego::Juega}; }
AccionClip juegaDesde(std::string clip, std::string etiqueta) {
  return {std::move(clip), AccionClip::kAqui, std::move(etiqueta), Luego::Juega};
}
AccionClip juega(std::string clip) { return {std::move(clip), AccionClip::kAqui, {}, Luego::Juega}; }
AccionClip avanza(std::string clip) { return {std::move(clip), AccionClip::kSiguiente}; }
AccionClip oculta(std::string clip) { return {std::move(clip), AccionClip::kAqui, {}, Luego::Oculta}; }

void actua(const AccionClip& a, rt::Clip& pagina, rt::Clip& propio) {
  aplica(a, a.clip.empty() ? propio : pagina.get<rt::Clip>(a.clip));
}

void actuaSiEsta(const AccionClip& a, rt::Clip& pagina) {
  if (auto* c = pagina.tryGet<rt::Clip>(a.clip)) aplica(a, *c);
}

}  // namespace curso
