#include "games/maze/juego.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/art.hpp"
#include "art/game_maze.hpp"
#include "games/maze/escena_juego.hpp"
#include "games/maze/escenas.hpp"
#include "games/maze/niveles.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso::laberinto {

namespace {

constexpr double kAncho = rt::Stage::kWidth, kAlto = rt::Stage::kHeight;
constexpr double kFundidoMs = 250;
constexpr double kEscalaFundido = 0.75;
constexpr int kBuclesMusica = 999999;
constexpr double kMinutoMs = 60000;

// The sound effects by the name the scenes play them under, and the music.
const std::map<std::string, std::string>& efectos() {
  static const std::map<std::string, std::string> e = {{"click", "SND_ClickL6P7"},
                                                       {"collect", "SND_CollectL6P7"},
                                                       {"death", "SND_DeathL6P7"},
                                                       {"success", "SND_SuccessL6P7"}};
  return e;
}
constexpr const char* kMusica = "SND_MusicL6P7";

// The scenes in the order they are initialised.
const char* const kEscenas[] = {"GAME", "REPORT", "LEVELS", "MENU", "HOW", "OPTIONS"};

// The on-screen direction buttons: name, direction, place; and the exit-game button. They lie
// at the foot of the game area, above the page bar, clear of the panel's own controls.
struct Flecha {
  const char* nombre;
  int direccion;
  double x, y;
};
// The places form an inverted T with a pitch of 44 px, so buttons of 40 px leave gaps of 4 px. The
// names must match those in flagDe, which ties each button to its flag.
constexpr Flecha kFlechas[] = {
    {"bArriba", kArriba, 880, 414},
    {"bIzquierda", kIzquierda, 836, 458},
    {"bAbajo", kAbajo, 880, 458},
    {"bDerecha", kDerecha, 924, 458},
};
constexpr double kLadoFlecha = 40;
constexpr double kSalidaX = 12, kSalidaY = 458, kSalidaAncho = 130, kSalidaAlto = 40;

// Pads to two digits for the clock: 7 gives "07" and 12 stays "12". It expects a number of zero or
// more.
std::string dosDigitos(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A whole number read from the store, brought within [lo, hi]: a value out of range (a negative
// best score, or one above 2147483647) reads as the nearest one in range, so that it never
// wraps round; anything not a number reads as lo.
int entero(const rt::Value& v, int lo, int hi) {
  const double d = v.asNumber(lo);
  if (!(d > lo)) return lo;
  return d >= hi ? hi : int(d);
}

}  // namespace

// ---- scenes --------------------------------------------------------------------------------

MAIN_1& Escena::MAIN() const { return dynamic_cast<MAIN_1&>(*parent()); }

// Scenes start hidden, and fadeIn is what makes one visible.
void Escena::init() { visible = false; }

// Listens on the inner "Button" of each labelled button, so only buttons made through boton() are
// wired. fadeIn calls this when the fade has ended.
void Escena::enable() {
  for (auto& b : botones_)
    if (b) listen(b->get("Button"), rt::EventType::Click, &Escena::alClic);
}

// Removes the same event and handler that enable() added. fadeOut calls it before the fade, so the
// leaving scene no longer acts on its buttons.
void Escena::disable() {
  for (auto& b : botones_)
    if (b) unlisten(b->get("Button"), rt::EventType::Click, &Escena::alClic);
}

rt::Ref<rt::Container> Escena::boton(const std::string& nombre, const std::string& caption, double x,
                                     double y) {
  // The offsets of 80 and 20 turn a centre into a top left corner: a button centred at (0, 100) is
  // placed at (-80, 80). The reference kept in botones_ is what enable() and disable() walk
  // through later.
  auto b = art::maze::labelledButton();
  b->name = nombre;
  b->x = x - 80;
  b->y = y - 20;
  b->get<rt::TextField>("Label").setText(caption);
  auto ref = add(std::move(b));
  botones_.push_back(ref);
  return ref;
}

void Escena::alClic(rt::Event& e) {
  // The labelled button is the parent of the button that took the click.
  const std::string nombre = e.currentTarget->parentObject()->name;
  // The scene acts before the sound plays, so a button that changes the effects volume is heard at
  // its new level.
  clickButton(nombre);
  MAIN().playSFX("click");
}

// ---- the game clip -------------------------------------------------------------------------

MAIN_1::MAIN_1() : rt::Clip(1) {
  expose("UP_KEY", UP_KEY);
  expose("LEFT_KEY", LEFT_KEY);
  expose("DOWN_KEY", DOWN_KEY);
  expose("RIGHT_KEY", RIGHT_KEY);
  expose("v_cronometro", v_cronometro);
  expose("ActiveScene", ActiveScene);
  expose("TargetScene", TargetScene);
  exposeGetter("SFXVolume", [this] { return rt::Value(SFXTransform); });
  exposeGetter("MusicVolume", [this] { return rt::Value(MusicTransform); });
  frameScript(1, [this] { start(); });
}

void MAIN_1::start() {
  // 1. The clip stays on its frame; the exit button waits hidden; the clock runs from now.
  stop();
  auto salida = art::at(art::button("Exit Game", kSalidaAncho, kSalidaAlto, art::ButtonStyle::Secondary),
                        kSalidaX, kSalidaY);
  salida->name = "exitGame";
  PaginaJuego::muestraSalida(*salida, false);
  exitGame_ = add(std::move(salida));
  listen(*exitGame_, rt::EventType::Click, &MAIN_1::chaoGame);
  lastTime = nowMs();
  relojEnMarcha_ = true;
  onEachFrame(&MAIN_1::onFrame);

  // 2. The stored settings, with their defaults where missing.
  auto& datos = SaveData();
  if (!datos.get("MouseColour")) datos.set("MouseColour", 0);
  if (!datos.get("SFXVolume")) datos.set("SFXVolume", 0.6);
  if (!datos.get("MusicVolume")) datos.set("MusicVolume", 0.6);

  // 3. The art, the stored look, the volumes, the effects and the music.
  hojas_ = {art::maze::tiles(), art::maze::tileAlphas(), art::maze::tileItems()};
  for (int i = 0; i < art::maze::kMouseLooks; ++i) PlayerAvatars.push_back(art::maze::mouseLook(i));
  EntityAvatars = {std::make_shared<rt::BitmapData>(4 * kCelda, kCelda), art::maze::creatureLook(0),
                   art::maze::creatureLook(1), art::maze::creatureLook(1), art::maze::creatureLook(2)};
  setPlayerAvatar(MouseColour());
  SFXTransform = std::clamp(datos.get("SFXVolume")->asNumber(0.6), 0.0, 1.0);
  MusicTransform = std::clamp(datos.get("MusicVolume")->asNumber(0.6), 0.0, 1.0);
  SFXList = efectos();
  MusicChannel = sound(kMusica, {.startMs = 0, .loops = kBuclesMusica, .volume = MusicTransform});

  // 4. The keys.
  resetKeys();
  listen(theStage(), rt::EventType::KeyDown, &MAIN_1::keyDown);
  listen(theStage(), rt::EventType::KeyUp, &MAIN_1::keyUp);

  // 5. The background and the scenes at the centre of the game area.
  art::maze::background(graphics(), kAncho, kAlto);
  const auto colocar = [this](std::shared_ptr<Escena> e, const char* nombre) {
    e->name = nombre;
    e->x = kAncho / 2;
    e->y = kAlto / 2;
    add(std::move(e));
  };
  colocar(rt::make<GAME_31>(), "GAME");
  colocar(rt::make<REPORT_37>(), "REPORT");
  colocar(rt::make<LEVELS_46>(), "LEVELS");
  colocar(rt::make<MENU_47>(), "MENU");
  colocar(rt::make<HOW_44>(), "HOW");
  colocar(rt::make<OPTIONS_40>(), "OPTIONS");
  for (const auto& f : kFlechas) {
    auto b = art::at(art::maze::arrowButton(f.direccion, kLadoFlecha), f.x, f.y);
    b->name = f.nombre;
    auto ref = add(std::move(b));
    listen(*ref, rt::EventType::Press, &MAIN_1::pulsaFlecha);
    listen(*ref, rt::EventType::Release, &MAIN_1::sueltaFlecha);
  }
  controlesArriba();

  // 6. to 8. The scenes, level 1 always unlocked, the menu.
  for (const char* nombre : kEscenas) escena(nombre)->init();
  updateScore(0, 0);
  switchScene("MENU");
}

rt::LocalStore& MAIN_1::SaveData() { return store("SaveData"); }

// Gives null for a name outside kEscenas, so the clip's other children, such as the arrows, cannot
// be taken for scenes. switchScene relies on this to reject unknown names.
Escena* MAIN_1::escena(const std::string& nombre) {
  for (const char* e : kEscenas)
    if (nombre == e) return tryGet<Escena>(nombre);
  return nullptr;
}

// ---- the clock and the hand-back -----------------------------------------------------------

void MAIN_1::onFrame() {
  // At 125,400 ms the minutes are 2 and the seconds 125 % 60 = 5, which gives "02:05".
  const double e = nowMs() - lastTime;
  const auto minutos = static_cast<long long>(std::floor(e / kMinutoMs)) % 60;
  const auto segundos = static_cast<long long>(std::floor(e / 1000)) % 60;
  v_cronometro = dosDigitos(minutos) + ":" + dosDigitos(segundos);
  // The game ends by itself when three minutes are reached. devuelve removes this frame handler,
  // so the clock text stays as it was last written.
  if (minutos == 3) devuelve();
}

void MAIN_1::devuelve() {
  // Every road stops the clock before the page plays on; the page hands back once a visit.
  if (relojEnMarcha_) {
    relojEnMarcha_ = false;
    stopEachFrame(&MAIN_1::onFrame);
  }
  PaginaJuego::devuelveDesde(*this);
}

void MAIN_1::chaoGame() {
  // The looping music is silenced before the page plays on.
  stopAllSounds();
  setGlobalVolume(0);
  devuelve();
}

void MAIN_1::salirDesdeInforme() { devuelve(); }

void MAIN_1::muestraSalida() { PaginaJuego::muestraSalida(*exitGame_, true); }

// ---- the scene manager ---------------------------------------------------------------------

void MAIN_1::switchScene(const std::string& nombre) {
  if (!escena(nombre) || nombre == ActiveScene) return;
  TargetScene = nombre;
  // ActiveScene is empty only before the first scene, when there is nothing to fade out.
  if (ActiveScene.empty()) fadeIn();
  else fadeOut();
}

void MAIN_1::fadeOut() {
  Escena& saliente = *escena(ActiveScene);
  saliente.disable();
  pointerChildren = false;  // clicks stop here until the next scene has faded in
  // Held directions are dropped, so that they do not carry over into the next scene.
  resetKeys();
  // The fade begins from full view, even if an earlier tween left the scene partway.
  saliente.alpha = 1;
  saliente.scaleX = saliente.scaleY = 1;
  // Only the alpha tween carries the completion, so the hand-over to fadeIn runs once for the
  // pair. Each half lasts 250 ms, about half a second for a whole change.
  tween(saliente, {{rt::TweenProperty::Alpha, {0}}},
        {.durationMs = kFundidoMs, .ease = rt::Ease::QuintIn, .onComplete = [this] {
           if (auto* e = escena(ActiveScene)) e->visible = false;
           fadeIn();
         }});
  tween(saliente, {{rt::TweenProperty::ScaleX, {kEscalaFundido}}, {rt::TweenProperty::ScaleY, {kEscalaFundido}}},
        {.durationMs = kFundidoMs, .ease = rt::Ease::BackIn});
}

void MAIN_1::fadeIn() {
  // ActiveScene changes here and not in switchScene, because until now it had to name the leaving
  // scene for fadeOut to hide it.
  ActiveScene = TargetScene;
  Escena& entrante = *escena(ActiveScene);
  raiseChild(entrante);
  // Raising the scene has just put it over the direction and exit buttons, so they are raised
  // again after it.
  controlesArriba();
  entrante.visible = true;
  entrante.alpha = 0;
  entrante.scaleX = entrante.scaleY = kEscalaFundido;
  // Buttons and pointer input come back only when the scene is fully in view. Keys pressed during
  // the fade are cleared once more, and the focus is taken off whatever held it.
  tween(entrante, {{rt::TweenProperty::Alpha, {1}}},
        {.durationMs = kFundidoMs, .ease = rt::Ease::QuintOut, .onComplete = [this] {
           if (auto* e = escena(ActiveScene)) e->enable();
           pointerChildren = true;
           resetKeys();
           theStage().setFocus(nullptr);
         }});
  tween(entrante, {{rt::TweenProperty::ScaleX, {1}}, {rt::TweenProperty::ScaleY, {1}}},
        {.durationMs = kFundidoMs, .ease = rt::Ease::BackOut});
}

// The direction buttons and the exit-game button stay above every scene.
void MAIN_1::controlesArriba() {
  for (const auto& f : kFlechas)
    if (auto* b = tryGet(f.nombre)) raiseChild(*b);
  if (exitGame_) raiseChild(*exitGame_);
}

void MAIN_1::enableButton(rt::Container& boton) {
  boton.setPointerInput(true);
  boton.visible = true;
  boton.alpha = 1;
}

void MAIN_1::disableButton(rt::Container& boton) {
  boton.setPointerInput(false);
  // "Continue" disappears altogether, while other buttons stay on view dimmed to a quarter.
  // enableButton undoes both forms.
  if (boton.name == "Continue") {
    boton.visible = false;
    boton.alpha = 0;
  } else {
    boton.alpha = 0.25;
  }
}

// ---- keys ----------------------------------------------------------------------------------

void MAIN_1::resetKeys() { UP_KEY = LEFT_KEY = DOWN_KEY = RIGHT_KEY = false; }

void MAIN_1::keyDown(rt::Event& e) {
  const int k = e.keyCode;
  if (k == rt::key::Up || k == 'W') UP_KEY = true;
  else if (k == rt::key::Left || k == 'A') LEFT_KEY = true;
  else if (k == rt::key::Down || k == 'S') DOWN_KEY = true;
  else if (k == rt::key::Right || k == 'D') RIGHT_KEY = true;
  else if (k == rt::key::Enter && ActiveScene == "REPORT" && TargetScene == "REPORT") {
    // Both scene names are tested because ActiveScene still says REPORT while the report fades
    // out. By then TargetScene has moved on, so a repeated Enter does not load the level twice.
    auto& juego = get<GAME_31>("GAME");
    juego.loadLevel(juego.CurrentLevel);
  }
}

void MAIN_1::keyUp(rt::Event& e) {
  const int k = e.keyCode;
  if (k == rt::key::Up || k == 'W') UP_KEY = false;
  else if (k == rt::key::Left || k == 'A') LEFT_KEY = false;
  else if (k == rt::key::Down || k == 'S') DOWN_KEY = false;
  else if (k == rt::key::Right || k == 'D') RIGHT_KEY = false;
}

// The pointer leads straight to the member flag, and null means an unknown name, which both
// callers check.
bool* MAIN_1::flagDe(const std::string& boton) {
  if (boton == "bArriba") return &UP_KEY;
  if (boton == "bIzquierda") return &LEFT_KEY;
  if (boton == "bAbajo") return &DOWN_KEY;
  if (boton == "bDerecha") return &RIGHT_KEY;
  return nullptr;
}

void MAIN_1::pulsaFlecha(rt::Event& e) {
  if (bool* f = flagDe(e.currentTarget->name)) *f = true;
}

// Only a release over the button clears its direction; one elsewhere leaves it held.
void MAIN_1::sueltaFlecha(rt::Event& e) {
  if (bool* f = flagDe(e.currentTarget->name)) *f = false;
}

// ---- settings and progress -----------------------------------------------------------------

// One step outside the looks at most, which setPlayerAvatar wraps round as it wraps any other.
int MAIN_1::MouseColour() {
  return entero(SaveData().get("MouseColour").value_or(0), -1, int(PlayerAvatars.size()));
}

std::optional<int> MAIN_1::mejor(int nivel) {
  const auto v = SaveData().get("Level" + std::to_string(nivel));
  if (!v) return std::nullopt;
  return entero(*v, 0, std::numeric_limits<int>::max());
}

// A key that is not stored yet is ignored, so a wrong name adds nothing to the store.
void MAIN_1::updateOption(const std::string& clave, rt::Value valor) {
  auto& datos = SaveData();
  if (datos.get(clave)) datos.set(clave, std::move(valor));
}

void MAIN_1::updateScore(int nivel, int puntaje) {
  // Only a level of the table is ever unlocked: winning the last one creates no key after it.
  if (nivel >= 0 && nivel < int(LevelData().size())) {
    auto& datos = SaveData();
    const std::string clave = "Level" + std::to_string(nivel);
    if (const auto actual = mejor(nivel)) {
      if (puntaje > *actual) datos.set(clave, puntaje);
    } else {
      datos.set(clave, 0);
    }
  }
  if (auto* lista = dynamic_cast<LEVELS_46*>(escena("LEVELS"))) lista->update();
}

void MAIN_1::setPlayerAvatar(int i) {
  const int ultimo = int(PlayerAvatars.size()) - 1;
  // Stepping past either end wraps round: previous from look 0 passes -1 and lands on the last,
  // and next from the last returns to 0.
  if (i < 0) i = ultimo;
  if (i > ultimo) i = 0;
  const auto& look = *PlayerAvatars[i];
  // The pixels are copied into the existing bitmap, so whoever already holds the pointer from
  // EntityAvatar(0) gets the new look.
  EntityAvatars[0]->copyPixels(look, 0, 0, look.width(), look.height(), 0, 0);
  updateOption("MouseColour", i);
}

std::shared_ptr<rt::BitmapData> MAIN_1::EntityAvatar(int tipo) const {
  // A type out of range is clamped: -1 gives the mouse's look and 9 the last one in the list.
  return EntityAvatars.at(static_cast<std::size_t>(std::clamp(tipo, 0, int(EntityAvatars.size()) - 1)));
}

void MAIN_1::setSFXVolume(double v) {
  // An effect takes its volume when it starts, so the new value counts from the next playSFX.
  SFXTransform = std::clamp(v, 0.0, 1.0);
  updateOption("SFXVolume", SFXTransform);
}

void MAIN_1::setMusicVolume(double v) {
  MusicTransform = std::clamp(v, 0.0, 1.0);
  // The music is already playing, so its channel has to be changed as well as the stored value.
  MusicChannel.setVolume(MusicTransform);
  updateOption("MusicVolume", MusicTransform);
}

std::vector<std::string> MAIN_1::sonidos() {
  std::vector<std::string> s = {kMusica};
  for (const auto& [efecto, nombre] : efectos()) s.push_back(nombre);
  return s;
}

void MAIN_1::playSFX(const std::string& efecto) {
  const auto s = SFXList.find(efecto);
  // At volume zero no sound is started, and an unknown effect name is ignored without an error.
  if (SFXTransform <= 0 || s == SFXList.end()) return;
  sound(s->second, {.startMs = 0, .loops = 0, .volume = SFXTransform});
}

}  // namespace curso::laberinto
