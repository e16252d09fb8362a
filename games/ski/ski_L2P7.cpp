#include "games/ski/ski_L2P7.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/game_kit.hpp"
#include "art/game_ski.hpp"
#include "games/ski/reglas_ski.hpp"
#include "runtime/shape.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"

namespace curso {

namespace {

using rt::EventType;
using rt::TweenProperty;

// ---- the page's table ----------------------------------------------------------------------
constexpr int kPreparacion = 3;  // the game's set-up
constexpr int kJuego = 12;        // where the page waits while the game runs
constexpr int kFinDelJuego = 13;  // the game-end frame, where "final" stands
constexpr int kBarra = 38;
constexpr int kObjetos = 8;
constexpr int kVelocidadInicial = 8, kMaxSpeed = 12;
// The slope: a field right of the strip with the buttons and the panel, seen from below the
// shell's exit button down to the page bar, so that nothing covers what lies on it.
constexpr double kFranjaW = 190;  // the strip
constexpr double kCampoW = rt::Stage::kWidth - kFranjaW, kCampoArriba = 66, kCampoAbajo = 502;
constexpr double kHeroeX = kCampoW / 2, kHeroeY = 430;  // in the field
constexpr double kBordeHeroe = 30;  // the skier's half width: it stays whole on the slope
constexpr double kPanelX = 5, kPanelY = 104;
constexpr double kAlfaAtras = 0.7;
constexpr int kParpadeoDesde = 5;  // seconds left from which the time text blinks
constexpr double kRetiro = 150;    // how far below the stage an obstacle is placed anew
constexpr double kDistancia = 150;  // between two placements

const SonidoKit kRuidoSki{"snd_skiL2P7", 50, 0};
const SonidoKit kSi{"snd_yesL2P7", 50, 1};
const SonidoKit kNo{"snd_dieL2P7", 50, 1};
const SonidoKit kRampa{"snd_yhL2P7", 100, 1};
const SonidoKit kAtras{"snd_backL2P7", 280, 0.5};

const PantallasKit kPantallas{
    .titulo = "Downhill ski run",
    .comoJugar = {"Move the mouse left and right to steer.", "Presents and stars: +50 points.",
                  "Rocks, trees, snowmen, ice and fences:",
                  "-10 points and a life lost. You have " + std::to_string(ski::kVidas) + " lives.",
                  "Ramps throw you into the air.", "Ski for 90 seconds to go on with the lesson."},
    .avisoResultado = "Click here or press ENTER for a new run"};

}  // namespace

// ---- the obstacle and the pie ----------------------------------------------------------------

ObjetoSki::ObjetoSki() : rt::Clip(8) {
  name = "objectL2P7";
  art::ski::obstacleFrames(*this);
  stop();
  visible = false;
}

RelojSki::RelojSki() {
  place(1, 1, "time_img", art::ski::piePicture);
  place(1, 1, "mascara", [] {
    auto m = std::make_shared<rt::Shape>();
    m->rotation = -90;  // angle 0 points up
    return m;
  });
  frameScript(1, [this] { mascara(); });
}

rt::Shape& RelojSki::mascara() {
  auto& m = get<rt::Shape>("mascara");
  auto& imagen = get("time_img");
  if (!imagen.mask) imagen.mask = m.shared_from_this();
  return m;
}

void RelojSki::show_time(int t, int all) {
  rt::Graphics& g = mascara().graphics();
  g.clear();
  if (all <= 0 || t <= 0) return;
  g.beginFill(0xFFFFFF);
  g.moveTo(0, 0);
  g.lineTo(30, 0);
  art::ski::drawArc(g, 30, 0, 30, 360.0 * t / all, 0);
  g.lineTo(0, 0);
  g.endFill();
}

// ---- the slope -------------------------------------------------------------------------------

PendienteSki::PendienteSki() {
  x = kFranjaW;
  place(1, 1, "mascara", [] {
    auto m = std::make_shared<rt::Shape>();
    m->graphics().beginFill(0xFFFFFF);
    m->graphics().drawRect(0, kCampoArriba, kCampoW, kCampoAbajo - kCampoArriba);
    m->graphics().endFill();
    return m;
  });
  img0 = place(1, 1, "img0", [] { return art::ski::tile(0, kCampoW); });
  img1 = place(1, 1, "img1", [] { return art::at(art::ski::tile(1, kCampoW), 0, -art::ski::kTileH); });
  pista = place(1, 1, "pista", [] { return std::make_shared<rt::Container>(); });
  explode = place(1, 1, "explode_mc", [] {
    auto e = art::ski::explosion();
    e->gotoAndStop(e->totalFrames());
    return e;
  });
  hero = place(1, 1, "hero", [] { return art::at(art::ski::hero(), kHeroeX, kHeroeY); });
  etiquetas = place(1, 1, "etiquetas", [] {
    auto c = std::make_shared<rt::Container>();
    c->setPointerInput(false);
    return c;
  });
  frameScript(1, [this] { mask = get<rt::Shape>("mascara").shared_from_this(); });
  stop();
}

// ---- the page --------------------------------------------------------------------------------

std::vector<std::string> PaginaSki::sonidos() {
  return {kRuidoSki.nombre, kSi.nombre, kNo.nombre, kRampa.nombre, kAtras.nombre};
}

// The page plays on from frame 2 to its game frame; the end of the game resumes it there, the
// exit-game button jumps to "final".
const PaginaJuego::Descripcion& paginaSki() {
  static const PaginaJuego::Descripcion d{.leccion = 2,
                                          .paraEnMarco2 = false,
                                          .esperas = {kJuego},
                                          .etiquetas = {{"final", kFinDelJuego}},
                                          .etiquetaFin = "final",
                                          .barra = kBarra};
  return d;
}

PaginaSki::PaginaSki() : KitJuego(varianteKit(2), paginaSki()) {
  all_time = variante().segundos;
  expose("speed", speed);
  expose("max_speed", max_speed);
  expose("all_time", all_time);
  expose("jump_now", jump_now);
  expose("current_object", current_object);
  expose("miFrame", miFrame);
  expose("x_pos", x_pos);
  expose("y_pos", y_pos);

  // Bottom to top: the strip, the slope with what moves on it, the skier and the floating
  // labels, the panel, the kit's screens and then every button, so that nothing the game moves
  // covers a control.
  const int fin = marcos().exit;
  constexpr int filasVidas = (ski::kVidas + art::ski::kHeartsPerRow - 1) / art::ski::kHeartsPerRow;
  constexpr double masAbajo = (filasVidas - 1) * art::ski::kHeartRow;
  place(kPreparacion, fin, "franja", [] { return art::at(art::ski::sideStrip(kFranjaW, kCampoAbajo - 44), 0, 44); });
  pendiente_ = place<PendienteSki>(kPreparacion, fin, "pendiente");
  place(kPreparacion, fin, "panel", [] { return art::at(art::ski::hudPanel(filasVidas), kPanelX, kPanelY); });
  puntaje_ = place(kPreparacion, fin, "puntaje_txt", [] { return art::at(art::ski::hudNumber("0", 150), kPanelX + 16, kPanelY + 24); });
  life_ = place(kPreparacion, fin, "life_mc", [] { return art::at(art::ski::lives(ski::kVidas), kPanelX + 12, kPanelY + 68); });
  reloj_ = place(kPreparacion, fin, "timer_mc", [] { return art::at(std::make_shared<RelojSki>(), kPanelX + 50, kPanelY + 148 + masAbajo); });
  tiempo_ = place(kPreparacion, fin, "txt_time", [] { return art::at(art::ski::hudNumber("90", 80), kPanelX + 94, kPanelY + 130 + masAbajo); });
  place(kPreparacion, fin, "audiosObjetos", [] {
    auto c = std::make_shared<rt::Clip>(2);
    c->addLabel("a", 2);
    c->restOnEveryFrame();
    return c;
  });
  place(kPreparacion, fin, "premio_estrella_mc", [] { return art::at(art::ski::starAward(), kFranjaW + kCampoW / 2, 250); });
  atras_ = place(kPreparacion, fin, "btn_back", [] { return art::at(art::kit::backButton(), 20, 48); });
  colocaKit(kPreparacion, fin, kPantallas,
            {.toggles = {20 + art::kit::kToggle + 10, 48}, .salida = {30, 446}});

  guion(kPreparacion, [this] { preparacion(); });
  guion(kFinDelJuego, [this] { devolucion(); });
}

void PaginaSki::preparacion() {
  stopAllSounds();
  max_speed = kMaxSpeed;
  miFrame = 0;
  puntaje_->setText("0");
  atras_->visible = false;
  listen(*atras_, EventType::Click, &PaginaSki::clickAtras);
  listen(*atras_, EventType::RollOver, &PaginaSki::sobreAtras);
  listen(*atras_, EventType::RollOut, &PaginaSki::fueraAtras);
  preparaKit();
  objetos_.clear();
  for (int i = 0; i < kObjetos; ++i) objetos_.push_back(pendiente_->pista->add(std::make_shared<ObjetoSki>()));
  channel_ski = sound(kRuidoSki.nombre,
                      {.startMs = kRuidoSki.desdeMs, .loops = 1'000'000'000, .volume = kRuidoSki.volumen});
  volumenSki_ = kRuidoSki.volumen;
  reloj_->show_time(all_time, all_time);
}

// ---- a run ----------------------------------------------------------------------------------

void PaginaSki::alEmpezar() {
  current_object = 0;
  jump_now = false;
  puntaje_->setText("0");
  speed = kVelocidadInicial;
  life_->gotoAndStop(1);
  muestraTiempo();
  cancelTween(tweenX_);
  cancelTween(tweenEscala_);
  rt::Container& heroe = *pendiente_->hero;
  heroe.x = kHeroeX;
  heroe.y = kHeroeY;
  heroe.scaleX = heroe.scaleY = 1;
  atras_->visible = true;
  atras_->alpha = 0;
  tween(*atras_, {{TweenProperty::Alpha, {kAlfaAtras}}}, {.durationMs = 200});
  x_pos = heroe.x;
  heroeHabilitado_ = true;
  onEachFrame(&PaginaSki::FRAME);
  y_pos = 0;
  for (auto& o : objetos_) restart_object(*o);
}

void PaginaSki::restart_object(ObjetoSki& objeto) {
  ++current_object;
  objeto.gotoAndStop(ski::marcoDeColocacion(current_object, miFrame));
  objeto.x = std::round(50 + random() * (kCampoW - 100));
  y_pos -= kDistancia;
  objeto.y = y_pos;
  objeto.habilitado = true;
  objeto.visible = true;
}

void PaginaSki::FRAME() {
  if (game_paused) return;
  rt::Container& pista = *pendiente_->pista;
  rt::DisplayObject& heroe = *pendiente_->hero;
  // Speed, and on the ground a skid mark where the skier is, above the tiles.
  speed = ski::pasoVelocidad(speed, max_speed, jump_now, heroeHabilitado_);
  if (!jump_now) {
    auto marca = art::ski::skidMark();
    marca->name = "skidding_imgL2P7";
    marca->x = heroe.x;
    marca->y = heroe.y;
    marca->alpha = speed / max_speed * 0.1;
    marca->setPointerInput(false);
    pista.addChildAt(marca, 0);
  }
  // Steering: the figure leans towards the pointer and the skier glides to its x, as far as the
  // slope's edges.
  const double px = std::clamp(pendiente_->globalToLocal(theStage().pointer()).x, kBordeHeroe,
                               kCampoW - kBordeHeroe);
  auto& figura = pendiente_->hero->get("hero_all");
  if (heroeHabilitado_) {
    const double lean = px < x_pos ? -5 : px > x_pos ? 5 : 0;
    tween(figura, {{TweenProperty::SkewX, {lean}}}, {.durationMs = 200});
    tweenX_ = tween(heroe, {{TweenProperty::X, {px}}}, {.durationMs = 1000});
  } else {
    tween(figura, {{TweenProperty::SkewX, {0}}}, {.durationMs = 200});
  }
  x_pos = px;
  y_pos += speed;
  pendiente_->explode->y += speed;
  // What lies on the slope moves down with it; an obstacle far below is placed anew, a skid
  // mark that has left the stage goes once the pass is over.
  const double alto = rt::Stage::kHeight;
  std::vector<std::shared_ptr<rt::DisplayObject>> fuera;
  const auto hijos = pista.children();
  for (const auto& hijo : hijos) {
    hijo->y += speed;
    if (auto* objeto = dynamic_cast<ObjetoSki*>(hijo.get())) {
      toca(*objeto);
      if (objeto->y > alto + kRetiro) restart_object(*objeto);
    } else if (hijo->y > alto + hijo->height()) {
      fuera.push_back(hijo);
    }
  }
  for (const auto& m : fuera) pista.removeChild(*m);
  // The two tiles run one above the other.
  rt::Container& img0 = *pendiente_->img0;
  rt::Container& img1 = *pendiente_->img1;
  img0.y += speed;
  img1.y += speed;
  if (img0.y > -50) img1.y = img0.y - img1.height();
  if (img1.y > -50) img0.y = img1.y - img0.height();
  // The ski noise: on the ground only, fading once the run is over.
  volumenSki_ = heroeHabilitado_ ? (jump_now ? 0 : 0.01) : volumenSki_ * 0.99;
  channel_ski.setVolume(volumenSki_);
}

void PaginaSki::toca(ObjetoSki& objeto) {
  if (!objeto.habilitado) return;
  const int marco = objeto.currentFrame();
  auto& zona = objeto.get("hit" + std::to_string(marco));
  if (!zona.hitTestObject(pendiente_->hero->get("hero_all.hit"))) return;
  objeto.habilitado = false;
  const ski::Clase clase = ski::claseDe(marco);
  if (clase == ski::Clase::Rampa) {
    salto();
    return;
  }
  if (jump_now) return;  // passed beneath the skier in the air: spent, still shown
  objeto.visible = false;
  if (!heroeHabilitado_) return;
  const bool buena = clase == ski::Clase::Buena;
  score += ski::puntosDe(clase);
  if (buena) {
    get<rt::Clip>("audiosObjetos").gotoAndPlay("a");
    efecto(kSi);
  } else {
    efecto(kNo);
    rt::Clip& explosion = *pendiente_->explode;
    explosion.x = objeto.x + 10;
    explosion.y = objeto.y + 30;
    explosion.gotoAndPlay(1);
    life_->nextFrame();
  }
  puntaje_->setText(std::to_string(score));
  etiquetaFlotante(objeto, buena);
  // Frame n of the hearts shows n - 1 of them lost.
  if (!buena && ski::sinVidas(life_->currentFrame() - 1)) {
    END();
    show_info("Game over");
  }
}

void PaginaSki::etiquetaFlotante(const ObjetoSki& objeto, bool buena) {
  auto etiqueta = art::ski::scoreLabel();
  etiqueta->name = "score_txtL2P7";
  etiqueta->gotoAndStop(buena ? 2 : 1);
  etiqueta->x = objeto.x;
  etiqueta->y = objeto.y;
  rt::Ref<rt::Clip> ref = pendiente_->etiquetas->add(etiqueta);
  tween(*ref, {{TweenProperty::Y, {objeto.y - 100}}, {TweenProperty::ScaleX, {2}},
               {TweenProperty::ScaleY, {2}}, {TweenProperty::Alpha, {0}}},
        {.durationMs = 1000, .onComplete = [this, ref] {
           if (auto* e = ref.get()) remove_object(*e);
         }});
}

void PaginaSki::remove_object(rt::DisplayObject& etiqueta) {
  if (auto* padre = etiqueta.parent()) padre->removeChild(etiqueta);
}

void PaginaSki::salto() {
  jump_now = true;
  tweenEscala_ = tween(*pendiente_->hero, {{TweenProperty::ScaleX, {1.2}}, {TweenProperty::ScaleY, {1.2}}},
                       {.durationMs = 300, .onComplete = [this] { hero_back(); }});
  efecto(kRampa);
}

void PaginaSki::hero_back() {
  tweenEscala_ = tween(*pendiente_->hero, {{TweenProperty::ScaleX, {1}}, {TweenProperty::ScaleY, {1}}},
                       {.durationMs = 1000, .ease = rt::Ease::SineIn, .onComplete = [this] { jump_done(); }});
}

void PaginaSki::jump_done() { jump_now = false; }

void PaginaSki::END() {
  heroeHabilitado_ = false;
  terminaJuego("");
}

void PaginaSki::alMostrarMensaje(int) {
  volumenSki_ = 0;
  channel_ski.setVolume(0);
  stopEachFrame(&PaginaSki::FRAME);
}

// ---- the countdown ---------------------------------------------------------------------------

void PaginaSki::muestraTiempo() {
  tiempo_->setText(std::to_string(t));
  reloj_->show_time(t, all_time);
}

void PaginaSki::alTic() {
  muestraTiempo();
  if (t <= kParpadeoDesde)
    tween(*tiempo_, {{TweenProperty::Tint, {1}}},
          {.durationMs = 200, .tintColor = 0xFFFFFF, .onComplete = [this] { hide_time(); }});
}

void PaginaSki::hide_time() {
  tween(*tiempo_, {{TweenProperty::Tint, {0}}}, {.durationMs = 300, .tintColor = 0xFFFFFF});
}

void PaginaSki::alAcabarTiempo() { devuelvePagina(); }

// ---- leaving the game --------------------------------------------------------------------------

// The page plays on from "final", the game-end frame, whose step stops the run.
void PaginaSki::chaoGame() { saltaA(descripcion().etiquetaFin); }

// Reached when a run lasts its 90 s and from the exit-game button: the star, and the game
// frozen where it stands. A score screen still due from an earlier end does not come, though
// that run's best score is kept; a score screen that shows stays as it is: no new run starts
// once the page has moved on.
void PaginaSki::devolucion() {
  get<rt::Clip>("premio_estrella_mc").gotoAndStop(6);
  paraReloj();
  stopEachFrame(&PaginaSki::FRAME);
  heroeHabilitado_ = false;
  tweenX_ = tween(*pendiente_->hero, {{TweenProperty::X, {pendiente_->hero->x}}}, {.durationMs = 100});  // it stops there
  game_paused = true;
  volumenSki_ = 0;
  channel_ski.setVolume(0);
  dejaResultado();
  get<rt::Clip>("mess_mc").setPointerInput(false);
}

// ---- the back button -------------------------------------------------------------------------

void PaginaSki::clickAtras() {
  if (!heroeHabilitado_) return;
  END();
  tween(*atras_, {{TweenProperty::Alpha, {0}}}, {.durationMs = 200});  // hidden when it ends
}

void PaginaSki::sobreAtras() {
  if (!heroeHabilitado_) return;
  tween(*atras_, {{TweenProperty::Alpha, {1}}}, {.durationMs = 200});
  efecto(kAtras);
}

void PaginaSki::fueraAtras() {
  if (!heroeHabilitado_) return;
  tween(*atras_, {{TweenProperty::Alpha, {kAlfaAtras}}}, {.durationMs = 200});
}

void registrarSki(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L2P7", [] { return std::make_shared<PaginaSki>(); });
}

}  // namespace curso
