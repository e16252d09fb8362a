/*
 * Runs the shared course of an arcade game: start screen, play, end banner, result screen.
 * `preparaKit` wires items that must already be placed, `START` resets the state and begins play
 * at once or after a banner, and `terminaJuego` schedules `show_mess(2)`, which stores the best
 * score and writes the result texts. The row `v_` chooses the branches; the timer ids, the
 * banner's tween id and `game_paused` are the state these steps share. Derived games add their
 * rules in the virtual hooks called along the way.
 */
#include "games/kit/kit_juego.hpp"

#include "games/kit/reglas_kit.hpp"
#include "runtime/button.hpp"
#include "runtime/stage.hpp"
#include "runtime/services.hpp"
#include "runtime/store.hpp"
#include "runtime/text_field.hpp"

namespace curso {

namespace {

using rt::EventType;
using rt::TweenProperty;

constexpr const char* kStore = "game";
constexpr double kTactoMs = 200;
constexpr double kReposoOpacidad = 0.7;  // toggles that brighten on roll-over
constexpr double kReposoPulsacion = 0.5;  // toggles that brighten while pressed
constexpr double kTinteTacto = 0.3;

}  // namespace

template <class Base>
void KitJuego<Base>::exponeKit() {
  // Runs in the constructor, before any item is looked up. The page-timeline layout exposes the
  // seconds left, the other layout the mute flag.
  this->expose("score", score);
  this->expose("game_paused", game_paused);
  if (v_.disposicion == Disposicion::LineaDePagina) this->expose("t", t);
  else this->expose("mute", mute);
}

template <class Base>
rt::Clip& KitJuego<Base>::mensaje() {
  return itemsKit().template get<rt::Clip>("mess_mc");
}

template <class Base>
rt::Button& KitJuego<Base>::salida() {
  return lugarSalida().template get<rt::Button>("exitGame");
}

// ---- placing ---------------------------------------------------------------------------------

template <class Base>
KitJuego<Base>* KitJuego<Base>::kitDe(rt::Clip& mensaje) {
  // An ancestor wins over a sibling. Both casts look for a kit on the same `Base`, so a message
  // clip beside a kit of the other instantiation gets null and its last frame does nothing.
  if (auto* kit = mensaje.ancestor<KitJuego>()) return kit;
  if (rt::Container* junto = mensaje.parent())
    for (const auto& c : junto->children())
      if (auto* kit = dynamic_cast<KitJuego*>(c.get())) return kit;
  return nullptr;
}

template <class Base>
std::shared_ptr<rt::Clip> KitJuego<Base>::mensajeKit(const VarianteKit& v, const PantallasKit& pantallas) {
  const art::kit::MessageScreens p{.title = pantallas.titulo,
                                   .howToPlay = pantallas.comoJugar,
                                   .startButton = v.botonInicio,
                                   .resultFrames = v.ultimoMarcoResultado,
                                   .textsClip = v.claseTextosResultado,
                                   .resultHint = pantallas.avisoResultado,
                                   .resultHintEnd = pantallas.avisoFinal,
                                   .homeButton = pantallas.botonVolver,
                                   .homeCaption = pantallas.rotuloVolver,
                                   .settingsButton = pantallas.botonAjustes,
                                   .exitButton = pantallas.botonSalida,
                                   .extraScreen = pantallas.pantallaAjustes};
  auto m = art::kit::messageClip(p);
  // A result screen that plays on rests on its last frame, where it may hand back: the clip
  // reaches its kit as a sibling or its parent when that frame comes.
  if (const int ultimo = p.resultFrames; ultimo > 2)
    m->frameScript(ultimo, [clip = m.get(), ultimo] {
      // The script captures a raw pointer because the clip itself holds the script; a shared
      // pointer here would keep the clip alive for good. Rows that end on frame 2 need no script,
      // since `show_mess` makes that frame's call itself.
      if (auto* kit = kitDe(*clip)) kit->enMarcoResultado(ultimo);
    });
  return art::at(m, art::centred(art::kit::kMessageW), 100);
}

template <class Base>
void KitJuego<Base>::colocaKit(int desde, int hasta, const PantallasKit& pantallas,
                               LugaresKit lugares) {
  // The factory copies the screens but only points at the row, so `pantallas` may be a temporary
  // while the row must outlive the host.
  this->place(desde, hasta, "mess_mc", [v = &v_, pantallas] { return mensajeKit(*v, pantallas); });
  this->place(desde, hasta, "info_mc",
              [] { return art::at(art::kit::banner(), rt::Stage::kWidth / 2.0, 250); });
  // The resting opacity has to match what the handlers return to: 0.7 after roll-out, 0.5 after a
  // release, and 1 for rows that tint instead.
  const double reposo = v_.tacto == TactoBotones::Opacidad    ? kReposoOpacidad
                        : v_.tacto == TactoBotones::Pulsacion ? kReposoPulsacion
                                                              : 1;
  double x = lugares.toggles.x;
  // Each toggle captures its own `x` before the shared one moves on, and a toggle the row lacks
  // takes no room. From x = 20 without a pause button, the sound toggle stands at 20 and the
  // screen toggle at 20 + `kToggle` + 10.
  const auto toggle = [&](const char* nombre, auto hacer) {
    this->place(desde, hasta, nombre, [hacer, x, y = lugares.toggles.y, reposo] {
      auto b = art::at(hacer(), x, y);
      b->alpha = reposo;
      return b;
    });
    x += art::kit::kToggle + 10;
  };
  if (v_.conBotonPausa) toggle("btn_pause", art::kit::pauseToggle);
  if (v_.conBotonSonido) toggle("btn_sound", art::kit::soundToggle);
  if (v_.conBotonPantalla) toggle("btn_screen", art::kit::screenToggle);
  this->place(desde, hasta, "exitGame",
              [lugares] { return art::at(art::kit::exitGameButton(), lugares.salida.x, lugares.salida.y); });
}

// ---- set-up ----------------------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::preparaKit() {
  // Call this after `colocaKit`, on a frame where the items exist: the button, message clip and
  // toggles are fetched by name from here on.
  PaginaJuego::muestraSalida(salida(), false);
  this->listen(salida(), EventType::Click, &KitJuego::chaoGame);
  this->store(kStore);
  // The game-clip layout hides its banner in `START` instead, through `escondeAviso`.
  if (v_.disposicion == Disposicion::LineaDePagina) {
    auto& b = itemsKit().template get<rt::Clip>("info_mc");
    b.alpha = b.scaleX = b.scaleY = 0;
    b.visible = false;
  }
  this->listen(mensaje(), EventType::Click, &KitJuego::clickMensaje);
  if (v_.enterEnMensaje) this->listen(this->theStage(), EventType::KeyDown, &KitJuego::teclaMensaje);
  muestraInicio();

