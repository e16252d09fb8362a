#pragma once
// Page 7 of lesson 5: the endless runner. The page holds the game area `GAME_mc` (the game clip
// `game` with the arcade kit's items beside it) and its own exit-game button; it waits on frame 2
// while the game runs, and the result screen's frame 69 or the exit-game button hands back.
#include <string>
#include <vector>

#include "games/kit/kit_juego.hpp"
#include "runtime/loader.hpp"

namespace curso {

// The game clip (class `game_5`): the world with the hero, the ground pieces and the pick-ups.
class JuegoCorredor : public KitJuego<rt::Clip> {
 public:
  JuegoCorredor();
  // The library sounds it plays of its own; its kit row names the kit's.
  static std::vector<std::string> sonidos();

  void FRAME();
  void hero_position();
  void DOWN();
  void UP();
  void hero_rotation();
  void stop_controls();
  void chaoGame() override;  // the page's exit-game button

 protected:
  rt::Container& itemsKit() override;
  rt::Container& lugarSalida() override;
  void alEmpezar() override;
  void alPausar(bool pausado) override;
  void alMostrarMensaje(int marco) override;

 private:
  void preparaJuego();
  void colocaInicio(double alto);
  void caida();
  void recolocaPiezas();
  void recogeYRecoloca();
  void mueveNubes();
  void inicio();   // the home button
  void pulsaInicio();
  void sueltaInicio();
  rt::Clip& cuerpo();
  rt::Container& area();
  double enPantalla(const rt::DisplayObject& o) const;  // its registration point's stage x
  bool fuera(const rt::DisplayObject& o) const;         // it has left the screen on the left
  int marcoAlAzar(const rt::Clip& c);

  // ---- game fields ----
  double gravity = 2, jumpSpeed = -27, maxSpeedY = 15;
  double speedX = 10, speedY = 0;
  double hhx = 0, hhy = 0;
  bool jump = false;
  int x_pos = 0, x_pos2 = 0;
  double t1 = 0, t2 = 0, t3 = 0;
  std::vector<rt::Ref<rt::Clip>> platform_array, coins_array;
  std::vector<bool> recogible_;        // each pick-up can still be collected
  std::vector<rt::TweenId> desvanece_;  // each pick-up's running fade
  bool vivo_ = false;                   // the hero is alive
  rt::TweenId giro_ = 0;                // the body's spin or turn back
};

class PaginaCorredor : public PaginaJuego {
 public:
  PaginaCorredor();
};

// "U2/L5P7": the page's row, and its registration.
const PaginaJuego::Descripcion& paginaCorredor();
void registrarCorredor(rt::MovieLoader& movies);

}  // namespace curso
