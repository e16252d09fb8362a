#pragma once
// The maze game clip `MAIN_1` (instance `Main`): six scenes shown one at a time and faded in
// and out, the stored settings and progress, sounds and music, the keys and the on-screen
// direction buttons, the game clock and the hand-back to the page.
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "games/maze/mundo.hpp"
#include "runtime/button.hpp"
#include "runtime/clip.hpp"
#include "runtime/sound.hpp"
#include "runtime/store.hpp"

namespace curso::laberinto {

class MAIN_1;

// A scene of the game clip: made once at start, on view only after `switchScene` has shown it.
// Its labelled buttons are wired to `clickButton` while it is enabled.
class Escena : public rt::Container {
 public:
  virtual void init();
  virtual void enable();
  virtual void disable();

 protected:
  MAIN_1& MAIN() const;
  // A labelled button of the scene, centred at (x, y) from the scene's centre.
  rt::Ref<rt::Container> boton(const std::string& nombre, const std::string& caption, double x, double y);
  virtual void clickButton(const std::string& nombre) = 0;

 private:
  void alClic(rt::Event& e);
  std::vector<rt::Ref<rt::Container>> botones_;
};

class MAIN_1 : public rt::Clip {
 public:
  MAIN_1();
  // The library sounds the game plays: its effects and its music.
  static std::vector<std::string> sonidos();

  // ---- services of the scenes ----
  void switchScene(const std::string& nombre);
  void enableButton(rt::Container& boton);
  void disableButton(rt::Container& boton);
  void playSFX(const std::string& efecto);
  void updateOption(const std::string& clave, rt::Value valor);
  void updateScore(int nivel, int puntaje);
  void setPlayerAvatar(int i);
  void previousPlayerAvatar() { setPlayerAvatar(MouseColour() - 1); }
  void nextPlayerAvatar() { setPlayerAvatar(MouseColour() + 1); }
  void setSFXVolume(double v);
  void setMusicVolume(double v);
  void resetKeys();
  Flechas flechas() const { return {UP_KEY, LEFT_KEY, DOWN_KEY, RIGHT_KEY}; }
  // The report's Exit Game: the clock stops and the page plays on.
  void salirDesdeInforme();

  int MouseColour();
  double SFXVolume() const { return SFXTransform; }
  double MusicVolume() const { return MusicTransform; }
  std::optional<int> mejor(int nivel);  // the level's best score; none while it is locked
  const std::string& cronometro() const { return v_cronometro; }
  void muestraSalida();  // the exit-game button on view and in reach

  // The art of the room and of the entities: look 0 is the mouse's, copied from the chosen one.
  const Hojas& hojas() const { return hojas_; }
  std::shared_ptr<rt::BitmapData> EntityAvatar(int tipo) const;

 private:
  void start();
  void onFrame();
  void chaoGame();
  void devuelve();
  void keyDown(rt::Event& e);
  void keyUp(rt::Event& e);
  void pulsaFlecha(rt::Event& e);
  void sueltaFlecha(rt::Event& e);
  bool* flagDe(const std::string& boton);
  Escena* escena(const std::string& nombre);
  void fadeOut();
  void fadeIn();
  void controlesArriba();
  rt::LocalStore& SaveData();

  bool UP_KEY = false, LEFT_KEY = false, DOWN_KEY = false, RIGHT_KEY = false;
  std::string ActiveScene, TargetScene;
  double lastTime = 0;
  std::string v_cronometro = "00:00";
  bool relojEnMarcha_ = false;
  Hojas hojas_;
  std::vector<std::shared_ptr<rt::BitmapData>> PlayerAvatars, EntityAvatars;
  std::map<std::string, std::string> SFXList;
  double SFXTransform = 0, MusicTransform = 0;
  rt::SoundChannel MusicChannel;
  rt::Ref<rt::Button> exitGame_;
};

}  // namespace curso::laberinto