  rt::Container& items = itemsKit();
  const auto tacto = [&](const char* nombre) {
    auto& b = items.template get<rt::DisplayObject>(nombre);
    // Press-feel rows listen only for the press here; `pulsaBoton` adds the matching release
    // listener to the stage when it is needed.
    if (v_.tacto == TactoBotones::Pulsacion) {
      this->listen(b, EventType::Press, &KitJuego::pulsaBoton);
    } else {
      this->listen(b, EventType::RollOver, &KitJuego::sobreBoton);
      this->listen(b, EventType::RollOut, &KitJuego::fueraBoton);
    }
  };
  if (v_.conBotonSonido) {
    this->listen(items.template get<rt::DisplayObject>("btn_sound"), EventType::Click, &KitJuego::clickSonido);
    tacto("btn_sound");
  }
  if (v_.conBotonPantalla) {
    this->listen(items.template get<rt::DisplayObject>("btn_screen"), EventType::Click, &KitJuego::clickPantalla);
    tacto("btn_screen");
  }
  if (v_.conBotonPausa) {
    this->listen(items.template get<rt::DisplayObject>("btn_pause"), EventType::Click, &KitJuego::clickPausa);
    tacto("btn_pause");
  }

  // The page's frame 2 has set full volume; a stored "off" silences it at once and turns the
  // toggle a moment later.
  if (sonidoApagado(v_, this->store(kStore).get(nombreDeClave(v_.claveSonido)))) {
    this->setGlobalVolume(0);
    // With the `Volume` key the stored "off" is replayed as a click, so the toggle must still be
    // on frame 1, which `clickSonido` reads as "sound is on". Other keys set `mute` directly and
    // only turn the toggle's frame, without writing the store again.
    if (v_.claveSonido == ClaveSonido::Volume) {
      this->after(10, [this] { clickSonido(); });
    } else {
      mute = 1;
      if (v_.conBotonSonido)
        this->after(10, [this] { itemsKit().template get<rt::Clip>("btn_sound").gotoAndStop(2); });
    }
  }
  // A billion loops outlasts any visit. The music's channel is not kept in `channel`, so a later
  // `efecto` does not replace it there.
  this->sound(v_.musica.nombre,
              {.startMs = v_.musica.desdeMs, .loops = 1'000'000'000, .volume = v_.musica.volumen});
}

// ---- a game ----------------------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::START() {
  // Score, pause flag and clock are reset before `alEmpezar`, so that hook already sees the new
  // game's values.
  score = 0;
  game_paused = false;
  mensaje().visible = false;
  if (v_.disposicion == Disposicion::ClipDeJuego) escondeAviso();
  if (v_.reloj == Reloj::CuentaAtras) {
    t = v_.segundos;
    // Stopping the old timer first matters on a restart: two running timers would take two seconds
    // off `t` each second. The clock starts here, not when play begins, so 60 seconds with a 2500
    // ms start banner leaves 58 when `alComenzarJuego` runs.
    paraReloj();
    interval = this->every(1000, [this] { TIMER(); });
  }
  if (v_.conBotonPausa) {
    auto& p = itemsKit().template get<rt::Clip>("btn_pause");
    p.gotoAndStop(1);
    p.alpha = kReposoPulsacion;
    // With a start banner the toggle stays hidden and disabled until `comienzaJuego`, so the
    // player cannot pause a game that has not begun.
    p.visible = v_.avisoInicio.empty();
    habilitaPausa(v_.avisoInicio.empty());
  }
  alEmpezar();
  PaginaJuego::muestraSalida(salida(), true);
  if (v_.avisoInicio.empty()) {
    alComenzarJuego();
  } else {
    show_info(v_.avisoInicio);
    // A second `START` during the banner drops the first pending start; otherwise play would begin
    // twice.
    this->cancel(comienzo_);
    comienzo_ = this->after(v_.esperaInicioMs, [this] { comienzaJuego(); });
  }
}

template <class Base>
void KitJuego<Base>::comienzaJuego() {
  // The timer has fired, so its id is cleared before a later `cancel` could use it.
  comienzo_ = 0;
  if (v_.conBotonPausa) {
    auto& p = itemsKit().template get<rt::Clip>("btn_pause");
    // Opacity goes to 0 before the toggle is shown, so that it fades in rather than appearing at
    // once.
    p.alpha = 0;
    p.visible = true;
    this->tween(p, {{TweenProperty::Alpha, {kReposoPulsacion}}}, {.durationMs = 300});
    habilitaPausa(true);
  }
  alComenzarJuego();
}

template <class Base>
void KitJuego<Base>::TIMER() {
  // The timer itself keeps running during a pause; its ticks just take nothing off `t`.
  if (v_.relojQuietoEnPausa && game_paused) return;
  --t;
  // `alTic` sees the reduced value, 0 included. When `t` is 1, a tick makes it 0, calls `alTic`,
  // stops the clock and then calls `alAcabarTiempo`, which may therefore call `terminaJuego` or
  // start a new clock.
  alTic();
  if (t <= 0) {
    paraReloj();
    alAcabarTiempo();
  }
}

template <class Base>
void KitJuego<Base>::paraReloj() {
  this->cancel(interval);
  interval = 0;
}

template <class Base>
void KitJuego<Base>::terminaJuego(const std::string& aviso) {
  paraReloj();
  // A game may end while its start banner still shows; without this cancel, play would begin after
  // the end.
  this->cancel(comienzo_);
  comienzo_ = 0;
  if (v_.conBotonPausa) {
    // Disabling comes before the fade because the toggle can still be clicked while it fades.
    habilitaPausa(false);
    this->tween(itemsKit().template get<rt::DisplayObject>("btn_pause"),
                {{TweenProperty::Alpha, {0}}}, {.durationMs = 300});
  }
  if (!aviso.empty()) show_info(aviso);
  // A repeated end replaces the pending result screen, so only one comes, counted from the last
  // call.
  cancelaResultado();
  resultadoPendiente_ = this->after(v_.finAResultadoMs, [this] {
    // Cleared before the screen is shown, so a later `dejaResultado` finds nothing due and does
    // not store the score again.
    resultadoPendiente_ = 0;
    show_mess(2);
  });
}

template <class Base>
void KitJuego<Base>::cancelaResultado() {
  this->cancel(resultadoPendiente_);
  resultadoPendiente_ = 0;
}

template <class Base>
void KitJuego<Base>::dejaResultado() {
  // Zero means that no game has ended or that its result screen has already stored the score.
  // Otherwise call this before `score` is reset, since `guardaMejor` reads it.
  if (resultadoPendiente_ == 0) return;
  cancelaResultado();
  guardaMejor();
}

template <class Base>
void KitJuego<Base>::devuelvePagina() {
  PaginaJuego::devuelveDesde(*this);
}

template <class Base>
void KitJuego<Base>::efecto(const SonidoKit& s) {
  channel = this->sound(s.nombre, {.startMs = s.desdeMs, .volume = s.volumen});
}

// ---- the banner ------------------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::show_info(const std::string& texto) {
  auto& b = itemsKit().template get<rt::Clip>("info_mc");
  b.template get<rt::TextField>("txt").setText(texto);
  // Two tweens must not drive the same banner: a fade still running from the previous text would
  // pull the new one down.
  this->cancelTween(tweenAviso_);
  b.alpha = 0;
  b.visible = false;
  if (v_.estiloAviso == EstiloAviso::Salto) {
    b.scaleX = b.scaleY = 0;
    tweenAviso_ = this->tween(
        b, {{TweenProperty::Alpha, {1}}, {TweenProperty::ScaleX, {1}}, {TweenProperty::ScaleY, {1}}},
        {.durationMs = 700, .ease = rt::Ease::BackOut, .overshoot = 3,
         .onComplete = [this] { hide_info(); }});
  } else {
    // "Pause" stays until the next banner or the next start.
    const bool queda = texto == "Pause";
    // `queda` is copied into the callback because `texto` is a reference that may be gone 700 ms
    // later. The match is exact, so the word here and the one in `alternaPausa` must change
    // together. The jumping style has no such exception.
    tweenAviso_ = this->tween(b, {{TweenProperty::Alpha, {1}}},
                              {.durationMs = 700, .onComplete = [this, queda] {
                                 if (!queda) hide_info();
                               }});
  }
  efecto(v_.sonidoAviso);
}

