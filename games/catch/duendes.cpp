/*
 * Runs the pixie catcher as a set of frame handlers that share the state of AtrapaDuendes.
 * _handState goes from 0 (open) to 1 (closing) to 2 (holding), and returns to 0 after a miss or a
 * drop into the jar; both the pixies and animation() change it. _gameStage is 3 from the start of
 * a game until the next animation(), 1 during play and 2 once it is over, and pixies and orbs read
 * it to fade or leave. animation() moves the hands, makes new pixies and turns a drop into points
 * and orbs, while pixies, specks and orbs remove themselves.
 */
#include "games/catch/duendes.hpp"

#include <algorithm>
#include <cmath>

#include "art/game_catch.hpp"
#include "games/catch/reglas_atrapar.hpp"
#include "runtime/stage.hpp"
#include "runtime/sound.hpp"
#include "runtime/text_field.hpp"

namespace curso::atrapar {

namespace {

namespace cat = art::catcher;

// ---- the layout ----
// The pixies fly within the middle 80 % of the jar area: below the score badge and the course's
// exit button, above the game's buttons.
constexpr double kJarAreaX = 40, kJarAreaY = 48, kJarAreaW = 900, kJarAreaH = 380;
constexpr double kJarX = 450, kJarY = 292;  // in the jar area
constexpr double kHoldW = 80, kHoldH = 100;  // the jar's drop area
constexpr double kMoonX = 780, kMoonY = 80;
constexpr double kManosX = 150, kManosY = 380;  // where the hands wait for play
constexpr int kJarFrames = 12;
constexpr int kHandClipFrames = 120, kHandClipLoop = 100, kHandClipBack = 40;
constexpr int kFramesFin = 50;
constexpr int kMaxRedraws = 8;

const Ficha kFicha{
    .sufijo = "L4P7",
    .titulo = "Pixie Catcher",
    .lineas = {"Move the hands with the mouse.", "Click to clap them shut on a pixie.",
               "Drop it into the jar for one point.", "A glittering pixie gives five points!"},
    .leyendaFin = "Your points",
    .marcosFin = kFramesFin,
    .marcoDevuelve = kFramesFin,
    .paraAlDevolver = true,
};

// Its library sounds, beside the skeleton's ambience.
constexpr const char* kSonidoAtrapa = "SND_catchL4P7";
// A pixie darts away from the left hand, from the right one.
constexpr const char* kSonidosEsquiva[] = {"SND_pixie1L4P7", "SND_pixie2L4P7"};
constexpr const char* kSonidoFrasco = "SND_jarL4P7";

// The jar's drop area in the jar's own space, however the jar tilts.
rt::Rect cajaEnElFrasco(const rt::DisplayObject& area) { return area.localMatrix().apply(area.localBounds()); }

// The hand clip: it plays by itself and, at its frame 100, now and then goes back to frame 40.
class ManoDestello : public rt::Clip {
 public:
  ManoDestello() : rt::Clip(kHandClipFrames) {
    name = "MC_hand_14";
    for (int f = 1; f <= kHandClipFrames; ++f) place(f, f, "look", [f] { return cat::handGlow(f); });
    // About one pass in ten jumps back to frame 40; the others run on to the end of the clip.
    frameScript(kHandClipLoop, [this] {
      if (random() > 0.9) gotoAndPlay(kHandClipBack);
    });
    setPointerInput(false);
  }
};

// The hands: frame 1 open, the last frame clasped shut.
class Manos : public rt::Clip {
 public:
  Manos() : rt::Clip(cat::kHandFrames) {
    for (int f = 1; f <= cat::kHandFrames; ++f) {
      const double cerradas = double(f - 1) / (cat::kHandFrames - 1);
      place(f, f, "leftHand_mc", [cerradas] { return cat::leftHand(cerradas); });
      place(f, f, "rightHand_mc", [cerradas] { return cat::rightHand(cerradas); });
    }
    const int n = cat::kHandFrames;
    // This picture stands for the catch: the caught Duende is removed, and visibility alone shows
    // whether the hands hold one.
    place(1, n, "pixie_mc", [] { return en(cat::pixie(), 0, -20); });
    place(1, n, "hitArea_mc", [] { return en(cat::centredArea(50, 50), 0, -15); });
    place<ManoDestello>(1, n, "MC_hand_14");
    restOnEveryFrame();
    setPointerInput(false);
  }
};

// The jar: a glow plays through it when a pixie goes in. Orbs float second from its bottom.
class Frasco : public rt::Clip {
 public:
  Frasco() : rt::Clip(kJarFrames) {
    name = "jar_mc";
    // createOrb inserts at child index 1, counting on the back being the bottom child, so the orbs
    // lie over the back of the jar and under its front.
    place(1, kJarFrames, "back", [] { return cat::jarBack(); });
    place(2, kJarFrames, "glow", [] { return cat::jarGlow(); });
    place(1, kJarFrames, "front", [] { return cat::jarFront(); });
    place(1, kJarFrames, "holdArea_mc", [] { return cat::centredArea(kHoldW, kHoldH); });
    restOn(1);
    stop();
    setPointerInput(false);
  }
  // Floats on the wall clock: up and down by 20 px and tilting by 10 degrees either way.
  void floatObject() {
    // The limits come from y at the moment of the call, so a second call in mid-swing would shift
    // the whole range.
    _posY1 = y - 10;
    _posY2 = y + 10;
    _speed = 0.005;
    _rotate1 = rotation - 10;
    _rotate2 = rotation + 10;
    _rotateSpeed = 0.001;
    onEachFrame(&Frasco::floatAnimation);
  }

