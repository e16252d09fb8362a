/*
 * Runs the cow game as two kinds of per-frame handler that share state through the game object.
 * The game's loop moves the UFO, scrolls the layers against it, places the beam spot, counts the
 * time and releases cows; each cow's own handler walks it, lets it panic or be caught, and calls
 * back into deliver at the portal. _caught allows one carried cow at a time, and _prevPosX and
 * _nextPosX tell the cows how far the ground scrolled. Clouds, sparkles and score icons animate
 * themselves once started.
 */
#include "games/catch/vacas.hpp"

#include <algorithm>
#include <cmath>

#include "art/game_catch.hpp"
#include "games/catch/reglas_atrapar.hpp"
#include "runtime/sound.hpp"
#include "runtime/text_field.hpp"

namespace curso::atrapar {

namespace {

namespace cat = art::catcher;

constexpr double kPi = 3.14159265358979323846;

// ---- the layout ----
constexpr double kSueloY = 500;        // the sky's, details' and landscape's origin
constexpr double kMarcasY = 420;       // the beam spot and its two marks
constexpr int kFramesFin = 48, kDevuelve = 34;

// marcosListos and marcoGo are left at their defaults, 45 and 30.
const Ficha kFicha{
    .sufijo = "L3P7",
    .titulo = "Cow Catcher",
    .lineas = {"Steer the UFO with the mouse.", "Fly low over a cow to beam it up.",
               "Carry it into the portal for a point.", "You have one minute!"},
    .leyendaFin = "Cows in the portal",
    .marcosFin = kFramesFin,
    .marcoDevuelve = kDevuelve,
    .paraAlDevolver = false,
};

// Its library sounds, beside the skeleton's ambience.
constexpr const char* kSonidoRecoge = "SND_pickupL3P7";
constexpr const char* kMugidos[] = {"SND_moo1L3P7", "SND_moo2L3P7"};
constexpr const char* kSonidoPortal = "SND_portalL3P7";

// Indexed by frame less one, not by _state: state 1 shows "stop" and state 2 shows "move", while
// state 0, rising out of the ground, also shows "move".
const char* const kEtiquetasVaca[] = {"move", "stop", "panic!", "caught", "portal"};

// A cloud of the sky layer: drifts left and comes back from the right at a new height.
class Nube : public rt::Clip {
 public:
  Nube() : rt::Clip(cat::kCloudLooks) {
    name = "MC_cloudL3P7";
    for (int f = 1; f <= cat::kCloudLooks; ++f) place(f, f, "look", [f] { return cat::cloudLook(f); });
    stop();
    cacheAsBitmap = true;
  }
  void arranca(double anchoCielo, double altoArea) {
    anchoCielo_ = anchoCielo;
    altoArea_ = altoArea;
    onEachFrame(&Nube::animateCloud);
  }
  // Negative, so above the sky's origin at the bottom of the area. A cloud 50 high in an area of
  // 500 with a draw of 0.5 gets -0.8 * (50 + 250) = -240.
  void nuevaAltura() { y = -0.8 * (height() + random() * altoArea_); }
  double _speed = 1;

 private:
  void animateCloud() {
    x -= _speed;
    // Half a width beyond either edge, so the jump from left to right happens out of sight of the
    // sky's span.
    if (x < -(width() / 2)) {
      x = anchoCielo_ + width() / 2;
      nuevaAltura();
    }
  }
  double anchoCielo_ = 0, altoArea_ = 0;
};

// A sparkle of a delivery: flies off turning and shrinks away.
class Chispa : public Pieza {
 public:
  Chispa() : Pieza("MC_sparkleL3P7", cat::sparkle()) {}
  void arranca() { onEachFrame(&Chispa::animateSparkle); }
  double _speed = 0;

 private:
  // One signed speed drives both axes and the turn, so a sparkle flies along a diagonal, down
  // right or up left. Starting at a scale of 0.4 to 0.8, it lasts about 8 to 16 frames.
  void animateSparkle() {
    x += _speed;
    y += _speed;
    rotation += 4 * _speed;
    scaleX -= 0.05;
    scaleY -= 0.05;
    if (scaleX <= 0) quita(this);
  }
};

// A score icon: grows from a tenth of its size.
class IconoVaca : public Pieza {
 public:
  IconoVaca() : Pieza("MC_cowIconL3P7", cat::cowIcon()) {}
  void arranca() { onEachFrame(&IconoVaca::fadeInAnimation); }

