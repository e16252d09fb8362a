#pragma once
// The cow catcher `MC_UFO2D_1`: a UFO over a scrolling landscape picks up one cow at a time with
// its beam and scores a point for every cow it carries into the portal.
#include <string>
#include <vector>

#include "games/catch/juego_atrapar.hpp"

namespace curso::atrapar {

// A cow: it climbs out of the ground, stands, walks or panics, is carried and delivered.
class Vaca : public rt::Clip {
 public:
  Vaca();
  void arranca() { onEachFrame(&Vaca::cowAnimation); }
  // Faces right (1) or left (-1).
  void mira(int direccion);

  int _state = 0;
  double _speedX = 0;
  int _direction = 1;
  double _switch = 0.01;

 private:
  void cowAnimation();
  void fadeOutAnimation();
  friend class AtrapaVacas;
};

class AtrapaVacas : public JuegoAtrapar {
 public:
  AtrapaVacas();
  // The library sounds it plays, the skeleton's ambience among them.
  static std::vector<std::string> sonidos();

  // Sets `o` (a child of the game) on the ground `suelo`: down onto its shape, up to its top
  // edge, then `offset` lower. Only over the middle 80 % of the ground; the searches end at the
  // ground's top and bottom.
  void alignToObject(rt::DisplayObject& o, rt::DisplayObject& suelo, double offset = 0);

 private:
  friend class Vaca;
  void initializationPropia() override;
  void startGamePropio() override;
  void animation() override;
  void gameOverPropio(PantallaFin& pantalla) override;
  int puntaje() const override { return _score; }

  void createCow();
  void deliver(Vaca& vaca);
  void createSparkle(const rt::DisplayObject& o, int count);
  void createClouds(int count = 5);
  bool sobreElSuelo(const rt::DisplayObject& o);  // its position lies on the ground's shape
  // The number of cows delivered, just right of the last icon (icons `anchoIcono` wide).
  void muestraMarcador(double anchoIcono = 0);

  rt::Clip& player() { return get<rt::Clip>("player_mc"); }
  rt::DisplayObject& landscape() { return get("landscape_mc"); }

  int _score = 0;
  double _timeLeft = 60;
  int _cows = 0;
  int _cowsMax = 10;
  double _cowRate = 1;
  double _cowRateCount = 0;
  std::vector<rt::Ref<Vaca>> _cowArray;
  std::vector<rt::Ref<rt::DisplayObject>> _cowIconArray;
  int _cowIconPosX = 0;
  // The UFO's easing and load, the layers' widths and the landscape's motion.
  double ufoSpeed_ = 0.1;
  bool _caught = false;
  double skyInitWidth_ = 0, landscapeInitWidth_ = 0, detailsInitWidth_ = 0;
  double _prevPosX = 0, _nextPosX = 0;
};

}  // namespace curso::atrapar
