#pragma once
// "L2P7", the downhill ski run: the student steers a skier with the pointer for 90 seconds past
// good objects (+50), bad ones (-10 and one life lost) and ramps. It runs on the page's own timeline
// with the arcade kit; a run that lasts its 90 s, or the exit-game button, hands the page back.
#include <string>
#include <vector>

#include "games/kit/kit_juego.hpp"
#include "runtime/loader.hpp"
#include "runtime/clip.hpp"
#include "runtime/shape.hpp"
#include "runtime/sound.hpp"
#include "runtime/text_field.hpp"

namespace curso {

// One obstacle of the pool (`objectL2P7`): 8 frames, each its kind with its hit area "hit<n>".
class ObjetoSki : public rt::Clip {
 public:
  ObjetoSki();
  bool habilitado = false;  // it may still be touched in this placement
};

// The countdown pie (`timer_mc_34`): its picture `time_img` shows through a mask turned so that
// the sector starts at 12 o'clock.
class RelojSki : public rt::Clip {
 public:
  RelojSki();
  void show_time(int t, int all_time);  // the share of time left, counter-clockwise

 private:
  rt::Shape& mascara();
};

// The slope beside the strip of buttons: the tiles, the obstacles with the skid marks, the
// explosion, the skier and the floating labels, seen through its mask between the shell's
// exit button and the page bar.
class PendienteSki : public rt::Clip {
 public:
  PendienteSki();
  rt::Ref<rt::Container> img0, img1, pista, hero, etiquetas;
  rt::Ref<rt::Clip> explode;
};

class PaginaSki final : public KitJuego<PaginaJuego> {
 public:
  PaginaSki();
  // The library sounds it plays of its own; its kit row names the kit's.
  static std::vector<std::string> sonidos();

  // ---- the page's operations ----
  void FRAME();
  void restart_object(ObjetoSki& objeto);
  void END();
  void hero_back();
  void jump_done();
  void remove_object(rt::DisplayObject& etiqueta);
  void hide_time();
  void chaoGame() override;

 protected:
  void alEmpezar() override;
  void alTic() override;
  void alAcabarTiempo() override;
  void alMostrarMensaje(int marco) override;

 private:
  void preparacion();  // the set-up frame
  void devolucion();   // the game-end frame
  void toca(ObjetoSki& objeto);
  void etiquetaFlotante(const ObjetoSki& objeto, bool buena);
  void salto();
  void muestraTiempo();
  void clickAtras();
  void sobreAtras();
  void fueraAtras();

  // Run state.
  double speed = 0;
  int max_speed = 0;
  int all_time = 0;  // the row's length of a run
  bool jump_now = false;
  int current_object = 0;
  int miFrame = 0;
  double x_pos = 0, y_pos = 0;
  rt::SoundChannel channel_ski;
  double volumenSki_ = 0;
  bool heroeHabilitado_ = false;  // the run is live
  rt::TweenId tweenX_ = 0, tweenEscala_ = 0;

  std::vector<rt::Ref<ObjetoSki>> objetos_;
  rt::Ref<PendienteSki> pendiente_;
  rt::Ref<rt::Clip> life_, atras_;
  rt::Ref<rt::TextField> puntaje_, tiempo_;
  rt::Ref<RelojSki> reloj_;
};

// "U2/L2P7": the page's row, and its registration.
const PaginaJuego::Descripcion& paginaSki();
void registrarSki(rt::MovieLoader& movies);

}  // namespace curso
