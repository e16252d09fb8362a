#pragma once
// Page 7 of lesson 7: the bouncing side-scroller. The game clip `all_mc` holds the game and every
// item of the arcade kit; its message clip has a settings screen on frame 3. The page waits on
// frame 2 while the game runs; each result screen hands it back.
#include <optional>
#include <string>
#include <vector>

#include "games/kit/kit_juego.hpp"
#include "runtime/loader.hpp"

namespace curso {

class JuegoRebotes : public KitJuego<rt::Clip> {
 public:
  JuegoRebotes();
  // The library sounds it plays of its own; its kit row names the kit's.
  static std::vector<std::string> sonidos();

  void MOVE();
  void FRAME();
  void restart_mushroom(rt::Clip& seta);
  void restart_bird(std::size_t pajaro);
  void timeCheck();
  void CRONOMETRO();
  void animation();
  void DIE();
  void chaoGame() override;
  void stop_controls();
  void hero_rotation();

  // ---- the settings screen ----
  void abreAjustes();
  void clickSonido();
  void clickControl();

 protected:
  void alEmpezar() override;
  void alComenzarJuego() override;
  void alPausar(bool pausado) override;
  void alMostrarMensaje(int marco) override;
  void alMostrarInicio() override;

 private:
  void preparaJuego();
  double bordeInferior() const;  // the play field's bottom edge in this clip's space
  double pieDelCampo() const;    // its foot, right above the page bar
  void gira();
  void brilla();
  void apaga();
  void etiqueta(const std::string& texto, double x, double y);
  void habilitaControles(bool si);
  void escribeMarcador();

  // pointer input
  void pulsaIzquierda();
  void pulsaDerecha();
  void sueltaMovimiento();
  void clickPausa();
  void clickAtras();
  void pulsaInterruptor(rt::Event& e);
  void sueltaInterruptor();
  void pulsaDeslizador();
  void arrastraDeslizador();
  void sueltaDeslizador();
  void mueveInterruptor(rt::Clip& interruptor, bool encendido, double ms);
  void guardaAjustes();

  // ---- game fields ----
  double speed = 0;
  int min_speed = -3, max_speed = 40;
  double gravity = 0;
  bool jump_now = false;
  bool move_left = false, move_right = false;
  int use_accelerometer = 0;
  std::optional<double> accelerometer_sensitivity;
  std::vector<rt::Ref<rt::Clip>> mushrooms_array, birds_array;
  std::vector<double> velocidadPajaro_;
  std::vector<bool> pajaroVivo_, killed_;
  double mushroom_pos = 0, bird_pos = 0;
  double t1 = 0, t2 = 0, t3 = 0;
  double _timeLeft = 0, _lastTime = 0, _currentTime = 0, _timeDelta = 0;
  bool heroeActivo_ = false;
  bool controles_ = false;  // pause and back enabled
  rt::TweenId giro_ = 0, brillo_ = 0, etiqueta_ = 0;
  rt::Ref<rt::DisplayObject> interruptorPulsado_;
};

class PaginaRebotes : public PaginaJuego {
 public:
  PaginaRebotes();
};

// "U2/L7P7": the page's row, and its registration.
const PaginaJuego::Descripcion& paginaRebotes();
void registrarRebotes(rt::MovieLoader& movies);

}  // namespace curso
