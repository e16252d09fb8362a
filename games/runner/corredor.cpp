#include "games/runner/corredor.hpp"

#include <algorithm>
#include <cmath>

#include "art/art.hpp"
#include "art/game_kit.hpp"
#include "art/game_runner.hpp"
#include "games/runner/reglas_corredor.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr int kPiezas = 6, kRecogibles = 10;
constexpr double kSueloBajo = 420, kSueloAlto = 350;
constexpr double kHeroeX = 200, kHeroeY = 225;  // where the view keeps the hero

const SonidoKit kSalto{"snd_moveL5P7", 180, 0.1};
const SonidoKit kMoneda{"snd_coinL5P7", 130, 0.6};
const SonidoKit kLento{"snd_speedL5P7", 150, 0.6};
const SonidoKit kCae{"snd_fallL5P7", 40, 0.6};

// Rounds halves up. Applied to a random number from 0 to 1 it gives 0 or 1 with equal chance,
// which the code below uses as a coin toss.
int redondea(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// The game area `GAME_mc` stands this far down the page, so that the pick-ups, which the view
// shows up to 235 px above the hero, pass below the toggles and the score line at the top.
constexpr double kAreaY = 120;
constexpr double kBarraY = 502;  // the page bar's top: the world is seen down to it
// The exit-game button stands in the sky beside the shell's exit button, above every pick-up.
constexpr double kSalidaX = 705, kSalidaY = 18;

// The game area: the sky and the cloud layers behind the game clip, the press area over it, then
// the kit's banner, message clip, toggles and the score line (placed in page coordinates).
class AreaCorredor : public rt::Clip {
 public:
  AreaCorredor() {
    const auto enPagina = [](auto o) {
      o->y -= kAreaY;
      return o;
    };
    place(1, 1, "sky_mc", [enPagina] { return enPagina(art::runner::sky(rt::Stage::kWidth, kBarraY)); });
    const double alturas[3] = {60, 110, 150}, escalas[3] = {0.7, 1, 1.3};
    for (int k = 0; k < 3; ++k)
      place(1, 1, "c" + std::to_string(k + 1), [k, alturas, escalas] {
        return art::at(art::runner::cloudLayer(500, escalas[k]), 150 + 300 * k, alturas[k]);
      });
    place<JuegoCorredor>(1, 1, "game");
    place(1, 1, "mascara", [enPagina] {
      auto m = std::make_shared<rt::Shape>();
      m->graphics().beginFill(0xFFFFFF);
      m->graphics().drawRect(0, 0, rt::Stage::kWidth, kBarraY);
      m->graphics().endFill();
      return enPagina(m);
    });
    place(1, 1, "over_mc", [enPagina] {
      return enPagina(art::at(art::hitArea(rt::Stage::kWidth, kBarraY - 100), 0, 100));
    });
    place(1, 1, "info_mc", [enPagina] {
      return enPagina(art::at(art::kit::banner(), rt::Stage::kWidth / 2, 250));
    });
    place(1, 1, "mess_mc", [enPagina] {
      return enPagina(JuegoCorredor::mensajeKit(
          varianteKit(5), {.titulo = "Run and jump",
                           .comoJugar = {"The runner runs by itself, ever faster.",
                                         "Press and hold on the picture to jump over the gaps;",
                                         "let go early for a low jump.",
                                         "Coins: 10 points each. Blue shells slow you down.",
                                         "Fall into a gap and the run is over."},
                           .avisoResultado = "The lesson goes on in {s} s.",
                           .avisoFinal = "The lesson goes on.",
                           .botonVolver = "btn_home",
                           .rotuloVolver = "Run again"}));
    });
    place(1, 1, "btn_pause", [enPagina] {
      auto b = enPagina(art::at(art::kit::pauseToggle(), 20, 48));
      b->alpha = 0.5;
      return b;
    });
    place(1, 1, "btn_sound", [enPagina] {
      auto b = enPagina(art::at(art::kit::soundToggle(), 20 + art::kit::kToggle + 10, 48));
      b->alpha = 0.5;
      return b;
    });
    place(1, 1, "txt_score", [enPagina] {
      return enPagina(art::at(art::text("Score: 0", art::type::title, 220, 32), 140, 54));
    });
    // The area, and the world in it, is seen down to the page bar, never under it.
    frameScript(1, [this] { mask = get<rt::Shape>("mascara").shared_from_this(); });
    stop();
  }
};

}  // namespace