template <class Base>
void KitJuego<Base>::hide_info() {
  auto& b = itemsKit().template get<rt::Clip>("info_mc");
  std::vector<rt::TweenTarget> hacia = {{TweenProperty::Alpha, {0}}};
  if (v_.estiloAviso == EstiloAviso::Salto) {
    hacia.push_back({TweenProperty::ScaleX, {0}});
    hacia.push_back({TweenProperty::ScaleY, {0}});
  }
  // The fade shares `tweenAviso_` with the appearance, so the next banner can cancel it.
  // Exponential ease-in holds the text readable: halfway, at 750 ms, opacity has dropped only
  // about 3 %.
  tweenAviso_ = this->tween(b, std::move(hacia), {.durationMs = 1500, .ease = rt::Ease::ExpoIn});
}

template <class Base>
void KitJuego<Base>::escondeAviso() {
  // Cancel first, or a running tween would bring the opacity back after it is set to 0.
  this->cancelTween(tweenAviso_);
  auto& b = itemsKit().template get<rt::Clip>("info_mc");
  b.alpha = 0;
  b.visible = false;
}

// ---- the message clip ------------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::show_mess(int marco) {
  auto& m = mensaje();
  // A longer result screen plays from frame 2 to its last frame, whose script then calls
  // `enMarcoResultado`. Every other screen stands still.
  if (marco == 2 && v_.ultimoMarcoResultado > 2) m.gotoAndPlay(2);
  else m.gotoAndStop(marco);
  m.visible = true;
  // The hook runs before the start button is wired or the result texts are written, so text a game
  // sets in those fields here is overwritten.
  alMostrarMensaje(marco);
  if (marco == 1) muestraInicio();
  if (marco == 2) {
    resultado();
    // Comes after `resultado` because this step may hand back to the page, and the best score must
    // be stored by then.
    enMarcoResultado(2);
  }
}

