#pragma once
// `JuegoAtrapar`: the skeleton of the two one-minute catch games. The game clip waits on its
// start screen, plays a ready-go animation, runs its loop on measured time, shows the game-over
// screen with the score and hands its page back; a mute toggle, a render-quality toggle and an
// exit button stand above everything the game puts in. Each game adds its layout, its loop and
// what its start and end change.
#include <string>
#include <vector>

#include "runtime/clip.hpp"

namespace curso::atrapar {

// What tells the two games apart for the skeleton.
struct Ficha {
  std::string sufijo;               // "L3P7": the end of the library names
  std::string titulo;               // the start screen
  std::vector<std::string> lineas;
  std::string leyendaFin;           // the game-over screen's caption above the score
  int marcosListos = 45;            // the ready-go animation; play starts at its marcoGo
  int marcoGo = 30;
  int marcosFin;                    // the game-over screen's frames
  int marcoDevuelve;                // where it hands the page back
  bool paraAlDevolver;              // and stops there
};

// The library sound that the skeleton loops under a game: "SND_ambience" and its suffix.
std::string sonidoAmbiente(const Ficha& f);

class JuegoAtrapar;

// The play area `stageArea_mc` of both games: the stage above the page bar.
inline constexpr double kAreaW = 980, kAreaH = 500;

// A piece that a game puts in: one look, named after its library item, never in the pointer's
// way.
class Pieza : public rt::Container {
 public:
  Pieza(std::string nombre, std::shared_ptr<rt::DisplayObject> look) {
    name = std::move(nombre);
    addChild(std::move(look));
    setPointerInput(false);
  }
};

// `o` placed at (x, y).
template <class T>
std::shared_ptr<T> en(std::shared_ptr<T> o, double x, double y) {
  o->x = x;
  o->y = y;
  return o;
}

// Takes `o` out of the game; one already out stays out.
inline void quita(rt::DisplayObject* o) {
  if (o && o->parent()) o->parent()->removeChild(*o);
}

// The game-over screen: fades in, then takes a release; its own frame hands the page back.
class PantallaFin : public rt::Clip {
 public:
  explicit PantallaFin(const Ficha& f);
  void arranca();  // once in the game: fully transparent, fading in
  void restartGame();  // a release once it is opaque

 private:
  void gameOverAnimation();
  JuegoAtrapar* juego();
};

class JuegoAtrapar : public rt::Clip {
 public:
  explicit JuegoAtrapar(Ficha ficha);

  // ---- the skeleton's operations ----
  void gameOver();
  void chaoGame();
  void restartGame(PantallaFin& pantalla);

 protected:
  // What the game adds. Its layout goes on frame 1 with `place`, above the play area and below
  // the toggles and the exit button.
  virtual void initializationPropia() = 0;  // before the start screen shows
  virtual void startGamePropio() = 0;       // the start values of play
  virtual void alEmpezarJuego() {}          // at the ready-go animation's frame marcoGo
  virtual void animation() = 0;             // the loop, every frame of play
  virtual void gameOverPropio(PantallaFin& pantalla) = 0;
  virtual int puntaje() const = 0;

  // Puts `o` directly beneath the mute toggle, below the toggles and the exit button.
  void bajoLosControles(std::shared_ptr<rt::DisplayObject> o);
  rt::Clip& stageArea() { return get<rt::Clip>("stageArea_mc"); }
  // A card of the start or game-over screen, centred over the play area above the toggles.
  void centraTarjeta(rt::DisplayObject& tarjeta);
  rt::Point puntero();  // the pointer in the game's space
  void muestraSalida();  // the exit button visible, active and opaque

  int _gameQuality = 3;
  double _lastTime = 0, _currentTime = 0, _timeDelta = 0;

 private:
  void setUp();
  void initialization();
  void startGameClick();
  void startGame();
  void readyGoAnim();
  void timeCheck();
  void mute();
  void unmute();
  void ponMute(bool mudo);  // the toggle's frame, the volume and the toggle's next release
  void quality();

  Ficha ficha_;
  rt::Ref<rt::Clip> inicio_, listos_;
};

}  // namespace curso::atrapar