// ---- the game clip -------------------------------------------------------------------------------

std::vector<std::string> JuegoCorredor::sonidos() {
  return {kSalto.nombre, kMoneda.nombre, kLento.nombre, kCae.nombre};
}

JuegoCorredor::JuegoCorredor() : KitJuego(varianteKit(5), 1) {
  exposeGetter("max_score", [this] { return rt::Value(corredor::mejorEntero(mejorDeLaVisita())); });
  expose("speedX", speedX);
  expose("speedY", speedY);
  expose("hhx", hhx);
  expose("hhy", hhy);
  expose("jump", jump);
  expose("x_pos", x_pos);
  expose("x_pos2", x_pos2);
  place(1, 1, "hero", [] { return art::runner::hero(); });
  frameScript(1, [this] { preparaJuego(); });
}

rt::Container& JuegoCorredor::itemsKit() { return *parent(); }
rt::Container& JuegoCorredor::lugarSalida() { return *PaginaJuego::de(*this); }
rt::Container& JuegoCorredor::area() { return *parent(); }
rt::Clip& JuegoCorredor::cuerpo() { return get<rt::Clip>("hero.hero"); }

void JuegoCorredor::preparaJuego() {
  stop();
  t1 = 0.1 + random();
  t2 = 0.1 + random();
  t3 = 0.1 + random();
  speedY = 0;
  const auto& h = get<rt::Container>("hero");
  const auto mitad = [&](const char* caja, bool ancho) {
    const rt::Rect b = h.get(caja).boundsIn(&h);
    return (ancho ? b.w : b.h) / 2;
  };
  const auto& h1 = h.get("h1");
  const auto& h2 = h.get("h2");
  const auto& h3 = h.get("h3");
  const auto& h4 = h.get("h4");
  // Half the distance between the outer edges of the opposite boxes, with each box placed by its
  // centre. Boxes at 20 and -20, each 10 wide, give (40 + 5 + 5) / 2 = 25. The collision step puts
  // the hero this far from an edge, so both values must be known before the hero is first placed.
  hhx = (h1.x - h3.x + mitad("h1", true) + mitad("h3", true)) / 2;
  hhy = (h2.y - h4.y + mitad("h2", false) + mitad("h4", false)) / 2;
  preparaKit();
  for (int i = 0; i < kPiezas; ++i) {
    auto pieza = art::runner::groundPiece();
    pieza->name = "platformL5P7";
    platform_array.emplace_back(*pieza);
    addChild(pieza);
  }
  for (int i = 0; i < kRecogibles; ++i) {
    auto p = art::runner::pickUp();
    p->name = "coinL5P7";
    p->stop();
    p->visible = false;
    coins_array.emplace_back(*p);
    // At the bottom of the stack, so that pick-ups pass behind the hero and the ground.
    addChildAt(p, 0);
  }
  // Both lists run parallel to coins_array and are read with the same index. A fade of 0 stands
  // for none running.
  recogible_.assign(kRecogibles, false);
  desvanece_.assign(kRecogibles, 0);
  // Behind the start screen the world stands as a run begins, the hero on its flat floor; the
  // banner hidden until its first use, the pause toggle until a run can use it.
  for (const char* oculto : {"info_mc", "btn_pause"}) {
    auto& o = area().get(oculto);
    o.alpha = 0;
    o.visible = false;
  }
  colocaInicio(kSueloBajo - hhy);
}

// The hero at height `alto` over the floor of six first-variant pieces, the view on the hero.
void JuegoCorredor::colocaInicio(double alto) {
  auto& h = get("hero");
  h.x = 100;
  h.y = alto;
  x_pos = 0;
  for (auto& pieza : platform_array) {
    pieza->gotoAndStop(1);
    pieza->x = x_pos;
    pieza->y = kSueloBajo;
    // Cutting off the fraction can make neighbours overlap by less than a pixel but never leaves a
    // gap. After the loop x_pos is the right end of the laid ground.
    x_pos += static_cast<int>(pieza->width());
  }
  x = kHeroeX - h.x;
  y = kHeroeY - h.y;
}