template <class Base>
void KitJuego<Base>::muestraInicio() {
  // `clickMensaje` comes straight here without `show_mess`, so `alMostrarMensaje(1)` is not called
  // on that way back. Work needed on every return to the start screen belongs in
  // `alMostrarInicio`.
  auto& m = mensaje();
  m.gotoAndStop(1);
  auto& inicio = m.template get<rt::DisplayObject>(v_.botonInicio);
  this->listen(inicio, EventType::Click, &KitJuego::clickInicio);
  if (v_.tacto == TactoBotones::Pulsacion) {
    this->listen(inicio, EventType::Press, &KitJuego::pulsaBoton);
  } else {
    this->listen(inicio, EventType::RollOver, &KitJuego::sobreInicio);
    this->listen(inicio, EventType::RollOut, &KitJuego::fueraInicio);
  }
  alMostrarInicio();
}

template <class Base>
double KitJuego<Base>::guardaMejor() {
  rt::LocalStore& so = this->store(kStore);
  const auto guardado = so.get("max_score");
  // Rows with a best in memory write it back on every result; the others write only when the score
  // beats what is stored.
  if (v_.mejorEnMemoria) {
    mejorEnMemoria_ = mejorTrasResultado(mejorEnMemoria_, guardado, score);
    so.set("max_score", mejorEnMemoria_);
  } else if (esNuevoMejor(guardado, score)) {
    so.set("max_score", score);
  }
  // If the store gives back nothing that reads as a number, the current score is shown as the
  // best.
  return comoNumero(so.get("max_score")).value_or(score);
}

