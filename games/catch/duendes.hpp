#pragma once
// The pixie catcher `MC_PIXIECATCHER_1`: two hands on the pointer catch the pixies that flit
// about the jar area and drop them into the floating jar, 1 point for a normal pixie and 5 for a
// glittering one, an orb for every point. The moon and the sky show the minute passing.
#include <string>
#include <vector>

#include "games/catch/juego_atrapar.hpp"

namespace curso::atrapar {

class AtrapaDuendes;

// A pixie: fades in, wanders, darts away from an open hand, fades out when play is over.
class Duende : public Pieza {
 public:
  Duende();
  enum class Modo { Libre, Izquierda, Derecha };  // "free", "left", "right"
  void arranca() { onEachFrame(&Duende::pixieAnimation); }
  // A new target from its own position; at most 8 re-draws towards the middle, then held
  // within 10 % to 90 % of the jar area.
  void pixieTarget(Modo modo, double anchoArea, double altoArea);

  bool _glitter = false;
  double _speed = 0, _targetX = 0, _targetY = 0, _rotateTarget = 0;
  double _delay = 0, _delayMin = 1, _delayMax = 2;
  bool _caught = false;

 private:
  void pixieAnimation();
};

class AtrapaDuendes : public JuegoAtrapar {
 public:
  AtrapaDuendes();
  // The library sounds it plays, the skeleton's ambience among them.
  static std::vector<std::string> sonidos();

 private:
  friend class Duende;
  friend class Orbe;
  void initializationPropia() override;
  void startGamePropio() override;
  void alEmpezarJuego() override;
  void animation() override;
  void gameOverPropio(PantallaFin& pantalla) override;
  int puntaje() const override { return _pixiesCaught; }

  void claspHands();
  void createPixie(bool glitter = false);
  void createGlitter(const Duende& pixie, int count = 1);
  void createOrb(rt::Container& jar, int count = 1);
  void ponCielo(double parte);  // the moon and the sky at that share of the minute

  rt::Clip& hands() { return get<rt::Clip>("player_mc"); }
  rt::Container& jarArea() { return get<rt::Container>("jarArea_mc"); }

  int _gameStage = 1;
  double _timeLeft = 0;
  int _pixieCount = 0, _pixieCountMax = 13;
  int _pixieGlitterCount = 0, _pixieGlitterCountMax = 2;
  double _pixieGlitterChance = 0.05;
  double _pixieRate = 0.5, _pixieRateCount = 0;
  int _pixiesCaught = 0;
  int _handState = 0;
  bool _glitter = false;  // the pixie held glitters (the hands' own value)
  double moonInitPos_ = 0, moonTargetPos_ = 0, moonTimeLeft_ = 60;
  double anchoArea_ = 0, altoArea_ = 0;  // the jar area, where the pixies fly
};

}  // namespace curso::atrapar
