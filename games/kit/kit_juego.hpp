#pragma once
// `KitJuego`: what the arcade games of page 7 share (exit-game button, banner, message clip with
// its start and result screens, best score and sound setting in the store "game", sound,
// full-screen and pause toggles, the countdown, the hand-back to the page), on top of the clip
// that holds the game: the page itself (`KitJuego<PaginaJuego>`, page-timeline layout) or a game
// clip of its own (`KitJuego<rt::Clip>`, game-clip layout). Each game gives its row of the
// variant table (variante_kit.hpp), places the kit's items with `colocaKit`, calls `preparaKit`
// on its set-up frame and adds its rules through the hooks below. See games/kit/README.md.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/game_kit.hpp"
#include "games/kit/variante_kit.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/clip.hpp"
#include "runtime/sound.hpp"

namespace curso {

// The game's own texts on the message clip's screens.
struct PantallasKit {
  std::string titulo{};                // the start screen's title
  std::vector<std::string> comoJugar{};  // its lines below the title
  // A line below the result texts ("" for none); on a result screen that plays on, "{s}" counts
  // the seconds to its last frame, which shows `avisoFinal`.
  std::string avisoResultado{}, avisoFinal{};
  std::string botonVolver{};           // the result screen's button to the start screen ("" none)
  std::string rotuloVolver{};          // its caption
  std::string botonAjustes{}, botonSalida{};  // further start-screen buttons ("" none)
  // The screen on the frame after the result screen, placing its parts on the message clip.
  std::function<void(rt::Clip&, int)> pantallaAjustes{};
};

// Where the kit's items stand (stage pixels, the host's space): the row of toggles starts at
// `toggles` and runs to the right; the exit-game button's top-left corner.
struct LugaresKit {
  rt::Point toggles{20, 48};  // below the page's caption
  rt::Point salida{830, 446};
};

template <class Base>
class KitJuego : public Base {
 public:
  template <class... A>
  explicit KitJuego(const VarianteKit& variante, A&&... base)
      : Base(std::forward<A>(base)...), v_(variante) {
    exponeKit();
  }

  // ---- the kit's operations ----
  void START();                              // the start button, or ENTER on the start screen
  void show_info(const std::string& texto);  // the banner
  void hide_info();                          // the banner goes, when its appearance ends
  void show_mess(int marco);                 // the message clip on that frame, shown
  void TIMER();                              // one second of the countdown
  virtual void chaoGame() = 0;               // the exit-game button: each game's exit effect

  const VarianteKit& variante() const { return v_; }

  // The row's message clip with the game's screens, in its place on the stage; a result screen
  // that plays on calls its kit's result step on its last frame. `colocaKit` places it; a game
  // that keeps the kit's items elsewhere places it itself.
  static std::shared_ptr<rt::Clip> mensajeKit(const VarianteKit& v, const PantallasKit& pantallas);

 protected:
  // ---- what a game calls ----
  // Places the kit's items on the host's timeline from `desde` to `hasta`: the message clip and
  // the banner, the toggles of the row and the exit-game button, in that order.
  void colocaKit(int desde, int hasta, const PantallasKit& pantallas,
                 LugaresKit lugares = {});
  // The set-up, once per visit: the exit-game button hidden with its handler, the message clip's
  // input, the banner hidden (page-timeline layout), the stored sound setting, the music.
  void preparaKit();
  // The end of a game: the countdown stops, the pause toggle is disabled and fades out, the
  // banner shows `aviso` (unless empty), and the result screen comes after the row's delay.
  void terminaJuego(const std::string& aviso);
  void cancelaResultado();  // the result screen still due after an end does not come
  // The page leaves before the result screen still due after an end: that screen does not come,
  // but the game's best score is stored as the screen would have stored it.
  void dejaResultado();
  void paraReloj();
  void alternaPausa();   // the pause toggle's click (also lesson 8's SPACE key)
  void devuelvePagina();  // the hand-back: the page plays on from where it stands
  // An effect sound on a new channel, which becomes `channel`.
  void efecto(const SonidoKit& sonido);
  // A button of the game's own with the row's press feel (game-clip layout): a press brightens
  // it, or darkens its face "bg_mc" if it has one, with the row's sound, until the release.
  void conTacto(rt::DisplayObject& boton);

  // The best score known while the page is open (rows that keep one in memory).
  double mejorDeLaVisita() const { return mejorEnMemoria_; }

  // Where the kit's items lie: the host itself unless a game keeps them elsewhere.
  virtual rt::Container& itemsKit() { return *this; }
  virtual rt::Container& lugarSalida() { return *this; }

  // ---- the game's part ----
  virtual void alEmpezar() {}          // in START, after the kit's own steps
  virtual void alComenzarJuego() {}    // play begins: at once, or after the row's start banner
  virtual void alTic() {}              // the countdown took a second off `t`
  virtual void alAcabarTiempo() {}     // the countdown reached 0 (it has stopped)
  virtual void alMostrarMensaje(int) {}  // show_mess moved the message clip to that frame
  virtual void alMostrarInicio() {}      // the start screen shows, its start button wired
  virtual void alPausar(bool) {}       // the pause toggle froze (true) or released the game

  // ---- the fields every kit copy has ----
  int score = 0;
  bool game_paused = false;
  rt::SoundChannel channel;
  int t = 0;                // page-timeline layout: seconds left
  rt::TimerId interval = 0;  // the countdown's timer
  int mute = 0;             // game-clip layout: 1 sound off, 0 on

 private:
  // The kit a message clip belongs to: an ancestor, or a sibling that keeps its items beside it.
  static KitJuego* kitDe(rt::Clip& mensaje);
  void exponeKit();
  rt::Clip& mensaje();
  rt::Button& salida();
  void muestraInicio();  // the message clip on its start screen, its start button wired
  void resultado();      // the best score and the result texts
  double guardaMejor();  // the best score stored by the result step; returns the best shown
  void enMarcoResultado(int marco);
  void comienzaJuego();
  void escondeAviso();
  void habilitaPausa(bool habilitada);

  void clickInicio();
  void clickMensaje();
  void teclaMensaje(rt::Event& e);
  void clickSonido();
  void clickPantalla();
  void clickPausa();
  void sobreBoton(rt::Event& e);
  void fueraBoton(rt::Event& e);
  void sobreInicio();
  void fueraInicio();
  void pulsaBoton(rt::Event& e);
  void sueltaBoton();

  const VarianteKit& v_;
  rt::TweenId tweenAviso_ = 0;
  rt::TimerId resultadoPendiente_ = 0;
  rt::TimerId comienzo_ = 0;
  bool pausaHabilitada_ = false;
  double mejorEnMemoria_ = 0;  // lesson 5: the best of this visit
  rt::Ref<rt::DisplayObject> pulsado_;
};

extern template class KitJuego<rt::Clip>;
extern template class KitJuego<PaginaJuego>;

}  // namespace curso
