/*
 * Runs a bouncing game in which the hero keeps its x while mushrooms, coins and birds scroll past.
 * alEmpezar lays out a run and starts the countdown; MOVE then registers FRAME, which handles
 * steering, the fall, collisions and recycling in a fixed order. A fall, an empty clock and the
 * exit button all lead to DIE, and FRAME goes on until a message screen comes and alMostrarMensaje
 * stops it. Birds live in parallel arrays sharing one index, while mushroom_pos and bird_pos hold
 * the place of the next recycled item. The settings screen changes the sound and control settings
 * and stores them.
 */
#include "games/scroller/rebotes.hpp"

#include <algorithm>
#include <cmath>

#include "art/game_kit.hpp"
#include "art/game_runner.hpp"
#include "art/game_scroller.hpp"
#include "games/scroller/reglas_rebotes.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "runtime/store.hpp"

namespace curso {

namespace {

// Both pools are filled once in preparaJuego and then reused: an item that leaves on the left goes
// back to the right-hand end of its row.
constexpr int kSetas = 15, kPajaros = 3;

const SonidoKit kSalto{"snd_jumpL7P7", 180, 0.08};
const SonidoKit kSeta{"snd_mashroomL7P7", 190, 0.2};
const SonidoKit kMoneda{"snd_coinL7P7", 130, 1};
const SonidoKit kPajaroCae1{"bird_die1L7P7", 120, 0.8};
const SonidoKit kPajaroCae2{"bird_die2L7P7", 120, 0.8};
const SonidoKit kGolpe{"snd_killL7P7", 40, 0.8};
const SonidoKit kCaida{"snd_dieL7P7", 180, 0.4};

// Halves round upwards, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
int redondea(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// The layout keeps the play field clear: the hero's column (it bounces at x 305 from near the
// top of the stage down to the ground) and the band of birds, coins and mushrooms below
// y 190 hold none of the game's controls, which stand in the sky above, and the field ends above
// the course's page bar (art::scroller::kFieldFoot).
constexpr double kBoton = 72;  // the hold-to-move buttons
const rt::Point kIzquierda{20, 40}, kDerecha{104, 40};
const rt::Point kConmutadores{20, 124};  // the pause toggle, then the back button
const rt::Point kSalida{830, 72};        // below the course's own exit button
const rt::Point kAviso{535, 143};        // the banner's middle, right of the hero's column

}  // namespace

std::vector<std::string> JuegoRebotes::sonidos() {
  return {kSalto.nombre, kSeta.nombre, kMoneda.nombre, kPajaroCae1.nombre, kPajaroCae2.nombre,
          kGolpe.nombre, kCaida.nombre};
}

JuegoRebotes::JuegoRebotes() : KitJuego(varianteKit(7), 1) {
  expose("speed", speed);
  expose("gravity", gravity);
  expose("jump_now", jump_now);
  expose("move_left", move_left);
  expose("move_right", move_right);
  expose("use_accelerometer", use_accelerometer);
  // A getter is used because the sensitivity is optional: as long as none has been set, readers
  // get an empty Value rather than a made-up number.
  exposeGetter("accelerometer_sensitivity", [this] {
    return accelerometer_sensitivity ? rt::Value(*accelerometer_sensitivity) : rt::Value();
  });
  expose("mushroom_pos", mushroom_pos);
  expose("bird_pos", bird_pos);
  expose("_timeLeft", _timeLeft);

  constexpr double kW = rt::Stage::kWidth, kH = rt::Stage::kHeight;
  place(1, 1, "bg_mc", [] { return art::scroller::background(kW, kH); });
  // The clouds stay in the sky above the birds, which are drawn below them.
  const double alturas[3] = {150, 130, 120}, escalas[3] = {0.7, 1, 1.2};
  // The layers stand 280 px apart, at x 140, 420 and 700, and are named c1 to c3.
  for (int k = 0; k < 3; ++k)
    place(1, 1, "c" + std::to_string(k + 1),
          [k, alturas, escalas] { return art::at(art::runner::cloudLayer(420, escalas[k]), 140 + 280 * k, alturas[k]); });
  // No tilt on this device: the sign of tilt steering is not shown.
  place(1, 1, "tilt_mc", [] {
    auto s = art::at(art::scroller::tiltSign(), 760, 56);
    s->visible = false;
    return s;
  });
  // The hero is drawn behind the ground, into which it falls out of sight when it misses.
  place(1, 1, "hero", [] { return art::at(art::scroller::hero(), rebotes::kHeroeX, rebotes::kHeroeY); });
  place(1, 1, "ground_mc", [] {
    return art::at(art::scroller::ground(), -10, art::scroller::kFieldBottom - art::scroller::kGroundDepth);
  });
  place(1, 1, "head_84", [] {
    auto h = art::at(art::scroller::head(), 200, 58);
    // It rests on its first frame for a while, then nods once.
    h->frameScript(1, [c = h.get()] {
      // The script captures the plain pointer and not h: it is stored in the clip itself, so a
      // shared pointer inside it would keep the clip alive for good.
      c->stop();
      c->after(3000 * c->random(), [c] { c->play(); });
    });
    return h;
  });
  place(1, 1, "txt_score", [] { return art::at(art::text("", art::type::title, 200, 32), 345, 54); });
  place(1, 1, "timeLeft_txt", [] { return art::at(art::text("", art::type::title, 80, 32), 555, 54); });
  place(1, 1, "life_mc", [] { return art::at(art::scroller::lives(rebotes::kVidas), 645, 56); });
  place(1, 1, "btn_left", [] {
    return art::at(art::scroller::holdButton(art::scroller::Direction::Left, kBoton), kIzquierda.x, kIzquierda.y);
  });
  place(1, 1, "btn_right", [] {
    return art::at(art::scroller::holdButton(art::scroller::Direction::Right, kBoton), kDerecha.x, kDerecha.y);
  });
  colocaKit(1, 1,
            {.titulo = "Bounce along",
             .comoJugar = {"Hold the \u25C0 \u25B6 buttons to roll left or right.",
                           "Bounce from mushroom to mushroom. Don't fall!",
                           "A coin is 10 points. Land on a bird: 50 points.",
                           "A bird that touches you any other way takes a heart.",
                           "You have 90 seconds."},
             .botonAjustes = "btn_settings",
             .botonSalida = "btn_exit",
             .pantallaAjustes = art::scroller::settingsScreen},
            {.toggles = kConmutadores, .salida = kSalida});
  place(1, 1, "btn_back", [] {
    auto b = art::at(art::kit::backButton(), kConmutadores.x + art::kit::kToggle + 10, kConmutadores.y);
    // The back button starts out hidden; MOVE fades it in once the hero moves, and stop_controls
    // fades it out again.
    b->alpha = 0;
    b->visible = false;
    return b;
  });
  // The floating points rise over everything of the run, wherever the world carries them, and go
  // when a screen of the message clip comes.
  place(1, 1, "score_mc", [] {
    auto l = art::scroller::floatingLabel();
    l->alpha = 0;
    return l;
  });
  // The layout's tint, taken away a second after the start-up.
  colorTransform = rt::ColorTransform::brightness(0.5);
  frameScript(1, [this] { preparaJuego(); });
}

// Stage heights are converted into this clip's own coordinates, in which the items are placed, so
// the results follow any shift or scale of the clip.
double JuegoRebotes::bordeInferior() const { return globalToLocal({0, art::scroller::kFieldBottom}).y; }
double JuegoRebotes::pieDelCampo() const { return globalToLocal({0, art::scroller::kFieldFoot}).y; }

// ---- start-up ------------------------------------------------------------------------------------

void JuegoRebotes::preparaJuego() {
  stop();
  _lastTime = _currentTime = _timeDelta = 0;
  // The clock ticks from start-up and not from the start of a run, so the first delta a run uses
  // covers one frame and not the time spent on the start screen.
  onEachFrame(&JuegoRebotes::timeCheck);
  preparaKit();
  max_speed = rebotes::kVelocidadMax;
  min_speed = rebotes::kVelocidadMin;
  // The banner hidden until its first use, the pause toggle until a run can use it.
  for (const char* oculto : {"info_mc", "btn_pause"}) {
    auto& o = get(oculto);
    o.alpha = 0;
    o.visible = false;
  }
  // The banner in the sky, off the play field.
  get("info_mc").x = kAviso.x;
  get("info_mc").y = kAviso.y;
  t1 = 0.1 + random();
  t2 = 0.1 + random();
  t3 = 0.1 + random();
  use_accelerometer = 0;
  for (int i = 0; i < kSetas; ++i) {
    auto s = art::scroller::mushroom();
    s->name = "mushroomL7P7";
    s->visible = false;
    mushrooms_array.emplace_back(*s);
    // Index 0 is the very back, so each mushroom goes behind everything placed before it, the
    // background included, until setChildIndex below puts that right. The birds are added the same
    // way later and so lie behind the mushrooms.
    addChildAt(s, 0);
  }
  for (int i = 0; i < kPajaros; ++i) {
    auto b = art::scroller::bird();
    b->name = "birdL7P7";
    b->visible = false;
    birds_array.emplace_back(*b);
    addChildAt(b, 0);
  }
  // These three arrays run parallel to birds_array, and restart_bird(i) writes entry i of each, so
  // they need their size before the first run.
  velocidadPajaro_.assign(kPajaros, 0);
  pajaroVivo_.assign(kPajaros, false);
  killed_.assign(kPajaros, false);
  // This has to come after both loops: every addChildAt at 0 pushed the background one place
  // forward, and left there it would cover the mushrooms and birds.
  setChildIndex(get("bg_mc"), 0);
  after(1000, [this] { tween({{rt::TweenProperty::Brightness, {0}}}, {.durationMs = 1000}); });

  listen(get("btn_left"), rt::EventType::Press, &JuegoRebotes::pulsaIzquierda);
  listen(get("btn_right"), rt::EventType::Press, &JuegoRebotes::pulsaDerecha);
  listen(get("btn_back"), rt::EventType::Click, &JuegoRebotes::clickAtras);
  conTacto(get("btn_back"));
}

void JuegoRebotes::alMostrarInicio() {
  auto& m = get<rt::Clip>("mess_mc");
  listen(m.get("btn_settings"), rt::EventType::Click, &JuegoRebotes::abreAjustes);
  conTacto(m.get("btn_settings"));
  // "Exit" does what the exit-game button does: the game ends, and its result hands the page on.
  listen(m.get("btn_exit"), rt::EventType::Click, &JuegoRebotes::chaoGame);
  conTacto(m.get("btn_exit"));
}

// Keeps the length of the last frame in seconds, from a clock in milliseconds: 1000 then 1040
// gives 0.04. The very first delta is the whole clock reading, since _lastTime starts at 0; the
// countdown reads the delta only from CRONOMETRO on.
void JuegoRebotes::timeCheck() {
  _lastTime = _currentTime;
  _currentTime = nowMs();
  _timeDelta = (_currentTime - _lastTime) * 0.001;
}

// ---- a run ---------------------------------------------------------------------------------------

void JuegoRebotes::alEmpezar() {
  cancelaResultado();  // a result screen still due from an earlier end never shows over this run
  speed = 0;
  escribeMarcador();
  auto& h = get<rt::Clip>("hero");
  // A spin or flash left from the last run has to end before the rotation and tint are reset, or
  // it would go on writing over them.
  cancelTween(giro_);
  cancelTween(brillo_);
  h.x = rebotes::kHeroeX;
  h.y = rebotes::kHeroeY;
  h.rotation = 0;
  h.colorTransform = {};
  h.visible = true;
  h.gotoAndStop(1);
  // Until MOVE sets this, the hero touches nothing and the buttons do not steer it.
  heroeActivo_ = false;
  get("ground_mc").x = -10;
  jump_now = true;
  gravity = 10;
  get<rt::Clip>("life_mc").gotoAndStop(1);
  habilitaControles(false);
  auto& atras = get("btn_back");
  atras.alpha = 0;
  atras.visible = false;
  // restart_mushroom reads this position and then moves it on, so it must be set before the loop.
  // The mushrooms thus line up from kPrimeraSeta in steps of 150 to 300 px.
  mushroom_pos = rebotes::kPrimeraSeta;
  for (auto& s : mushrooms_array) restart_mushroom(*s);
  // The birds are laid out the same way: with every draw at 0.5 the first stands at 1150 and the
  // second at 1150 + 650 = 1800.
  bird_pos = 900 + 500 * random();
  for (std::size_t i = 0; i < birds_array.size(); ++i) restart_bird(i);
  CRONOMETRO();
}

// alEmpezar has set the scene and the clock by now; the world and the hero start moving only here.
void JuegoRebotes::alComenzarJuego() { MOVE(); }

void JuegoRebotes::MOVE() {
  onEachFrame(&JuegoRebotes::FRAME);
  gira();
  heroeActivo_ = true;
  get<rt::Clip>("hero").gotoAndPlay(1);
  habilitaControles(true);
  auto& atras = get("btn_back");
  atras.visible = true;
  tween(atras, {{rt::TweenProperty::Alpha, {0.5}}}, {.durationMs = 300});
  efecto(kSalto);
}

void JuegoRebotes::habilitaControles(bool si) {
  // clickAtras tests this flag, so the back button does nothing outside a run even while it is
  // still fading out.
  controles_ = si;
  get("btn_back").buttonMode = si;
  for (const char* b : {"btn_left", "btn_right"}) get(b).alpha = si ? 1 : 0.6;
}

void JuegoRebotes::escribeMarcador() {
  get<rt::TextField>("txt_score").setText("Score: " + std::to_string(score));
}

// The order of the steps matters: the hero and the world move first, so the collision tests see
// this frame's positions, and the check for a fall comes last, after a mushroom or bird has had
// its chance to throw the hero up again.
void JuegoRebotes::FRAME() {
  if (game_paused) return;
  auto& h = get<rt::Clip>("hero");
  // 1. The scroll speed; 2, 3. the hero rises after a bounce, then falls ever faster.
  speed = rebotes::pasoVelocidad(speed, move_left, move_right, use_accelerometer == 0 && heroeActivo_);
  // The rule works on copies, so both results have to be written back: a bounce further down sets
  // the same two fields, and the next frame goes on from them.
  const rebotes::Vertical v = rebotes::pasoVertical({gravity, jump_now});
  gravity = v.gravity;
  jump_now = v.jump_now;
  // Despite its name, gravity is the hero's vertical step for this frame in pixels, positive
  // downwards.
  h.y += gravity;
  // Fallen behind the ground, the hero is out of the picture.
  if (h.boundsIn(this).y >= get("ground_mc").y) h.visible = false;
  // 4. The world scrolls.
  mushroom_pos -= speed;
  // The positions for the next items scroll along with the world. Left still, they would make the
  // gap before a recycled item grow by the distance scrolled.
  bird_pos -= speed;
  get("ground_mc").x -= speed;
  get("score_mc").x -= speed;
  const double fondo = bordeInferior();
  auto& golpe = h.get("hit");
  // 5. Mushrooms.
  for (auto& ref : mushrooms_array) {
    rt::Clip& s = *ref;
    s.x -= speed;
    // Only a falling hero bounces; on its way up it passes through. As jump_now is set at once, a
    // second mushroom touched in the same frame is ignored.
    if (heroeActivo_ && !jump_now && golpe.hitTestObject(s.get("hit"))) {
      jump_now = true;
      // The bounce depends on the mushroom's size, a scale from 0.5 up to 1 drawn in
      // restart_mushroom.
      gravity = rebotes::gravedadDeRebote(s.scaleX);
      gira();
      h.gotoAndPlay(1);
      // The mushroom dips 10 px and comes back to the field's bottom, the same height
      // restart_mushroom gives it.
      tween(s, {{rt::TweenProperty::Y, {fondo + 10, fondo}}}, {.durationMs = 300});
      efecto(kSeta);
      efecto(kSalto);
    }
    auto& moneda = s.get<rt::Clip>("coin");
    // Coins can be taken while rising as well as falling. The coin's visibility doubles as the
    // mark that it is still there, so hiding it also keeps it from scoring twice.
    if (heroeActivo_ && moneda.visible && golpe.hitTestObject(moneda.get("hit"))) {
      moneda.visible = false;
      score += rebotes::kPuntosMoneda;
      escribeMarcador();
      etiqueta("+" + std::to_string(rebotes::kPuntosMoneda), s.x, s.y - s.height());
      efecto(kMoneda);
    }
    if (s.x < -100) restart_mushroom(s);
  }
  // 6. Birds.
  for (std::size_t i = 0; i < birds_array.size(); ++i) {
    rt::Clip& b = *birds_array[i];
    // A bird is in one of three states: alive; stamped on, with killed_ set, and tumbling down; or
    // neither, after it has hurt the hero, when it flies off at twice its own speed. With an own
    // speed of 2.5 and a scroll of 4 it moves 6.5 px a frame while alive and 9 px afterwards.
    if (pajaroVivo_[i]) {
      b.x -= speed + velocidadPajaro_[i];
      if (heroeActivo_ && golpe.hitTestObject(b.get("hit"))) {
        // Cleared before the outcome is decided, so one meeting counts once: otherwise a bird
        // overlapping the hero for several frames would take a heart in each of them.
        pajaroVivo_[i] = false;
        if (rebotes::esPisoton(h.y, b.y)) {
          b.gotoAndStop(2);
          killed_[i] = true;
          jump_now = true;
          gravity = rebotes::kGravedadPisoton;
          gira();
          h.gotoAndPlay(1);
          efecto(random() > 0.5 ? kPajaroCae1 : kPajaroCae2);
          score += rebotes::kPuntosPisoton;
          escribeMarcador();
          etiqueta("+" + std::to_string(rebotes::kPuntosPisoton), h.x, h.y - 50);
        } else {
          brilla();
          auto& vidas = get<rt::Clip>("life_mc");
          // Losing the last heart does not end the run on the spot. With heroeActivo_ false
          // nothing can catch the hero any more, so it drops past the mushrooms and step 7 ends
          // the run.
          vidas.gotoAndStop(vidas.currentFrame() + 1);
          // Frame n of the hearts shows n - 1 of them taken.
          if (rebotes::sinVidas(vidas.currentFrame() - 1)) heroeActivo_ = false;
          efecto(kGolpe);
        }
      }
    } else if (killed_[i]) {
      b.x -= speed;
      b.y += 6;
      b.rotation -= 2;
      // Tumbled down behind the ground, it goes out of the picture before the page bar.
      if (b.boundsIn(this).bottom() > pieDelCampo()) b.visible = false;
    } else {
      b.x -= speed + 2 * velocidadPajaro_[i];
    }
    // All three states end here, and restart_bird clears whatever was left of them.
    if (b.x < -100) restart_bird(i);
  }
  // 7. The fall.
  if (rebotes::cayo(h.y, fondo, scaleY)) {
    DIE();
    efecto(kCaida);
  }
}

// Puts a mushroom at the end of the row with a new size and a fresh coin, then moves mushroom_pos
// on. With a draw of 0.5 the next one stands 225 px further right.
void JuegoRebotes::restart_mushroom(rt::Clip& s) {
  s.x = mushroom_pos;
  s.y = bordeInferior();
  s.scaleX = s.scaleY = 0.5 + 0.5 * random();
  // The hit shapes are hidden from view but still serve FRAME's collision tests.
  s.get("hit").visible = false;
  s.visible = true;
  auto& moneda = s.get<rt::Clip>("coin");
  moneda.visible = true;
  moneda.get("hit").visible = false;
  // The coins start at different points of their turn. With 10 frames, for example, a draw of 0.5
  // gives 1 + redondea(4.5) = 6, and the result stays between 1 and the frame count.
  moneda.gotoAndPlay(1 + redondea(random() * (moneda.totalFrames() - 1)));
  mushroom_pos += 150 + 150 * random();
}

void JuegoRebotes::restart_bird(std::size_t i) {
  rt::Clip& b = *birds_array[i];
  b.x = bird_pos;
  // The bird flies between 270 and 170 px above the field's bottom; a draw of 0.5 puts it at 220.
  b.y = bordeInferior() - 270 + 100 * random();
  // Its own speed, from 2 up to 3 px a frame, comes on top of the scroll.
  velocidadPajaro_[i] = 2 + random();
  b.rotation = 0;
  b.get("hit").visible = false;
  pajaroVivo_[i] = true;
  b.visible = true;
  b.gotoAndStop(1);
  killed_[i] = false;
  bird_pos += 400 + 500 * random();
}

// ---- feedback ------------------------------------------------------------------------------------

void JuegoRebotes::gira() {
  // The spin runs from the present angle to 360, so one taken up again at 200 covers only the
  // remaining 160 degrees.
  giro_ = tween(get("hero"), {{rt::TweenProperty::Rotation, {360}}},
                {.durationMs = 500, .onComplete = [this] { hero_rotation(); }});
}

// 360 looks the same as 0, but the next spin needs to start from 0 or it would have no way to go.
// A rotation other than 0 also tells alPausar that a spin was cut short.
void JuegoRebotes::hero_rotation() { get("hero").rotation = 0; }

void JuegoRebotes::brilla() {
  // The flash has two halves, to white here and back in apaga. Both keep their tween in brillo_,
  // so one cancelTween stops whichever is running.
  brillo_ = tween(get("hero"), {{rt::TweenProperty::Tint, {1}}},
                  {.durationMs = 300, .tintColor = 0xFFFFFF, .onComplete = [this] { apaga(); }});
}

void JuegoRebotes::apaga() {
  brillo_ = tween(get("hero"), {{rt::TweenProperty::Tint, {0}}}, {.durationMs = 300, .tintColor = 0xFFFFFF});
}

void JuegoRebotes::etiqueta(const std::string& texto, double x, double y) {
  // There is a single label for all points, so a new score takes it over wherever the last one had
  // risen to. Alpha is set back to 1 because the fade leaves it at 0.
  auto& l = get<rt::Clip>("score_mc");
  l.get<rt::TextField>("txt").setText(texto);
  l.x = x;
  l.y = y;
  l.alpha = 1;
  l.visible = true;
  etiqueta_ = tween(l, {{rt::TweenProperty::Y, {y - 100}}, {rt::TweenProperty::Alpha, {0}}},
                    {.durationMs = 1000, .onComplete = [this] { get("score_mc").visible = false; }});
}

// ---- the clock and the end -------------------------------------------------------------------

void JuegoRebotes::CRONOMETRO() {
  _timeLeft = rebotes::kSegundos;
  // The text is a literal and stands until the first step of animation, so it must be changed
  // together with kSegundos and the rules on the start screen.
  get<rt::TextField>("timeLeft_txt").setText("90");
  onEachFrame(&JuegoRebotes::animation);
}

void JuegoRebotes::animation() {
  if (_timeLeft > 0) {
    _timeLeft -= _timeDelta;
    // Rounding up keeps a second on show until it is used up: 89.2 shows 90, and 0 appears only
    // when no time is left. The last step can overshoot, and max keeps a value such as -1 off the
    // screen.
    get<rt::TextField>("timeLeft_txt").setText(std::to_string(std::max(0, static_cast<int>(std::ceil(_timeLeft)))));
  }
  if (_timeLeft <= 0) {
    stopEachFrame(&JuegoRebotes::animation);
    DIE();
  }
}

// The common end of a run, whether by a fall, by the clock or by the exit button.
void JuegoRebotes::DIE() {
  stopEachFrame(&JuegoRebotes::animation);
  auto& vidas = get<rt::Clip>("life_mc");
  // The last frame is shown whatever was left, so a fall with hearts to spare also empties the
  // row.
  vidas.gotoAndStop(vidas.totalFrames());
  heroeActivo_ = false;
  auto& h = get("hero");
  h.y = -1000;
  gravity = 0;
  jump_now = false;
  stop_controls();
  // The countdown and a pending start stop; the result screen comes after the row's 3500 ms.
  terminaJuego("Game over");
}

void JuegoRebotes::chaoGame() { DIE(); }

void JuegoRebotes::stop_controls() {
  // The hero may be caught halfway through a flash; that tween is dropped and the tint is led back
  // to none from wherever it stood.
  cancelTween(brillo_);
  brillo_ = tween(get("hero"), {{rt::TweenProperty::Tint, {0}}}, {.durationMs = 300, .tintColor = 0xFFFFFF});
  habilitaControles(false);
  // The release listener goes away in the next step, so a button still held down could no longer
  // clear these flags itself.
  move_left = move_right = false;
  unlisten(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaMovimiento);
  tween(get("btn_back"), {{rt::TweenProperty::Alpha, {0}}},
        {.durationMs = 300, .onComplete = [this] { get("btn_back").visible = false; }});
}

// The screen number is ignored because every message screen ends the frame step.
void JuegoRebotes::alMostrarMensaje(int) {
  stopEachFrame(&JuegoRebotes::FRAME);
  cancelTween(etiqueta_);
  get("score_mc").visible = false;
}

void JuegoRebotes::alPausar(bool pausado) {
  if (pausado) {
    cancelTween(giro_);
    cancelTween(brillo_);
    return;
  }
  // Only an unfinished spin is taken up again; a hero at rotation 0 was not turning when the pause
  // came.
  if (get("hero").rotation != 0) gira();
}

// ---- controls ------------------------------------------------------------------------------------

void JuegoRebotes::pulsaIzquierda() {
  move_left = true;
  // The release is heard on the whole stage, so a finger that slides off the button before lifting
  // still stops the movement.
  listen(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaMovimiento);
}

void JuegoRebotes::pulsaDerecha() {
  move_right = true;
  listen(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaMovimiento);
}

void JuegoRebotes::sueltaMovimiento() {
  unlisten(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaMovimiento);
  // One release clears both directions, whichever button was pressed.
  move_left = move_right = false;
}

void JuegoRebotes::clickAtras() {
  // The button stays visible for the 300 ms of its fade, and this turns away a second click in
  // that time.
  if (!controles_) return;
  // The countdown stops first; if it went on behind the start screen, it would reach zero there
  // and call DIE.
  stopEachFrame(&JuegoRebotes::animation);
  get("btn_back").buttonMode = false;
  stop_controls();
  show_mess(1);
}

// ---- the settings screen -------------------------------------------------------------------------

void JuegoRebotes::abreAjustes() {
  auto& m = get<rt::Clip>("mess_mc");
  // The switches and the slider are looked up after this jump because they belong to the settings
  // screen on frame 3.
  m.gotoAndStop(3);
  m.get("disable_mask").visible = true;  // no tilt on this device
  auto& sonido = m.get<rt::Clip>("switch_sound");
  auto& control = m.get<rt::Clip>("switch_control");
  auto& deslizador = m.get<rt::Clip>("switch_sensitivity");
  // Only a switch that is off needs its look set here. For the control switch, off means tilt and
  // on means the buttons.
  if (mute == 1) mueveInterruptor(sonido, false, 0);
  if (use_accelerometer == 1) {
    mueveInterruptor(control, false, 0);
  } else {
    deslizador.get("bg_on").alpha = 0;
  }
  // With no value yet the knob stays where it is laid out.
  if (accelerometer_sensitivity)
    deslizador.get("btn").x = rebotes::perillaDeValor(*accelerometer_sensitivity);
  listen(sonido, rt::EventType::Click, &JuegoRebotes::clickSonido);
  listen(control, rt::EventType::Click, &JuegoRebotes::clickControl);
  listen(sonido, rt::EventType::Press, &JuegoRebotes::pulsaInterruptor);
  listen(control, rt::EventType::Press, &JuegoRebotes::pulsaInterruptor);
  listen(deslizador, rt::EventType::Press, &JuegoRebotes::pulsaDeslizador);
  auto& atras = m.get("btn_back_config");
  listen(atras, rt::EventType::Click, "volver", [this] { show_mess(1); });
  conTacto(atras);
}

// The on-look (knob at 4, on-background shown) or the off-look (knob at 56, on-background hidden).
void JuegoRebotes::mueveInterruptor(rt::Clip& i, bool encendido, double ms) {
  auto& fondo = i.get("bg_on");
  // A time of 0 sets the final look at once, as abreAjustes needs when the screen opens.
  if (ms <= 0) {
    i.get("btn").x = encendido ? 4 : 56;
    fondo.alpha = 1;
    fondo.visible = encendido;
    return;
  }
  tween(i.get("btn"), {{rt::TweenProperty::X, {encendido ? 4.0 : 56.0}}}, {.durationMs = ms});
  // The background has to be visible during the fade either way, so when switching off it is
  // hidden only once the fade has ended.
  fondo.visible = true;
  fondo.alpha = encendido ? 0 : 1;
  tween(fondo, {{rt::TweenProperty::Alpha, {encendido ? 1.0 : 0.0}}},
        {.durationMs = ms, .onComplete = [ref = rt::Ref<rt::DisplayObject>(fondo), encendido] {
           // The settings screen may be left before the fade ends, so the reference is checked
           // first.
           if (ref) ref->visible = encendido;
         }});
}

void JuegoRebotes::clickSonido() {
  auto& m = get<rt::Clip>("mess_mc");
  // The click reverses the setting: with mute at 0 the volume goes to 0, the knob to 56 and mute
  // becomes 1.
  const bool enciende = mute == 1;
  tweenVolume({enciende ? 1.0 : 0.0}, {.durationMs = 100});
  mueveInterruptor(m.get<rt::Clip>("switch_sound"), enciende, 100);
  mute = enciende ? 0 : 1;
  guardaAjustes();
}

void JuegoRebotes::clickControl() {
  auto& m = get<rt::Clip>("mess_mc");
  const bool aBotones = use_accelerometer == 1;
  mueveInterruptor(m.get<rt::Clip>("switch_control"), aBotones, 100);
  // The slider's background follows the switch: lit for tilt, dark for the buttons, where
  // pulsaDeslizador ignores presses.
  tween(m.get("switch_sensitivity.bg_on"), {{rt::TweenProperty::Alpha, {aBotones ? 0.0 : 1.0}}}, {.durationMs = 100});
  use_accelerometer = aBotones ? 0 : 1;
  guardaAjustes();
}

// Every click on either switch writes both settings.
void JuegoRebotes::guardaAjustes() {
  store("game").set("mute", mute);
  store("game").set("use_accelerometer", use_accelerometer);
}

void JuegoRebotes::pulsaInterruptor(rt::Event& e) {
  auto* c = dynamic_cast<rt::Container*>(e.currentTarget);
  if (!c) return;
  c->get("btn").colorTransform = rt::ColorTransform::tint(0x333333, 1);
  efecto(variante().sonidoTacto);
  // Both switches share this handler, so the pressed knob is remembered: the release may come
  // anywhere on the stage and does not tell which one to untint.
  interruptorPulsado_ = rt::Ref<rt::DisplayObject>(c->get("btn"));
  listen(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaInterruptor);
}

void JuegoRebotes::sueltaInterruptor() {
  unlisten(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaInterruptor);
  if (auto* b = interruptorPulsado_.get()) b->colorTransform = {};
  interruptorPulsado_ = {};
}

void JuegoRebotes::pulsaDeslizador() {
  if (use_accelerometer != 1) return;  // disabled in button mode
  auto& d = get<rt::Clip>("mess_mc").get<rt::Clip>("switch_sensitivity");
  d.get("btn").colorTransform = rt::ColorTransform::tint(0x333333, 1);
  efecto(variante().sonidoTacto);
  // The drag reads the pointer once a frame instead of following move events, so it also goes on
  // while the pointer is off the slider.
  onEachFrame(&JuegoRebotes::arrastraDeslizador);
  listen(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaDeslizador);
}

void JuegoRebotes::arrastraDeslizador() {
  // The screen can change in the middle of a drag, so the slider is looked up anew each frame and
  // may be absent.
  auto* d = get<rt::Clip>("mess_mc").tryGet<rt::Clip>("switch_sensitivity");
  if (!d) return;
  // The pointer becomes a knob position and that position a value; abreAjustes goes the other way
  // with perillaDeValor, so the two conversions have to stay inverse to each other.
  const double v = rebotes::perillaDeslizador(d->globalToLocal(theStage().pointer()).x);
  d->get("btn").x = v;
  accelerometer_sensitivity = rebotes::valorDeslizador(v);
  store("game").set("accelerometer_sensitivity", *accelerometer_sensitivity);
}

void JuegoRebotes::sueltaDeslizador() {
  stopEachFrame(&JuegoRebotes::arrastraDeslizador);
  unlisten(theStage(), rt::EventType::Release, &JuegoRebotes::sueltaDeslizador);
  if (auto* d = get<rt::Clip>("mess_mc").tryGet<rt::Clip>("switch_sensitivity")) d->get("btn").colorTransform = {};
}

// ---- the page --------------------------------------------------------------------------------------

// The page waits on frame 2 while the game runs; the game hands back to the bar frame, 3.
const PaginaJuego::Descripcion& paginaRebotes() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the page that is constructed with it.
  static const PaginaJuego::Descripcion d{.leccion = 7, .paraEnMarco2 = true, .barra = 3};
  return d;
}

// The game is on the page from frame 2 to the exit frame, so it is still there when the page plays
// on from the bar frame.
PaginaRebotes::PaginaRebotes() : PaginaJuego(paginaRebotes()) { place<JuegoRebotes>(2, marcos().exit, "all_mc"); }

void registrarRebotes(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L7P7", [] { return std::make_shared<PaginaRebotes>(); });
}

}  // namespace curso