 private:
  void floatAnimation() {
    const double t = nowMs();
    // _posY1 - _posY2 is -20, so y swings 10 px either side of _posY1: a jar placed at 292 moves
    // between 272 and 292. One swing takes 2 * pi / 0.005, about 1257 ms, whatever the frame rate.
    y = _posY1 + std::sin(t * _speed) * (_posY1 - _posY2) * 0.5;
    rotation = std::sin(t * _rotateSpeed) * (_rotate1 - _rotate2) * 0.5;
  }
  double _posY1 = 0, _posY2 = 0, _speed = 0, _rotate1 = 0, _rotate2 = 0, _rotateSpeed = 0;
};

// A glitter speck shed by a glittering pixie.
class Brillo : public Pieza {
 public:
  Brillo() : Pieza("MC_glitterL4P7", cat::glitter()) {}
  void arranca(double anchoArea, double altoArea) {
    anchoArea_ = anchoArea;
    altoArea_ = altoArea;
    onEachFrame(&Brillo::animateGlitter);
  }
  double _speedY = 0;

 private:
  void animateGlitter() {
    y += _speedY;
    alpha -= 0.05;
    // Leaving the flight zone zeroes alpha, so the next test removes the speck in this same frame.
    if (x < anchoArea_ * 0.1 || x > anchoArea_ * 0.9 || y < altoArea_ * 0.1 || y > altoArea_ * 0.9) alpha = 0;
    if (alpha <= 0) quita(this);
  }
  double anchoArea_ = 0, altoArea_ = 0;
};

}  // namespace

// An orb in a jar: fades in and drifts within the jar's drop area.
class Orbe : public rt::Clip {
 public:
  Orbe() : rt::Clip(cat::kOrbFrames) {
    name = "MC_orbL4P7";
    for (int f = 1; f <= cat::kOrbFrames; ++f) place(f, f, "look", [f] { return cat::orbLook(f); });
    setPointerInput(false);
  }
  void arranca() { onEachFrame(&Orbe::animateOrb); }
  double _speedX = 0, _speedY = 0;