template <class Base>
void KitJuego<Base>::resultado() {
  // Storing comes first, so a new record already shows in the best-score line.
  const double mejor = guardaMejor();
  auto& m = mensaje();
  // The two text fields lie on the message clip itself, or inside `score_mc` under the row's class
  // name.
  rt::Container& textos = v_.claseTextosResultado.empty()
                              ? static_cast<rt::Container&>(m)
                              : m.template get<rt::Container>("score_mc." + v_.claseTextosResultado);
  art::kit::setResultLine(textos.template get<rt::TextField>("txt_score"), lineaResultado(v_, v_.textoPuntaje, score));
  art::kit::setResultLine(textos.template get<rt::TextField>("txt_max_score"), lineaResultado(v_, v_.textoMejor, mejor));
}

template <class Base>
void KitJuego<Base>::enMarcoResultado(int marco) {
  // Only frame 2 and the last frame of a longer result screen arrive here, so the row's sound and
  // hand-back frames take effect only with one of those numbers.
  if (marco == v_.marcoSonidoResultado) efecto(v_.sonidoResultado);
  if (marco == v_.marcoDevolucion) devuelvePagina();
}

template <class Base>
void KitJuego<Base>::clickInicio() {
  START();
}

template <class Base>
void KitJuego<Base>::clickMensaje() {
  // Only frame 2 itself reacts: a result screen that has played past it ignores clicks, and so
  // does the start screen outside its button.
  if (v_.vuelveAlInicioDesdeResultado && mensaje().currentFrame() == 2) muestraInicio();
}

template <class Base>
void KitJuego<Base>::teclaMensaje(rt::Event& e) {
  if (e.keyCode != rt::key::Enter) return;
  auto& m = mensaje();
  const PaginaJuego* pagina = PaginaJuego::de(*this);
  // The listener sits on the stage and hears ENTER at any time, so the key counts only while the
  // message is visible and the page stands on its game frame.
  if (!m.visible || !pagina || pagina->currentFrame() != pagina->marcoDeJuego()) return;
  if (m.currentFrame() == 1) clickInicio();
  else clickMensaje();
}

// ---- toggles ---------------------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::clickSonido() {
  auto& b = itemsKit().template get<rt::Clip>("btn_sound");
  // The toggle's frame is the state: 1 means the sound is on, so this click turns it off.
  const bool apaga = b.currentFrame() == 1;
  PaginaJuego::ponSonido(*this, b, !apaga, v_.fundidoSonidoMs);
  if (v_.claveSonido == ClaveSonido::Volume) {
    // The two kinds of key store opposite values: sound off is 0 under `Volume` but 1 under a mute
    // key.
    this->store(kStore).set(nombreDeClave(v_.claveSonido), apaga ? 0 : 1);
  } else {
    mute = apaga ? 1 : 0;
    this->store(kStore).set(nombreDeClave(v_.claveSonido), mute);
  }
}

template <class Base>
void KitJuego<Base>::clickPantalla() {
  this->settings().setFullScreen(!this->settings().fullScreen());
}

template <class Base>
void KitJuego<Base>::clickPausa() {
  // The check is made here only; code that calls `alternaPausa` directly bypasses it.
  if (pausaHabilitada_) alternaPausa();
}

template <class Base>
void KitJuego<Base>::alternaPausa() {
  // The flag flips first, so the toggle, the banner and `alPausar` all follow the new state. The
  // kit freezes no more than its countdown, and that only in rows with `relojQuietoEnPausa`; the
  // game stops its own motion in `alPausar`.
  game_paused = !game_paused;
  if (v_.conBotonPausa) itemsKit().template get<rt::Clip>("btn_pause").gotoAndStop(game_paused ? 2 : 1);
  show_info(game_paused ? "Pause" : "Play");
  alPausar(game_paused);
}