// The first and last frames come up half as often as those between. With four frames, 0.1 gives 1
// + 0 = 1 and 0.5 gives 1 + 2 = 3.
int JuegoCorredor::marcoAlAzar(const rt::Clip& c) { return 1 + redondea(random() * (c.totalFrames() - 1)); }

void JuegoCorredor::alEmpezar() {
  x_pos2 = 900;
  colocaInicio(350);
  x = 0;  // the game clip back at its origin; the first frame step puts the view on the hero
  y = 0;
  vivo_ = true;
  jump = false;
  speedY = 0;
  cancelTween(giro_);
  cuerpo().rotation = 180;
  speedX = corredor::kVelocidadInicial;
  area().get<rt::TextField>("txt_score").setText("Score: " + std::to_string(score));
  for (std::size_t i = 0; i < coins_array.size(); ++i) {
    rt::Clip& p = *coins_array[i];
    cancelTween(desvanece_[i]);
    recogible_[i] = true;
    p.visible = true;
    p.alpha = 1;
    p.scaleX = p.scaleY = 1;
    p.x = x_pos2;
    p.y = 150 + redondea(random() * 180);
    p.gotoAndPlay(marcoAlAzar(p));
    p.get<rt::Clip>("img").gotoAndStop(2);
    x_pos2 += 100;
  }
  onEachFrame(&JuegoCorredor::FRAME);
  listen(area().get("over_mc"), rt::EventType::Press, &JuegoCorredor::DOWN);
  FRAME();
}

// ---- the frame step ------------------------------------------------------------------------------

void JuegoCorredor::FRAME() {
  if (game_paused) return;
  hero_position();
  recolocaPiezas();
  recogeYRecoloca();
  // After a fall the view stays where it is, and the hero drops out of it.
  if (vivo_) {
    const auto& h = get("hero");
    x = kHeroeX - h.x;
    y = kHeroeY - h.y;
  }
  mueveNubes();
}

void JuegoCorredor::hero_position() {
  auto& h = get<rt::Container>("hero");
  h.x += speedX;
  speedX = corredor::acelera(speedX);
  speedY = std::min(speedY + gravity, maxSpeedY);
  h.y += speedY;
  const char* const cajas[] = {"h1", "h2", "h3", "h4"};
  for (auto& ref : platform_array) {
    rt::Clip& pieza = *ref;
    for (const char* caja : cajas) {
      if (!h.get(caja).hitTestObject(pieza)) continue;
      const rt::Rect b = pieza.boundsIn(this);
      if (caja[1] == '1') {
        h.x = pieza.x - hhx;
      } else if (caja[1] == '2') {
        jump = false;
        speedY = 0;
        listen(area().get("over_mc"), rt::EventType::Press, &JuegoCorredor::DOWN);
        h.y = pieza.y - hhy;
      } else if (caja[1] == '3') {
        h.x = pieza.x + b.w + hhx;
      } else {
        speedY = 0;
        h.y = pieza.y + b.h + hhy;
      }
      break;  // only the first box that meets this piece acts
    }
  }
  if (speedY > 0 && speedY < 5) jump = true;
  if (!vivo_) return;
  if (corredor::cayo(h.y)) {
    caida();
  } else if (jump) {
    cuerpo().gotoAndStop(9);
  } else if (!cuerpo().isPlaying() || cuerpo().currentFrame() > 5) {
    cuerpo().play();
  }
}

double JuegoCorredor::enPantalla(const rt::DisplayObject& o) const { return o.localToGlobal({0, 0}).x; }

// True once the object's origin is more than its own width left of the stage: a piece 300 wide at
// scale 1 goes when its x on the stage is under -300. The width is measured inside this clip,
// hence the parent's scale.
bool JuegoCorredor::fuera(const rt::DisplayObject& o) const {
  return enPantalla(o) < -o.boundsIn(this).w * parent()->scaleX;
}

