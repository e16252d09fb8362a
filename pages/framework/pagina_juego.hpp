#pragma once
// Page 7 of every lesson: the framework with its set-up split around a mini-game. Frame 2 takes
// the session values, the start time and full volume; the page waits while the game runs; the
// bar frame, reached when the game hands back, wires the bar as on every page. Each game page
// declares its frames in its own row (`Descripcion`), beside its game.
#include <string>
#include <utility>
#include <vector>

#include "pages/framework/pagina_leccion.hpp"
#include "runtime/button.hpp"

namespace curso {

class PaginaJuego : public PaginaLeccion {
 public:
  // The row of one game page.
  struct Descripcion {
    int leccion;
    bool paraEnMarco2;              // the common form waits for its game on frame 2
    std::vector<int> esperas = {};  // further frames where the page waits for its game
    std::vector<std::string> etiquetaAvance = {};  // L1P7: nextLabel on each wait frame
    std::vector<std::pair<std::string, int>> etiquetas = {};  // labels of the page
    std::string etiquetaFin = {};   // the label that ends the game ("final"), if any
    int barra;                      // the bar frame, where the game hands back
  };

  explicit PaginaJuego(const Descripcion& d);

  // ---- what every game on a game page shares ----
  // The game page that `o` (the page itself, or anything in its game) lies on; null if none.
  static PaginaJuego* de(rt::DisplayObject& o) { return o.ancestor<PaginaJuego>(); }
  // The hand-back from anywhere in the game: its page plays on (`devuelve`).
  static void devuelveDesde(rt::DisplayObject& o);
  // The exit-game button `exitGame`, hidden until a game starts: shown, it is seen, opaque and
  // takes clicks; hidden, none of these, its look left as it was.
  static void muestraSalida(rt::Button& boton, bool mostrada);
  // A sound toggle (art::kit::soundToggle: frame 1 sound on, frame 2 off) shows `encendido`,
  // and the global volume goes there: faded by the game `juego` over `fundidoMs`, or at once.
  static void ponSonido(rt::DisplayObject& juego, rt::Clip& toggle, bool encendido, double fundidoMs = 0);

  const Descripcion& descripcion() const { return d_; }
  // The frame where the page first waits while its game runs.
  int marcoDeJuego() const { return d_.paraEnMarco2 ? 2 : d_.esperas.front(); }

  // ---- what the game calls to hand back ----
  // Each visit hands back once: the first resume, or jump to the label that ends the game,
  // closes the game; every later one changes nothing, also on the report frame.
  void devuelve();                            // the page plays on from where it stands
  void saltaA(const std::string& etiqueta);   // the page plays from a label

  const std::string& nextLabel() const { return nextLabel_; }  // L1P7: the label after a won match

 private:
  void barra();
  const Descripcion& d_;
  bool terminado_ = false;
  std::string nextLabel_;
};

}  // namespace curso