template <class Base>
void KitJuego<Base>::habilitaPausa(bool habilitada) {
  // Call only in rows with a pause button, since `btn_pause` is fetched without a check.
  pausaHabilitada_ = habilitada;
  itemsKit().template get<rt::DisplayObject>("btn_pause").buttonMode = habilitada;
}

// ---- how the buttons feel ----------------------------------------------------------------------

template <class Base>
void KitJuego<Base>::sobreBoton(rt::Event& e) {
  // Opacity rows go from 0.7 to 1; tint rows blend in 30 % white instead.
  if (v_.tacto == TactoBotones::Opacidad)
    this->tween(*e.currentTarget, {{TweenProperty::Alpha, {1}}}, {.durationMs = kTactoMs});
  else
    this->tween(*e.currentTarget, {{TweenProperty::Tint, {kTinteTacto}}},
                {.durationMs = kTactoMs, .tintColor = 0xFFFFFF});
  efecto(v_.sonidoTacto);
}

template <class Base>
void KitJuego<Base>::fueraBoton(rt::Event& e) {
  if (v_.tacto == TactoBotones::Opacidad)
    this->tween(*e.currentTarget, {{TweenProperty::Alpha, {kReposoOpacidad}}}, {.durationMs = kTactoMs});
  else
    this->tween(*e.currentTarget, {{TweenProperty::Tint, {kTinteTacto}}},
                {.durationMs = kTactoMs, .tintColor = 0x000000});
}

template <class Base>
void KitJuego<Base>::sobreInicio() {
  auto& parte = mensaje().template get<rt::DisplayObject>(v_.botonInicio + "." + v_.hijoTactoInicio);
  this->tween(parte, {{TweenProperty::Tint, {v_.cantidadTinteInicio}}},
              {.durationMs = v_.duracionTinteInicioMs, .tintColor = v_.tinteInicio});
  efecto(v_.sonidoTactoInicio);
}

template <class Base>
void KitJuego<Base>::fueraInicio() {
  auto& parte = mensaje().template get<rt::DisplayObject>(v_.botonInicio + "." + v_.hijoTactoInicio);
  // The same tint colour is kept while its amount falls to 0, so the part fades back without
  // passing through another colour.
  this->tween(parte, {{TweenProperty::Tint, {0}}},
              {.durationMs = v_.duracionTinteInicioMs, .tintColor = v_.tinteInicio});
}

// Game-clip layout: a press brightens a toggle (or darkens the start button's face) until the
// release, wherever it happens.
template <class Base>
void KitJuego<Base>::conTacto(rt::DisplayObject& boton) {
  // On release a button without `bg_mc` is left at opacity 0.5, whatever it had before the press.
  this->listen(boton, EventType::Press, &KitJuego::pulsaBoton);
}

template <class Base>
void KitJuego<Base>::pulsaBoton(rt::Event& e) {
  rt::DisplayObject& b = *e.currentTarget;
  auto* c = dynamic_cast<rt::Container*>(&b);
  if (auto* fondo = c ? c->find("bg_mc") : nullptr) fondo->colorTransform = rt::ColorTransform::brightness(-0.3);
  else b.alpha = 1;
  efecto(v_.sonidoTacto);
  // The button is remembered through a `Ref` because the release may come anywhere on the stage,
  // where the event no longer names it.
  pulsado_ = rt::Ref<rt::DisplayObject>(b);
  this->listen(this->theStage(), EventType::Release, &KitJuego::sueltaBoton);
}

template <class Base>
void KitJuego<Base>::sueltaBoton() {
  this->unlisten(this->theStage(), EventType::Release, &KitJuego::sueltaBoton);
  // The button may be gone before the release, in which case only the listener and the reference
  // are cleared.
  if (auto* b = pulsado_.get()) {
    auto* c = dynamic_cast<rt::Container*>(b);
    // This resets the whole colour transform, so a face that carries a colour transform of its own
    // loses it after the first press.
    if (auto* fondo = c ? c->find("bg_mc") : nullptr) fondo->colorTransform = {};
    else b->alpha = kReposoPulsacion;
  }
  pulsado_ = {};
}

// The template's bodies live in this source file, so a kit on another base needs its own
// instantiation here and the matching `extern template` in the header.
template class KitJuego<rt::Clip>;
template class KitJuego<PaginaJuego>;

}  // namespace curso