void JuegoCorredor::recolocaPiezas() {
  for (auto& ref : platform_array) {
    rt::Clip& pieza = *ref;
    if (!fuera(pieza)) continue;
    // The variant is chosen first because the width added to x_pos below depends on it. With x_pos
    // at 1200, a gap of 150 and a width of 300, the piece stands at 1350 and x_pos becomes 1650.
    pieza.gotoAndStop(marcoAlAzar(pieza));
    x_pos += redondea(random()) == 0 ? 150 : 200;
    pieza.y = redondea(random()) == 0 ? kSueloBajo : kSueloAlto;
    pieza.x = x_pos;
    x_pos += static_cast<int>(pieza.boundsIn(this).w);
  }
}

void JuegoCorredor::recogeYRecoloca() {
  const rt::Rect heroe = get("hero").stageBounds();
  for (std::size_t i = 0; i < coins_array.size(); ++i) {
    rt::Clip& p = *coins_array[i];
    if (recogible_[i] && heroe.contains(p.localToGlobal({0, 0}))) {
      recogible_[i] = false;
      desvanece_[i] = tween(p, {{rt::TweenProperty::Alpha, {0}}, {rt::TweenProperty::ScaleX, {1.5}},
                                {rt::TweenProperty::ScaleY, {1.5}}, {rt::TweenProperty::Y, {p.y - 150}}},
                            {.durationMs = 500, .onComplete = [ref = coins_array[i]] {
                               if (ref) ref->visible = false;
                             }});
      if (p.get<rt::Clip>("img").currentFrame() == 2) {
        score += corredor::kPuntosMoneda;
        area().get<rt::TextField>("txt_score").setText("Score: " + std::to_string(score));
        efecto(kMoneda);
      } else {
        speedX = corredor::frena(speedX);
        efecto(kLento);
      }
    }
    if (fuera(p)) {
      cancelTween(desvanece_[i]);
      desvanece_[i] = 0;
      recogible_[i] = true;
      p.x = x_pos2;
      p.gotoAndPlay(marcoAlAzar(p));
      const bool lento = corredor::esConcha(random());
      p.get<rt::Clip>("img").gotoAndStop(lento ? 1 : 2);
      p.y = lento ? 170 : 170 + redondea(random() * 160);
      p.visible = true;
      p.alpha = 1;
      p.scaleX = p.scaleY = 1;
      x_pos2 += 100;
    }
  }
}

void JuegoCorredor::mueveNubes() {
  double* propias[] = {&t1, &t2, &t3};
  for (int k = 0; k < 3; ++k) {
    auto& c = area().get("c" + std::to_string(k + 1));
    // Each layer has its own slow drift plus half the hero's speed, which makes the clouds look
    // far away: at speed 10 and drift 0.5 a layer moves 5.5 px a frame. Once the hero has fallen
    // only the drift remains.
    c.x -= *propias[k] + (vivo_ ? speedX / 2 : 0);
    if (c.x < -c.boundsIn(&area()).w * area().scaleX) {
      *propias[k] = 0.1 + random();
      // Comes back in from the right after a random distance and with a new drift, so the layers
      // do not fall into a pattern.
      c.x = 800 + random() * 500;
    }
  }
}

// ---- jump, fall, end -----------------------------------------------------------------------------

void JuegoCorredor::DOWN() {
  if (game_paused || jump) return;
  jump = true;
  // The press is listened for again on landing. The release is heard on the whole stage, because
  // the pointer may have left the press area by then.
  unlisten(area().get("over_mc"), rt::EventType::Press, &JuegoCorredor::DOWN);
  listen(theStage(), rt::EventType::Release, &JuegoCorredor::UP);
  speedY = jumpSpeed;
  // From 180 to 540 is one full turn; hero_rotation then writes the same angle back as 180, ready
  // for the next jump.
  giro_ = tween(cuerpo(), {{rt::TweenProperty::Rotation, {540}}},
                {.durationMs = 500, .onComplete = [this] { hero_rotation(); }});
  efecto(kSalto);
}

void JuegoCorredor::UP() {
  unlisten(theStage(), rt::EventType::Release, &JuegoCorredor::UP);
  // Ends the rise but leaves a fall as it is: -8 becomes 0, while 3 stays 3. This is why a longer
  // hold gives a higher jump.
  if (!game_paused) speedY = std::max(speedY, 0.0);
}

