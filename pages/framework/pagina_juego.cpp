/*
 * Runs a game page as set-up, wait and hand-back: frame 2 takes the session values, the wait
 * frames halt the page, and the game moves it on through devuelve or saltaA. Both check
 * terminado_, which the bar frame sets too, so a late call from the game cannot move a page that
 * has already gone on.
 */
#include "pages/framework/pagina_juego.hpp"

#include "runtime/clip.hpp"

namespace curso {

// d_ is a reference, not a copy, so the row must outlive the page.
PaginaJuego::PaginaJuego(const Descripcion& d) : PaginaLeccion(d.leccion, 7, d.barra), d_(d) {
  expose("nextLabel", nextLabel_);
  for (const auto& [etiqueta, f] : d_.etiquetas) addLabel(etiqueta, f);
  marco(2, [this] {
    iniciaSesion();
    nextLabel_.clear();
    if (d_.paraEnMarco2) stop();
  });
  for (std::size_t i = 0; i < d_.esperas.size(); ++i) {
    const int f = d_.esperas[i];
    // A wait frame without an entry here leaves nextLabel_ as it was.
    const std::string siguiente = i < d_.etiquetaAvance.size() ? d_.etiquetaAvance[i] : "";
    marco(f, [this, siguiente] {
      if (!siguiente.empty()) nextLabel_ = siguiente;
      stop();
    });
  }
  marco(d_.barra, [this] { barra(); });
}

void PaginaJuego::devuelve() {
  if (terminado_) return;
  terminado_ = true;
  play();
}

// When the row names no end label, the first jump closes the game.
void PaginaJuego::saltaA(const std::string& etiqueta) {
  if (terminado_) return;
  // A won match of L1P7 moves on to the next match; only the label that ends the game ends it.
  if (etiqueta == d_.etiquetaFin || d_.etiquetaFin.empty()) terminado_ = true;
  gotoAndPlay(etiqueta);
}

void PaginaJuego::devuelveDesde(rt::DisplayObject& o) {
  if (PaginaJuego* pagina = de(o)) pagina->devuelve();
}

void PaginaJuego::muestraSalida(rt::Button& boton, bool mostrada) {
  boton.visible = mostrada;
  boton.alpha = mostrada ? 1 : 0;
  boton.buttonMode = mostrada;
  boton.enabled = mostrada;
  boton.setPointerInput(mostrada);
}

void PaginaJuego::ponSonido(rt::DisplayObject& juego, rt::Clip& toggle, bool encendido, double fundidoMs) {
  toggle.gotoAndStop(encendido ? 1 : 2);
  const double volumen = encendido ? 1 : 0;
  if (fundidoMs > 0) juego.tweenVolume({volumen}, {.durationMs = fundidoMs});
  else juego.setGlobalVolume(volumen);
}

void PaginaJuego::barra() {
  terminado_ = true;  // however the page got here, the game has handed back
  iniciaBarra();
}

}  // namespace curso