 private:
  void fadeInAnimation() {
    // Closes 40 % of the gap to full size per frame: 0.1, 0.46, 0.676 and so on. The sixth frame
    // passes 0.95 and snaps to 1.
    scaleX = scaleY = scaleX + (1 - scaleX) * 0.4;
    if (scaleX >= 0.95) {
      scaleX = scaleY = 1;
      stopEachFrame(&IconoVaca::fadeInAnimation);
    }
  }
};

}  // namespace

// ---- the cow --------------------------------------------------------------------------------------

Vaca::Vaca() : rt::Clip(5) {
  name = "MC_cowL3P7";
  for (int f = 1; f <= 5; ++f) {
    addLabel(kEtiquetasVaca[f - 1], f);
    place(f, f, "look", [f] { return cat::cow(static_cast<cat::CowLook>(f - 1)); });
  }
  restOnEveryFrame();
  setPointerInput(false);
  expose("_state", _state);
  expose("_speedX", _speedX);
  expose("_direction", _direction);
}

// direccion must be 1 or -1, since it is both the sign of the walk and the horizontal scale that
// mirrors the drawing.
void Vaca::mira(int direccion) {
  _direction = direccion;
  scaleX = direccion;
}

// One frame of a cow. States: 0 rising behind the ground, 1 standing, 2 walking, 3 panicking, 4
// carried. The blocks run in order and may change the state for those below, so a cow that
// surfaces is aligned, tested and moved in the same frame.
void Vaca::cowAnimation() {
  auto* juego = ancestor<AtrapaVacas>();
  if (!juego) return;
  rt::DisplayObject& suelo = juego->landscape();
  rt::Clip& ufo = juego->player();
  if (_state == 0) {
    if (juego->sobreElSuelo(*this)) {
      x += _speedX * _direction;
      y -= 3;
    } else {
      juego->setChildIndex(*this, juego->childIndex(suelo));  // in front of the ground
      _state = 2;
    }
  }
  if (_state >= 1 && _state <= 3) {  // a cow just out of the ground too
    juego->alignToObject(*this, suelo, 5);
    // This draw is also the only way out of panic: once the UFO has left, a cow keeps running
    // until it succeeds. Near the UFO the next test puts it straight back to 3.
    if (random() < _switch) {
      if (random() > 0.5) {
        gotoAndStop("stop");
        _state = 1;
      } else {
        gotoAndStop("move");
        _state = 2;
      }
      if (random() > 0.5) mira(-_direction);
    }
    if (std::abs(ufo.y - y) < 200 && std::abs(ufo.x - x) < 100) {
      _state = 3;
      if (currentLabel() != "panic!") gotoAndStop("panic!");
    }
    if (!juego->_caught && hitTestObject(ufo.get("hitArea_mc"))) {
      _state = 4;
      gotoAndStop("caught");
      // Set at once, so that a cow handled later in the same frame fails the test above.
      juego->_caught = true;
      sound(kSonidoRecoge);
    }
  }
  if (_state == 2) x += _speedX * _direction;
  if (_state == 3) x += 4 * _speedX * _direction;
  if (_state == 4) {
    // Eases towards a point 80 px below the UFO. With the cow at 400 and the UFO at 220 the gap is
    // 100, and y becomes 360.
    x -= (x - ufo.x) * 0.8;
    y -= (y - ufo.y - 80) * 0.4;
    if (hitTestObject(juego->get("details_mc.hitArea_mc"))) {
      juego->deliver(*this);
      // deliver has replaced this handler with the fade, so the cow must not be moved further
      // here.
      return;
    }
  }
  if (x > suelo.x + juego->landscapeInitWidth_ - width() / 2) mira(-1);
  if (x < suelo.x + width() / 2) mira(1);
  // Cows are children of the game, not of the landscape, so they add the ground's scroll
  // themselves to keep their place on it.
  x += juego->_nextPosX - juego->_prevPosX;
}

void Vaca::fadeOutAnimation() {
  // Built from scaleY because mira may have left scaleX at -1, which would pass the test below at
  // once. From 1 the cow is gone in the 12th frame, at 0.9 to the 12th, about 0.28.
  scaleX = scaleY = scaleY * 0.9;
  alpha -= 0.01;
  if (scaleX < 0.3) quita(this);
}

// ---- the game -------------------------------------------------------------------------------------

std::vector<std::string> AtrapaVacas::sonidos() {
  return {sonidoAmbiente(kFicha), kSonidoRecoge, kMugidos[0], kMugidos[1], kSonidoPortal};
}

AtrapaVacas::AtrapaVacas() : JuegoAtrapar(kFicha) {
  expose("_score", _score);
  expose("_timeLeft", _timeLeft);
  expose("_cows", _cows);
  expose("_cowRateCount", _cowRateCount);
  expose("_cowIconPosX", _cowIconPosX);
  place(1, 1, "sky_mc", [] { return en(cat::daySky(kAreaH), 0, kSueloY); });
  place(1, 1, "details_mc", [] { return en(cat::details(), 0, kSueloY); });
  place(1, 1, "landscape_mc", [] { return en(cat::landscape(), 0, kSueloY); });
  place(1, 1, "beamCheckLeft_mc", [] { return en(cat::mark(), kAreaW / 2 - 100, kMarcasY); });
  place(1, 1, "beamCheckRight_mc", [] { return en(cat::mark(), kAreaW / 2 + 100, kMarcasY); });
  place(1, 1, "beamTarget_mc", [] { return en(cat::beamSpot(), kAreaW / 2, kMarcasY); });
  place(1, 1, "player_mc", [] { return cat::ufo(); });
  place(1, 1, "marcador", [] { return cat::cowScore(); });
}

void AtrapaVacas::initializationPropia() {
  _score = 0;
  // Equal at first, so the scroll that cows add starts at 0.
  _prevPosX = _nextPosX = landscape().x;
  player().exposeGetter("_caught", [this] { return rt::Value(_caught); });
  player().setPointerInput(false);
  player().get("hitArea_mc").visible = false;
  get("details_mc.hitArea_mc").visible = false;
  get("beamCheckLeft_mc").visible = false;
  get("beamCheckRight_mc").visible = false;
  get<rt::Container>("beamTarget_mc").setPointerInput(false);
  // Measured before createClouds, whose clouds become children of the sky and could widen it.
  skyInitWidth_ = get("sky_mc").width();
  // The details take the ground's width, so both layers scroll by the same amount and the portal
  // keeps its place over the ground.
  landscapeInitWidth_ = detailsInitWidth_ = landscape().width();
  // The UFO waits above the top edge until play starts.
  player().x = stageArea().width() / 2;
  player().y = -player().height();
  get("marcador").visible = false;
  createClouds();
}

void AtrapaVacas::createClouds(int count) {
  auto& cielo = get<rt::Container>("sky_mc");
  for (int k = count - 1; k >= 0; --k) {
    auto nube = rt::make<Nube>();
    rt::Ref<Nube> n(*nube);
    cielo.addChild(nube);
    n->x = k * 500;
    n->arranca(skyInitWidth_, stageArea().height());
    // Needs the area height that arranca has just stored; called earlier it would draw from a
    // height of 0.
    n->nuevaAltura();
    const int look = static_cast<int>(std::lround(random() * cat::kCloudLooks));
    // Rounding can give 0, but frames count from 1, so 0 becomes the first look.
    n->gotoAndStop(std::max(1, look));
  }
}

void AtrapaVacas::startGamePropio() {
  _score = 0;
  _timeLeft = kSegundos;
  _cows = 0;
  _cowsMax = 10;
  _cowRate = 1;
  _cowRateCount = 0;
  _cowArray.clear();
  _cowIconArray.clear();
  _cowIconPosX = static_cast<int>(stageArea().width() * 0.035);
  get<rt::TextField>("details_mc.timeLeft_txt").setText("60");
  // Reads _score and _cowIconPosX, so it follows their reset.
  muestraMarcador();
  ufoSpeed_ = 0.1;
  _caught = false;
  player().x = stageArea().width() / 2;
  player().y = -player().height();
}

void AtrapaVacas::animation() {
  const rt::Point p = puntero();
  rt::Clip& ufo = player();
  rt::DisplayObject& area = stageArea();
  rt::DisplayObject& spot = get("beamTarget_mc");
  // 1, 2: the UFO eases towards the pointer, leaning into its motion, within its limits.
  ufo.x -= (ufo.x - p.x) * ufoSpeed_;
  ufo.y -= (ufo.y - p.y) * ufoSpeed_;
  // Uses the position after the step: from 300 with the pointer at 500 the UFO moves to 320 and
  // leans (500 - 320) * 0.1 = 18 degrees.
  ufo.rotation = (p.x - ufo.x) * ufoSpeed_;
  ufo.x = std::clamp<double>(ufo.x, area.x + 1, area.x + area.width() - 1);
  // spot.y is still the previous frame's, as the spot moves further down. The outer max lets the
  // top edge win if the two limits cross.
  ufo.y = std::max<double>(std::min<double>(ufo.y, spot.y - 150), area.y);
  // 3: parallax.
  const double w = area.width();
  get("sky_mc").x = -ufo.x * (skyInitWidth_ - w) / w;
  get("details_mc").x = -ufo.x * (detailsInitWidth_ - w) / w;
  // Maps the UFO's span to the layer's: a ground 2940 wide in an area of 980, with the UFO at 490,
  // goes to -490 * 1960 / 980 = -980.
  landscape().x = -ufo.x * (landscapeInitWidth_ - w) / w;
  // 4: the beam spot on the ground.
  auto& izquierda = get("beamCheckLeft_mc");
  auto& derecha = get("beamCheckRight_mc");
  // The spot swings away from the pointer: with the pointer 80 px to the right of the UFO it lies
  // 20 px to the left.
  spot.x = ufo.x + (ufo.x - p.x) / 4;
  izquierda.x = spot.x - 100;
  derecha.x = spot.x + 100;
  // Must follow the landscape's move above, or the spot would be set on last frame's ground.
  alignToObject(spot, landscape(), std::trunc(area.height() * 0.1));
  spot.rotation = std::atan2(izquierda.y - derecha.y, izquierda.x - derecha.x) * 180 / kPi;
  // Both scales are negative, a half turn that cancels the 180 degrees atan2 gives for marks at
  // equal height. In an area 500 high the size grows from 0.8 at the top to 1.05 at y 225.
  spot.scaleX = -ufo.y / (area.height() * 1.8) - 0.8;
  spot.scaleY = spot.scaleX * 0.3;
  spot.alpha = ufo.y / area.height();
  // 5: the time.
  const PasoReloj reloj = pasoRelojVacas(_timeLeft, _timeDelta);
  if (reloj.fin) {
    gameOver();
  } else {
    _timeLeft = reloj.restante;
    get<rt::TextField>("details_mc.timeLeft_txt").setText(std::to_string(segundosMostrados(_timeLeft)));
  }
  // 6: a new cow every second, while fewer than the most are out.
  if (_cowRateCount < _cowRate) {
    _cowRateCount += _timeDelta;
  } else if (_cows < _cowsMax) {
    // While the most are out the count stays full, so after a delivery the next run of the loop
    // releases a cow without a new wait.
    ++_cows;
    _cowRateCount = 0;
    createCow();
  }
  // 7, 8: the landscape's motion; the beam runs out while a cow is carried.
  _prevPosX = _nextPosX;
  // Read once per frame, after the parallax step, so the difference is one frame's scroll.
  _nextPosX = landscape().x;
  auto& beam = ufo.get<rt::Clip>("beam_mc");
  if (_caught) {
    if (beam.currentFrame() < beam.totalFrames()) beam.nextFrame();
  } else if (beam.currentFrame() > 1) {
    beam.prevFrame();
  }
  // 9, 10: moos; the exit button.
  if (random() > 0.99) sound(kMugidos[random() > 0.5 ? 0 : 1]);
  muestraSalida();
}

void AtrapaVacas::createCow() {
  auto vaca = rt::make<Vaca>();
  rt::Ref<Vaca> v(*vaca);
  addChildAt(vaca, childIndex(landscape()));  // behind the ground
  // Between 20 and 80 % of the ground's width, well inside the middle part where alignToObject
  // works.
  v->x = landscape().x + landscapeInitWidth_ * (0.2 + 0.6 * random());
  v->y = landscape().y - 1;
  v->_state = 0;
  v->_speedX = 2 + random() * 2;
  v->_switch = 0.01;
  v->mira(random() > 0.5 ? 1 : -1);
  v->gotoAndStop("move");
  _cowArray.push_back(v);
  v->arranca();
}

// Called from within the cow's own handler, which returns right after. It frees a place under
// _cowsMax and, by clearing _caught, lets the next cow be picked up.
void AtrapaVacas::deliver(Vaca& vaca) {
  createSparkle(vaca, 10);
  vaca.gotoAndStop("portal");
  vaca.stopEachFrame(&Vaca::cowAnimation);
  vaca.onEachFrame(&Vaca::fadeOutAnimation);
  --_cows;
  _score += kPuntosVaca;
  auto icono = rt::make<IconoVaca>();
  rt::Ref<IconoVaca> i(*icono);
  // Taken before the scale drops to 0.1, which would shrink the measured width as well.
  const double ancho = icono->width();  // at full size
  bajoLosControles(icono);
  // _score already counts this cow. With an icon 50 wide and a start of 34 the icons stand at 44,
  // 54, 64, overlapping.
  i->x = _cowIconPosX + _score * ancho * 0.2;
  i->y = stageArea().height() * 0.1;
  i->scaleX = i->scaleY = 0.1;
  i->arranca();
  _cowIconArray.push_back(rt::Ref<rt::DisplayObject>(*i));
  muestraMarcador(ancho);
  _caught = false;
  sound(kSonidoPortal);
}

void AtrapaVacas::createSparkle(const rt::DisplayObject& o, int count) {
  for (int k = 0; k < count; ++k) {
    auto chispa = rt::make<Chispa>();
    rt::Ref<Chispa> c(*chispa);
    bajoLosControles(chispa);
    c->x = o.x + (random() * 40 - 20);
    c->y = o.y + (random() * 40 - 20);
    c->scaleX = c->scaleY = 0.4 + random() * 0.4;
    c->_speed = random() * 4 - 2;
    c->arranca();
  }
}

void AtrapaVacas::muestraMarcador(double anchoIcono) {
  auto& marcador = get("marcador");
  marcador.visible = true;
  // Just past the last icon: 3 points at width 50 from 34 give 34 + 30 + 31 = 95. At score 0 the
  // width drops out, so the start of play need not pass one.
  marcador.x = _cowIconPosX + _score * anchoIcono * 0.2 + (_score ? anchoIcono / 2 + 6 : 0);
  marcador.y = stageArea().height() * 0.1;
  get<rt::TextField>("marcador.txt").setText(std::to_string(_score));
}

void AtrapaVacas::gameOverPropio(PantallaFin&) {
  get("marcador").visible = false;
  for (auto& icono : _cowIconArray) quita(icono.get());
  for (auto& vaca : _cowArray) quita(vaca.get());  // a cow already gone stays gone
}

// o must be a direct child of the game, since its x and y are converted from the game's space to
// the stage's.
bool AtrapaVacas::sobreElSuelo(const rt::DisplayObject& o) {
  const rt::Point s = localToGlobal({o.x, o.y});
  return landscape().hitTestPoint(s.x, s.y, true);
}

// Steps o a pixel at a time, down until it meets the ground, then up until it is just clear, and
// adds the offset. With a top edge at 300, a start at 50 stops at 300, backs up to 299 and with an
// offset of 50 ends at 349.
void AtrapaVacas::alignToObject(rt::DisplayObject& o, rt::DisplayObject& suelo, double offset) {
  const double w = suelo.width();
  // Over the outer tenths o keeps its height, offset included.
  if (!(o.x > suelo.x + w * 0.1 && o.x < suelo.x + w * 0.9)) return;
  // The box in stage coordinates bounds both walks; over a gap, where no ground is ever met, the
  // way down ends at its bottom.
  const rt::Rect caja = suelo.stageBounds();
  auto enElSuelo = [&] {
    const rt::Point s = localToGlobal({o.x, o.y});
    return suelo.hitTestPoint(s.x, s.y, true);
  };
  while (!enElSuelo() && localToGlobal({o.x, o.y}).y < caja.bottom()) o.y += 1;
  while (enElSuelo() && localToGlobal({o.x, o.y}).y >= caja.y) o.y -= 1;
  o.y += offset;
}

}  // namespace curso::atrapar