void JuegoCorredor::hero_rotation() { cuerpo().rotation = 180; }

void JuegoCorredor::caida() {
  // With this cleared, hero_position returns before its test for a fall, so the ending runs once
  // although the frame steps go on.
  vivo_ = false;
  unlisten(area().get("over_mc"), rt::EventType::Press, &JuegoCorredor::DOWN);
  unlisten(theStage(), rt::EventType::Release, &JuegoCorredor::UP);
  // The pause toggle off and faded, "Game over", and the result 3000 ms later.
  terminaJuego("Game over");
  cuerpo().gotoAndStop(6);
  efecto(kCae);
}

void JuegoCorredor::stop_controls() {
  // A result still waiting after a fall would otherwise appear over the message shown here.
  cancelaResultado();
  show_mess(2);
}

void JuegoCorredor::alMostrarMensaje(int marco) {
  if (marco != 2) return;
  stopEachFrame(&JuegoCorredor::FRAME);
  auto& inicio = area().get<rt::Clip>("mess_mc").get("btn_home");
  listen(inicio, rt::EventType::Click, &JuegoCorredor::inicio);
  listen(inicio, rt::EventType::Press, &JuegoCorredor::pulsaInicio);
}

void JuegoCorredor::inicio() { show_mess(1); }

// A press tints the home button's face black until the release, wherever it happens.
void JuegoCorredor::pulsaInicio() {
  area().get("mess_mc.btn_home.bg_mc").colorTransform = rt::ColorTransform::brightness(-1);
  efecto(variante().sonidoTacto);
  listen(theStage(), rt::EventType::Release, &JuegoCorredor::sueltaInicio);
}

void JuegoCorredor::sueltaInicio() {
  unlisten(theStage(), rt::EventType::Release, &JuegoCorredor::sueltaInicio);
  // The button may be gone by the time of the release, since a click on it leads to message frame
  // 1; hence a lookup that may find nothing.
  if (auto* cara = area().find("mess_mc.btn_home.bg_mc")) cara->colorTransform = {};
}

void JuegoCorredor::alPausar(bool pausado) {
  rt::Clip& c = cuerpo();
  if (pausado) {
    c.stop();
    cancelTween(giro_);
    return;
  }
  c.play();
  // A spin cut off by the pause is not finished: the figure turns from where it stopped to its
  // resting angle in 300 ms.
  if (c.rotation != 180)
    giro_ = tween(c, {{rt::TweenProperty::Rotation, {180}}},
                  {.durationMs = 300, .onComplete = [this] { hero_rotation(); }});
}

// The page's exit-game button: the result screen with the run's score, every clip of the page
// stopped, silence, and the page plays on at once.
void JuegoCorredor::chaoGame() {
  stop_controls();
  if (PaginaJuego* pagina = PaginaJuego::de(*this)) PaginaLeccion::stopAll(*pagina);
  stopAllSounds();
  setGlobalVolume(0);
  devuelvePagina();
}

// ---- the page ------------------------------------------------------------------------------------

// The page waits on frame 2 while the game runs; the game hands back to the bar frame, 3.
const PaginaJuego::Descripcion& paginaCorredor() {
  static const PaginaJuego::Descripcion d{.leccion = 5, .paraEnMarco2 = true, .barra = 3};
  return d;
}

PaginaCorredor::PaginaCorredor() : PaginaJuego(paginaCorredor()) {
  const int N = marcos().exit;
  place(2, N, "GAME_mc", [] { return art::at(std::make_shared<AreaCorredor>(), 0, kAreaY); });
  // Above the game area and all it holds, so that a click on it always ends the game.
  place(2, N, "exitGame", [] {
    return art::at(art::kit::exitGameButton(), kSalidaX, kSalidaY);
  });
  guion(2, [this] { PaginaJuego::muestraSalida(get<rt::Button>("exitGame"), false); });
  // Once the game has handed back: silence, every clip stopped, and the page plays on.
  guion(descripcion().barra, [this] {
    saleConSilencio();
    play();
  });
}

void registrarCorredor(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L5P7", [] { return std::make_shared<PaginaCorredor>(); });
}

}  // namespace curso
