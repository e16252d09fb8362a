/*
 * Carries a round forward by chaining listeners. The constructor only places pieces; the script of
 * frame 1 wires them and shows the start card, whose release sets off the ready-go clip, and that
 * clip in turn starts the per-frame loop. Virtual hooks let the derived game fill in its part at
 * each stage. The measuring of _timeDelta runs from the wiring on, apart from the loop that uses
 * it.
 */
#include "games/catch/juego_atrapar.hpp"

#include "art/game_catch.hpp"
#include "art/game_kit.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/services.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"

namespace curso::atrapar {

namespace {

// The toggles and the exit button, bottom right of the play area: clear of the shell's exit
// button and of the page bar.
constexpr double kControlesY = 448;
constexpr double kMuteX = 700, kQualityX = 752;
constexpr double kExitX = 812;
// Above every part of the layout.
constexpr int kCapaControles = 1000;

rt::RenderQuality calidad(int q) {
  return q == 1 ? rt::RenderQuality::Low : q == 2 ? rt::RenderQuality::Medium : rt::RenderQuality::High;
}

}  // namespace

std::string sonidoAmbiente(const Ficha& f) { return "SND_ambience" + f.sufijo; }

// ---- the game-over screen -----------------------------------------------------------------------

PantallaFin::PantallaFin(const Ficha& f) : rt::Clip(f.marcosFin) {
  name = "MC_gameOverScreen" + f.sufijo;
  place(1, f.marcosFin, "card", [caption = f.leyendaFin] { return art::catcher::gameOverCard(caption); });
  const bool para = f.paraAlDevolver;
  // The script runs long after the constructor, so it holds a copy of the flag and not the
  // reference f. Without the stop the clip plays on past the hand-back.
  frameScript(f.marcoDevuelve, [this, para] {
    if (para) stop();
    PaginaJuego::devuelveDesde(*this);
  });
}

JuegoAtrapar* PantallaFin::juego() { return ancestor<JuegoAtrapar>(); }

void PantallaFin::arranca() {
  alpha = 0;
  onEachFrame(&PantallaFin::gameOverAnimation);
}

// Adds a tenth per frame; the frame that finds alpha at 1 or more ends the fade. Only then is the
// release handler set, so a click during the fade does nothing.
void PantallaFin::gameOverAnimation() {
  if (alpha < 1) {
    alpha += 0.1;
    return;
  }
  stopEachFrame(&PantallaFin::gameOverAnimation);
  get("card.hint").visible = true;
  buttonMode = true;
  listen(*this, rt::EventType::Release, &PantallaFin::restartGame);
}

void PantallaFin::restartGame() {
  if (auto* j = juego()) j->restartGame(*this);
}

// ---- the skeleton ---------------------------------------------------------------------------------

JuegoAtrapar::JuegoAtrapar(Ficha ficha) : rt::Clip(1), ficha_(std::move(ficha)) {
  expose("_gameQuality", _gameQuality);
  expose("_timeDelta", _timeDelta);
  place(1, 1, "stageArea_mc", [] { return art::catcher::area(kAreaW, kAreaH); });
  // The lowest of the three control layers: bajoLosControles inserts at this clip's index and so
  // stays beneath all three.
  place(1, 1, "mute_mc", [] {
    auto t = art::kit::soundToggle();
    t->x = kMuteX;
    t->y = kControlesY;
    return t;
  }, kCapaControles);
  place(1, 1, "exitGame", [] {
    auto b = art::kit::exitGameButton();
    b->x = kExitX;
    b->y = kControlesY + 2;
    return b;
  }, kCapaControles + 1);
  place(1, 1, "quality_mc", [] {
    auto q = art::catcher::qualityToggle();
    q->x = kQualityX;
    q->y = kControlesY;
    return q;
  }, kCapaControles + 2);
  // setUp reaches the pure virtual initializationPropia, which must not be called from this
  // constructor, while the derived part does not exist yet.
  frameScript(1, [this] { setUp(); });
}

void JuegoAtrapar::setUp() {
  stop();
  auto& salida = get<rt::Button>("exitGame");
  PaginaJuego::muestraSalida(salida, false);
  listen(salida, rt::EventType::Click, &JuegoAtrapar::chaoGame);
  auto& m = get<rt::Clip>("mute_mc");
  m.buttonMode = true;
  m.gotoAndStop(1);
  listen(m, rt::EventType::Release, &JuegoAtrapar::mute);
  settings().setQuality(rt::RenderQuality::High);
  // 3 stands for High in calidad and is also the toggle's frame; the three are set together and
  // must agree.
  _gameQuality = 3;
  auto& q = get<rt::Clip>("quality_mc");
  q.buttonMode = true;
  q.gotoAndStop(3);
  listen(q, rt::EventType::Release, &JuegoAtrapar::quality);
  _lastTime = _currentTime = _timeDelta = 0;
  // Started well before play: the first delta counts from 0 and so spans all of nowMs(), which
  // must not reach the game's clock.
  onEachFrame(&JuegoAtrapar::timeCheck);
  initialization();
}

void JuegoAtrapar::initialization() {
  // Hidden, but its width and height still serve as the measure for cards and play.
  stageArea().visible = false;
  initializationPropia();
  auto pantalla = art::catcher::startScreen(ficha_.titulo, ficha_.lineas);
  pantalla->name = "MC_gameStartScreen" + ficha_.sufijo;
  centraTarjeta(*pantalla);
  inicio_ = add(pantalla);
  listen(*inicio_, rt::EventType::Release, &JuegoAtrapar::startGameClick);
  sound(sonidoAmbiente(ficha_), {.startMs = 0, .loops = 9999});
}

void JuegoAtrapar::startGameClick() {
  unlisten(*inicio_, rt::EventType::Release, &JuegoAtrapar::startGameClick);
  removeChild(*inicio_);
  startGame();
}

void JuegoAtrapar::startGame() {
  // The start values are in place before the ready-go clip appears, because the loop begins while
  // that clip is still playing.
  startGamePropio();
  auto listos = art::catcher::readyGo(ficha_.marcosListos, ficha_.marcoGo);
  listos->name = "MC_readyGo" + ficha_.sufijo;
  listos->x = stageArea().width() / 2;
  listos->y = stageArea().height() / 2;
  listos_ = add(listos);
  listen(*listos_, rt::EventType::Frame, &JuegoAtrapar::readyGoAnim);
}

void JuegoAtrapar::readyGoAnim() {
  rt::Clip& l = *listos_;
  // Raised again each frame, to stay above pieces added since the last one.
  raiseChild(l);
  // With the default 45 frames and marcoGo 30, the loop already runs beneath the clip's last 15
  // frames.
  if (l.currentFrame() == ficha_.marcoGo) {
    onEachFrame(&JuegoAtrapar::animation);
    alEmpezarJuego();
  }
  if (l.currentFrame() == l.totalFrames()) {
    unlisten(l, rt::EventType::Frame, &JuegoAtrapar::readyGoAnim);
    removeChild(l);
  }
}

void JuegoAtrapar::timeCheck() {
  _lastTime = _currentTime;
  _currentTime = nowMs();
  _timeDelta = (_currentTime - _lastTime) * 0.001;
}

void JuegoAtrapar::gameOver() {
  stopEachFrame(&JuegoAtrapar::animation);
  auto pantalla = rt::make<PantallaFin>(ficha_);
  rt::Ref<PantallaFin> ref(*pantalla);
  bajoLosControles(pantalla);
  centraTarjeta(*ref);
  // Comes before puntaje() is read, so the card shows the score as this hook leaves it.
  gameOverPropio(*ref);
  ref->get<rt::TextField>("card.totalScore_txt").setText(std::to_string(puntaje()));
  ref->arranca();
}

// Starts no new round here: it silences the game and gives the page back.
void JuegoAtrapar::restartGame(PantallaFin& pantalla) {
  removeChild(pantalla);  // and its release handler with it
  stopAllSounds();
  setGlobalVolume(0);
  PaginaJuego::devuelveDesde(*this);
}

void JuegoAtrapar::chaoGame() {
  stopAllSounds();
  setGlobalVolume(0);
  gameOver();
}

void JuegoAtrapar::mute() { ponMute(true); }
void JuegoAtrapar::unmute() { ponMute(false); }

void JuegoAtrapar::ponMute(bool mudo) {
  auto& m = get<rt::Clip>("mute_mc");
  PaginaJuego::ponSonido(*this, m, !mudo);
  // Exactly one of the two handlers listens at a time. After mute() the next release calls
  // unmute(), and the reverse; setUp begins with mute.
  unlisten(m, rt::EventType::Release, mudo ? &JuegoAtrapar::mute : &JuegoAtrapar::unmute);
  listen(m, rt::EventType::Release, mudo ? &JuegoAtrapar::unmute : &JuegoAtrapar::mute);
}

void JuegoAtrapar::quality() {
  _gameQuality = _gameQuality == 3 ? 1 : _gameQuality + 1;
  settings().setQuality(calidad(_gameQuality));
  get<rt::Clip>("quality_mc").gotoAndStop(_gameQuality);
}

void JuegoAtrapar::bajoLosControles(std::shared_ptr<rt::DisplayObject> o) {
  // The new piece takes the toggle's index and pushes the toggle up by one, so a later piece lands
  // above an earlier one.
  addChildAt(std::move(o), childIndex(get("mute_mc")));
}

void JuegoAtrapar::centraTarjeta(rt::DisplayObject& tarjeta) {
  tarjeta.x = (stageArea().width() - art::catcher::kCardW) / 2;
  tarjeta.y = (kControlesY - art::catcher::kCardH) / 2;
}

rt::Point JuegoAtrapar::puntero() { return globalToLocal(theStage().pointer()); }

void JuegoAtrapar::muestraSalida() { PaginaJuego::muestraSalida(get<rt::Button>("exitGame"), true); }

}  // namespace curso::atrapar