 private:
  void animateOrb() {
    if (alpha < 1) alpha += 0.1;
    x += _speedX;
    y += _speedY;
    if (auto* frasco = dynamic_cast<rt::Container*>(parent())) {
      const auto& area = frasco->get("holdArea_mc");
      const rt::Rect caja = cajaEnElFrasco(area);
      const double w = caja.w / 2, h = caja.h / 2;
      // The orb turns round only after crossing an edge. The same speed then carries it back
      // inside on the next frame, so it does not flip twice; this needs the box to keep its size,
      // which is why it is measured in the jar's own space.
      if (x < area.x - w || x > area.x + w) _speedX = -_speedX;
      if (y < area.y - h || y > area.y + h) _speedY = -_speedY;
    }
    // Stage 3 is the signal that a new game is starting, and it clears the orbs left from the one
    // before.
    auto* juego = ancestor<AtrapaDuendes>();
    if (juego && juego->_gameStage == 3) quita(this);
  }
};

// ---- the pixie --------------------------------------------------------------------------------------

Duende::Duende() : Pieza("MC_pixieL4P7", cat::pixie()) {}

// A target past a side limit is drawn again towards the other side, still measured from the
// pixie's own x and not from the rejected target. With a width of 900 the limits are 90 and 810:
// from x = 700, Derecha may give 850, and the redraw as Izquierda then lands between 400 and 600.
void Duende::pixieTarget(Modo modo, double anchoArea, double altoArea) {
  auto dibuja = [&](Modo m) {
    switch (m) {
      case Modo::Libre:
        _targetX = x + (random() * 200 - 100);
        _targetY = y + (random() * 200 - 100);
        _rotateTarget = random() * 40 - 20;
        break;
      case Modo::Izquierda:
        _targetX = x - 100 - random() * 200;
        _targetY = y + (random() * 400 - 200);
        _rotateTarget = -40 + random() * 20;
        break;
      case Modo::Derecha:
        _targetX = x + 100 + random() * 200;
        _targetY = y + (random() * 400 - 200);
        _rotateTarget = 20 + random() * 20;
        break;
    }
  };
  dibuja(modo);
  for (int k = 0; k < kMaxRedraws; ++k) {
    if (_targetX < anchoArea * 0.1) dibuja(Modo::Derecha);
    else if (_targetX > anchoArea * 0.9) dibuja(Modo::Izquierda);
    else break;
  }
  // Holds x if the redraws run out, and is the only limit on y, which never causes a redraw.
  _targetX = std::clamp(_targetX, anchoArea * 0.1, anchoArea * 0.9);
  _targetY = std::clamp(_targetY, altoArea * 0.1, altoArea * 0.9);
}

void Duende::pixieAnimation() {
  auto* juego = ancestor<AtrapaDuendes>();
  if (!juego) return;
  AtrapaDuendes& j = *juego;
  rt::Clip& manos = j.hands();
  const auto& atrapa = manos.get("hitArea_mc");
  // New pixies start at alpha 0, so this must come before the test at the end that removes a pixie
  // whose alpha is 0 or less; otherwise they would vanish on their first frame.
  if (j._gameStage == 1 && alpha < 1) alpha += 0.05;
  if (_delay > 0) {
    _delay -= j._timeDelta;
  } else {
    pixieTarget(Modo::Libre, j.anchoArea_, j.altoArea_);
    _delay = _delayMin + random() * (_delayMax - _delayMin);
  }
  if (std::abs(x - _targetX) > 0.1) {
    x -= (x - _targetX) * _speed;
    // The lean follows the distance still to go. At x = 100 with target 200 and _speed 0.2, x
    // becomes 120 and the rotation 48, which the easing below then draws towards _rotateTarget.
    // Once x is within 0.1 of its target, only that easing is left.
    rotation = -0.6 * (x - _targetX);
  }
  if (std::abs(y - _targetY) > 0.1) y -= (y - _targetY) * _speed;
  rotation -= (rotation - _rotateTarget) * _speed;
  if (_glitter) j.createGlitter(*this);
  // Touching the open hands starts the clasp as well, just as a press does in claspHands.
  if (manos.currentFrame() == 1 && j._handState == 0 && hitTestObject(atrapa)) j._handState = 1;
  // The catch needs the hands fully shut while the state is still 1, which lasts until the next
  // animation() ends the clasp. The first pixie to pass sets state 2, so a second one in the same
  // place is not caught.
  if (j._handState == 1 && manos.currentFrame() == manos.totalFrames() && hitTestObject(atrapa)) {
    j._handState = 2;
    _caught = true;
    manos.get("pixie_mc").visible = true;
    // The pixie is about to be removed, so the game remembers its kind for scoring at the drop.
    if (_glitter) j._glitter = true;
    sound(kSonidoAtrapa);
  }
  // A pixie dodges on about one frame in five of contact, and not once the hands are closing. If
  // it touches both hands, the right one's target replaces the left one's and both sounds are
  // requested.
  if (j._handState == 0 && random() > 0.8) {
    if (hitTestObject(manos.get("leftHand_mc"))) {
      pixieTarget(Modo::Izquierda, j.anchoArea_, j.altoArea_);
      sound(kSonidosEsquiva[0]);
    }
    if (hitTestObject(manos.get("rightHand_mc"))) {
      pixieTarget(Modo::Derecha, j.anchoArea_, j.altoArea_);
      sound(kSonidosEsquiva[1]);
    }
  }
  if (j._gameStage == 2 && alpha > 0) alpha -= random() * 0.1;
  if (alpha <= 0 || _caught) {
    // The counter must be the one createPixie raised, as each kind has its own cap; _glitter
    // therefore has to stay unchanged during a pixie's life.
    --(_glitter ? j._pixieGlitterCount : j._pixieCount);
    quita(this);
  }
}

// ---- the game -------------------------------------------------------------------------------------

std::vector<std::string> AtrapaDuendes::sonidos() {
  return {sonidoAmbiente(kFicha), kSonidoAtrapa, kSonidosEsquiva[0], kSonidosEsquiva[1], kSonidoFrasco};
}

AtrapaDuendes::AtrapaDuendes() : JuegoAtrapar(kFicha) {
  expose("_gameStage", _gameStage);
  expose("_timeLeft", _timeLeft);
  expose("_pixieCount", _pixieCount);
  expose("_pixieGlitterCount", _pixieGlitterCount);
  expose("_pixieRateCount", _pixieRateCount);
  expose("_pixiesCaught", _pixiesCaught);
  expose("_handState", _handState);
  place(1, 1, "sky_mc", [] {
    auto cielo = rt::make<rt::Clip>(cat::kSkyFrames);
    for (int f = 1; f <= cat::kSkyFrames; ++f)
      cielo->place(f, f, "look", [f] { return cat::nightSky(double(f - 1) / (cat::kSkyFrames - 1)); });
    cielo->restOnEveryFrame();
    cielo->stop();
    return cielo;
  });
  place(1, 1, "moon_mc", [] { return en(cat::moon(), kMoonX, kMoonY); });
  for (int k = 0; k < 3; ++k)
    place(1, 1, "back" + std::to_string(k) + "_mc", [k] { return cat::backLayer(k); });
  place(1, 1, "jarArea_mc", [] {
    auto area = rt::make<rt::Container>();
    area->graphics().beginFill(0x000000, 0);  // its size bounds the pixies' flight
    area->graphics().drawRect(0, 0, kJarAreaW, kJarAreaH);
    area->graphics().endFill();
    area->addChild(en(rt::make<Frasco>(), kJarX, kJarY));
    area->setPointerInput(false);
    return en(area, kJarAreaX, kJarAreaY);
  });
  place(1, 1, "player_mc", [] { return en(rt::make<Manos>(), kManosX, kManosY); });
  place(1, 1, "scoreBadge", [] { return en(cat::scoreBadge(), 16, 12); });
  place(1, 1, "totalScore_txt", [] {
    auto t = cat::scoreText();
    t->x = 16 + cat::kBadgeTextX;
    t->y += 12;
    return t;
  });
}

void AtrapaDuendes::initializationPropia() {
  _gameStage = 1;
  _timeLeft = 0;
  _handState = 0;
  hands().exposeGetter("_glitter", [this] { return rt::Value(_glitter); });
  anchoArea_ = kJarAreaW;
  altoArea_ = kJarAreaH;
  get("jarArea_mc.jar_mc.holdArea_mc").visible = false;
  hands().get("hitArea_mc").visible = false;
  hands().gotoAndStop(1);
  hands().get("pixie_mc").visible = false;
  get<Frasco>("jarArea_mc.jar_mc").floatObject();
  moonInitPos_ = get("moon_mc").y;
  // ponCielo uses this value as the distance to travel: from 80 it becomes 380, so the moon goes
  // from y = 80 at share 0 to 460 at share 1.
  moonTargetPos_ = moonInitPos_ + 300;
  get<rt::Clip>("sky_mc").gotoAndStop(1);
}

void AtrapaDuendes::startGamePropio() {
  _gameStage = 3;
  _timeLeft = kSegundos;
  // Stays fixed during play as the divisor for the elapsed share, while _timeLeft runs down.
  moonTimeLeft_ = kSegundos;
  ponCielo(0);
  hands().get("pixie_mc").visible = false;
  _pixieCount = _pixieGlitterCount = 0;
  _pixieCountMax = 13;
  _pixieGlitterCountMax = 2;
  _pixieGlitterChance = 0.05;
  _pixieRate = 0.5;
  _pixieRateCount = 0;
  _pixiesCaught = 0;
  _handState = 0;
  get("jarArea_mc.jar_mc").visible = true;
}

void AtrapaDuendes::alEmpezarJuego() { listen(theStage(), rt::EventType::Press, &AtrapaDuendes::claspHands); }

void AtrapaDuendes::ponCielo(double parte) {
  get("moon_mc").y = moonInitPos_ + parte * moonTargetPos_;
  auto& cielo = get<rt::Clip>("sky_mc");
  // At share 1 the sum is one past the last frame, hence the min.
  cielo.gotoAndStop(std::min(cielo.totalFrames(), static_cast<int>(std::lround(1 + parte * cielo.totalFrames()))));
}

void AtrapaDuendes::animation() {
  if (_gameStage == 3) _gameStage = 1;
  const PasoReloj reloj = pasoRelojDuendes(_timeLeft, _timeDelta);
  _timeLeft = reloj.restante;
  if (reloj.fin) gameOver();
  ponCielo(1 - _timeLeft / moonTimeLeft_);
  // The hands lean into their sideways motion and follow the pointer within the play area.
  rt::Clip& manos = hands();
  const rt::Point p = puntero();
  rt::DisplayObject& area = stageArea();
  // This must run before x is updated: p.x - manos.x is then how far the pointer has moved since
  // the last frame. Hands at rotation 0 with the pointer 30 px to the right turn by 3 degrees;
  // after the update the difference would be 0 inside the play area.
  manos.rotation -= (manos.rotation - (p.x - manos.x)) * 0.1;
  manos.x = std::clamp<double>(p.x, area.x, area.x + area.width());
  manos.y = std::clamp<double>(p.y, area.y, area.y + area.height());
  // A pixie tick.
  if (_pixieRateCount < _pixieRate) {
    _pixieRateCount += _timeDelta;
  } else {
    _pixieRateCount = 0;
    if (random() > _pixieGlitterChance && _pixieGlitterCount < _pixieGlitterCountMax) createPixie(true);
    else if (_pixieCount < _pixieCountMax) createPixie(false);
  }
  // The hands' frames by their state.
  const int ultimo = manos.totalFrames();
  // Closing takes 5 frames a step and opening 1. Hands still in state 1 on the last frame have
  // caught nothing, so they go back to 0 and reopen. State 2 matches neither branch, which keeps
  // them shut until the drop.
  if (_handState == 1) {
    if (manos.currentFrame() < ultimo) manos.gotoAndStop(std::min(ultimo, manos.currentFrame() + 5));
    else _handState = 0;
  } else if (_handState == 0 && manos.currentFrame() > 1) {
    manos.gotoAndStop(manos.currentFrame() - 1);
  }
  // The drop into the jar.
  auto& frasco = get<Frasco>("jarArea_mc.jar_mc");
  if (_handState == 2 && manos.hitTestObject(frasco.get("holdArea_mc"))) {
    _handState = 0;
    frasco.play();
    // The points are read before _glitter is cleared, or a glittering pixie would score as a
    // normal one.
    const int puntos = puntosDeDuende(_glitter);
    _glitter = false;
    _pixiesCaught += puntos;
    createOrb(frasco, puntos);
    manos.get("pixie_mc").visible = false;
    sound(kSonidoFrasco);
  }
  get<rt::TextField>("totalScore_txt").setText(std::to_string(_pixiesCaught));
  muestraSalida();
}

void AtrapaDuendes::claspHands() {
  // A press is ignored while the hands are reopening or carrying a pixie.
  if (hands().currentFrame() == 1 && _handState == 0) _handState = 1;
}

void AtrapaDuendes::createPixie(bool glitter) {
  auto duende = rt::make<Duende>();
  rt::Ref<Duende> d(*duende);
  jarArea().addChildAt(duende, 0);  // behind everything in the jar area
  d->x = (0.1 + 0.8 * random()) * anchoArea_;
  d->y = (0.1 + 0.8 * random()) * altoArea_;
  d->rotation = random() * 40 - 20;
  d->_targetX = d->x;
  d->_targetY = d->y;
  d->_rotateTarget = d->rotation;
  // With no delay left, the first pixieAnimation draws a target at once from this starting place.
  d->_delay = 0;
  d->_glitter = glitter;
  if (glitter) {
    d->filters.push_back(rt::GlowFilter{.color = 0xFFFF00, .blurX = 20, .blurY = 20});
    // _speed is the share of the remaining distance covered each frame: 0.4 to 0.6 here against
    // 0.1 to 0.3 for a normal pixie.
    d->_speed = 0.4 + random() * 0.2;
    ++_pixieGlitterCount;
  } else {
    d->_speed = 0.1 + random() * 0.2;
    ++_pixieCount;
  }
  d->alpha = 0;
  d->arranca();
}

void AtrapaDuendes::createGlitter(const Duende& pixie, int count) {
  for (int k = 0; k < count; ++k) {
    auto brillo = rt::make<Brillo>();
    rt::Ref<Brillo> b(*brillo);
    jarArea().addChild(brillo);
    b->x = pixie.x + (random() * 20 - 10);
    b->y = pixie.y + (random() * 20 - 10);
    b->_speedY = 1 + random();
    b->rotation = random() * 90;
    b->scaleX = b->scaleY = 0.5 + random() * 0.5;
    // The speck tests itself against these sizes on every frame, so they are handed over before
    // its handler starts.
    b->arranca(anchoArea_, altoArea_);
  }
}

void AtrapaDuendes::createOrb(rt::Container& jar, int count) {
  const rt::Rect area = cajaEnElFrasco(jar.get("holdArea_mc"));
  for (int k = 0; k < count; ++k) {
    auto orbe = rt::make<Orbe>();
    rt::Ref<Orbe> o(*orbe);
    jar.addChildAt(orbe, 1);
    o->x = (random() - 0.5) * area.w;
    o->y = (random() - 0.5) * area.h;
    o->scaleX = o->scaleY = 1 + random() * 0.3;
    // For a draw below 1 this gives a frame from 1 to the last one, so that orbs made together do
    // not all animate in step.
    o->gotoAndPlay(1 + static_cast<int>(random() * o->totalFrames()));
    o->_speedX = random() - 0.5;
    o->_speedY = random() - 0.5;
    o->alpha = 0;
    o->arranca();
  }
}

void AtrapaDuendes::gameOverPropio(PantallaFin& pantalla) {
  _gameStage = 2;
  get("jarArea_mc.jar_mc").visible = false;
  // The end screen gets a jar of its own, holding one orb per point: a score of 8 fills it with 8
  // orbs. floatObject is not called on it, so it stays still.
  auto frasco = en(rt::make<Frasco>(), 100, 165);
  rt::Ref<Frasco> f(*frasco);
  pantalla.addChild(frasco);
  // Hidden, the area still serves, because createOrb and the orbs read its bounds.
  f->get("holdArea_mc").visible = false;
  createOrb(*f, _pixiesCaught);
}

}  // namespace curso::atrapar
