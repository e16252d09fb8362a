/*
 * Shows the maze game that the world object mundo_ plays. Once a frame GAME_31::updateRoom
 * advances the world, copies its entities into their display objects and turns the reported events
 * into repainted tiles, score, sounds or the result report. loadLevel prepares all this: it fills
 * the world, paints the room, builds one display object per creature and then switches to the
 * scene. The game state lives in the world; room, entities and panel show it. enable starts the
 * per-frame update and disable stops it.
 */
#include "games/maze/escena_juego.hpp"

#include "art/game_maze.hpp"
#include "games/maze/escenas.hpp"
#include "games/maze/niveles.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso::laberinto {

namespace {

constexpr double kAncho = rt::Stage::kWidth, kAlto = rt::Stage::kHeight;
// The scene's origin is the centre of the game area.
constexpr double kIzq = -kAncho / 2, kArr = -kAlto / 2;
// The panel stands on the page bar (from y 502 on the stage), between the exit-game button and
// the direction buttons.
constexpr double kPanelX = 150, kPanelAncho = 676, kPanelAlto = 44, kPanelPie = 500;
// The room is seen through the middle of the game area above the panel, 15 cells across: nothing
// of it lies under the panel or the page bar, nor under the course's exit button at the top right
// or the direction buttons at the bottom right.
constexpr double kVentanaAncho = 15 * kCelda, kVentanaAlto = kPanelPie - kPanelAlto;
// Measured from the left edge of the game area, so kIzq has to be added to get a scene coordinate.
// The window is 15 x 48 = 720 wide and 500 - 44 = 456 high.
constexpr double kVentanaIzq = (kAncho - kVentanaAncho) / 2;

}  // namespace

// ---- entity --------------------------------------------------------------------------------

MC_EntityL6P7::MC_EntityL6P7() {
  // The getters read the copy taken by the last muestra, so they report what is on view.
  exposeGetter("Type", [this] { return rt::Value(estado_.Type); });
  exposeGetter("Direction", [this] { return rt::Value(estado_.Direction); });
  exposeGetter("Moving", [this] { return rt::Value(estado_.Moving); });
  exposeGetter("x", [this] { return rt::Value(estado_.x); });
  exposeGetter("y", [this] { return rt::Value(estado_.y); });
}

// Window and strip are both children of the entity: moving the strip alone changes the pose, while
// rotating the entity turns the two together around the cell's centre.
void MC_EntityL6P7::init(std::shared_ptr<rt::BitmapData> look) {
  auto ventana = art::maze::window(-kMitad, -kMitad, kCelda, kCelda);
  ventana->name = "PoseRectangle";
  auto pose = rt::make<rt::Bitmap>(std::move(look));
  pose->name = "PoseBitmap";
  pose->y = -kMitad;
  pose->mask = ventana;
  addChild(ventana);
  PoseBitmap = add(std::move(pose));
}

void MC_EntityL6P7::muestra(const Entidad& e) {
  estado_ = e;
  x = e.x;
  y = e.y;
  rotation = e.rotacion();
  // Pose 2 moves the strip 2 x 48 = 96 to the left, which brings its third picture under the
  // window.
  PoseBitmap->x = -kMitad - e.pose() * kCelda;
}

// ---- room ----------------------------------------------------------------------------------

void Room_32::init() {
  // Where the window stands on the room, for the test driver.
  exposeGetter("windowLeft", [this] { return rt::Value(left_); });
  exposeGetter("windowTop", [this] { return rt::Value(top_); });
  // A 1 x 1 bitmap stands in until draw knows the room's size.
  RoomData = std::make_shared<rt::BitmapData>(1, 1);
  auto b = rt::make<rt::Bitmap>(RoomData);
  b->name = "RoomBitmap";
  RoomBitmap = add(std::move(b));
}

void Room_32::draw(const Mundo& mundo, const Hojas& hojas) {
  RoomWidth = mundo.RoomHorizontal() * kCelda;
  RoomHeight = mundo.RoomVertical() * kCelda;
  RoomData = std::make_shared<rt::BitmapData>(RoomWidth, RoomHeight, 0xFFFFFFFF);
  // The bitmap on view and RoomData must be the same object, because drawTile later paints single
  // cells into RoomData.
  RoomBitmap->data = RoomData;
  for (int r = 0; r < mundo.RoomVertical(); ++r)
    for (int c = 0; c < mundo.RoomHorizontal(); ++c) drawTile(mundo, hojas, c, r);
}

void Room_32::drawTile(const Mundo& mundo, const Hojas& hojas, int columna, int fila) {
  // The namespace is spelled out because the member of the same name hides the free function.
  laberinto::drawTile(*RoomData, hojas, mundo, columna, fila);
}

void Room_32::setScroll(const Entidad& raton) {
  const double left = inicioDeVentana(kVentanaAncho, RoomWidth, raton.x);
  const double top = inicioDeVentana(kVentanaAlto, RoomHeight, raton.y);
  // left_ and top_ start at 0, so without colocada_ a first window position of 0, 0 would look
  // unchanged and the room would never be placed.
  if (colocada_ && left == left_ && top == top_) return;
  colocada_ = true;
  left_ = left;
  top_ = top;
  // The room moves against the window: a window 96 into the room puts the room 96 further left.
  x = kIzq + kVentanaIzq - left_;
  y = kArr - top_;
}

// ---- panel ---------------------------------------------------------------------------------

void Panel_33::init() {
  addChild(art::maze::panelStrip(kPanelAncho, kPanelAlto));
  const auto texto = [this](const char* nombre, const std::string& contenido, double x, double w,
                            double size) {
    auto t = art::maze::label(contenido, size, w, 26, rt::TextFormat::Align::Left);
    t->name = nombre;
    t->x = x;
    t->y = (kPanelAlto - 26) / 2 + 2;
    addChild(t);
  };
  texto("ScoreCaption", "SCORE", 14, 70, 13);
  texto("Score", "0", 80, 110, 18);
  texto("TimeCaption", "TIME", 200, 50, 13);
  texto("currentTime", "00:00", 250, 90, 18);
  texto("TimeLimit", "/ 03:00", 316, 60, 13);  // the clock ends the game there
  const auto boton = [this](const char* nombre, const char* caption, double x, double w) {
    auto b = art::maze::smallButton(caption, w, 34);
    b->name = nombre;
    b->x = x;
    b->y = (kPanelAlto - 34) / 2;
    listen(*add(std::move(b)), rt::EventType::Click, &Panel_33::alClic);
  };
  boton("Pause", "Pause", 386, 110);
  // The two sound buttons share one place and are named after the state they show, so a click on
  // SoundOn mutes.
  boton("SoundOn", "Sound on", 516, 140);
  boton("SoundOff", "Sound off", 516, 140);
  // Comes after both buttons exist, since setMute looks them up by name. It also sets the global
  // volume to 1.
  setMute(false);
}

void Panel_33::setMute(bool muted) {
  setGlobalVolume(muted ? 0 : 1);
  get("SoundOn").visible = !muted;
  get("SoundOff").visible = muted;
}

void Panel_33::muestraPuntaje(int puntaje) { get<rt::TextField>("Score").setText(std::to_string(puntaje)); }

void Panel_33::muestraTiempo(const std::string& tiempo) {
  auto& t = get<rt::TextField>("currentTime");
  // This is called every frame, but the text changes far less often.
  if (t.text() != tiempo) t.setText(tiempo);
}

void Panel_33::alClic(rt::Event& e) {
  // The panel sits in GAME_31, which sits in MAIN_1. The reference cast throws std::bad_cast if
  // that nesting changes.
  auto& main = dynamic_cast<MAIN_1&>(*parentObject()->parentObject());
  const std::string& boton = e.currentTarget->name;
  if (boton == "Pause") main.switchScene("MENU");
  else if (boton == "SoundOn") setMute(true);
  else if (boton == "SoundOff") setMute(false);
  main.playSFX("click");
}

// ---- game scene ----------------------------------------------------------------------------

void GAME_31::init() {
  Escena::init();
  exposeGetter("CurrentLevel", [this] { return rt::Value(CurrentLevel); });
  exposeGetter("CurrentScore", [this] { return rt::Value(mundo_.CurrentScore); });
  exposeGetter("ItemCount", [this] { return rt::Value(mundo_.ItemCount); });
  exposeGetter("ItemScore", [this] { return rt::Value(mundo_.ItemScore); });
  exposeGetter("PauseTime", [this] { return rt::Value(mundo_.PauseTime); });

  // The window belongs to the scene and not to Room, so it stays still while setScroll moves the
  // room behind it.
  auto ventana = art::maze::window(kIzq + kVentanaIzq, kArr, kVentanaAncho, kVentanaAlto);
  ventana->name = "RoomRectangle";
  auto sala = rt::make<Room_32>();
  sala->name = "Room";
  sala->mask = ventana;
  sala->setPointerInput(false);  // the room is only looked at
  addChild(ventana);
  Room = add(std::move(sala));
  auto panel = rt::make<Panel_33>();
  panel->name = "Panel";
  Panel = add(std::move(panel));
  Panel->init();
  // Runs before the player is added, so the room's bitmap comes first among Room's children and
  // the entities after it.
  Room->init();

  auto raton = rt::make<MC_EntityL6P7>();
  raton->name = "Player";
  Player = Room->add(std::move(raton));
  Player->init(MAIN().EntityAvatar(0));
  Entidad inicio;
  inicio.enCelda(0, 0);
  mundo_.Player = inicio;
  Player->muestra(mundo_.Player);
  Enemies.clear();
}

void GAME_31::enable() {
  MAIN().resetKeys();
  // The world gets the time from the same clock that updateRoom passes on each frame.
  mundo_.enable(nowMs());
  onEachFrame(&GAME_31::updateRoom);
}

void GAME_31::disable() {
  MAIN().resetKeys();
  stopEachFrame(&GAME_31::updateRoom);
}

void GAME_31::loadLevel(int index) {
  const auto& niveles = LevelData();
  // An index outside the level list leaves the running level, the score and the scene as they are.
  if (index < 0 || index >= int(niveles.size())) return;
  CurrentLevel = index;
  // The world is loaded first, because the drawing and the entities below are read from it.
  mundo_.carga(niveles[index]);
  updateScore(0);
  Room->draw(mundo_, MAIN().hojas());
  for (auto& e : Enemies)
    if (e) Room->removeChild(*e);
  Enemies.clear();
  Player->muestra(mundo_.Player);
  for (std::size_t i = 0; i < mundo_.Enemies.size(); ++i) {
    auto e = rt::make<MC_EntityL6P7>();
    e->name = "Enemy" + std::to_string(i);
    auto ref = Room->add(std::move(e));
    ref->init(MAIN().EntityAvatar(mundo_.Enemies[i].Type));
    ref->muestra(mundo_.Enemies[i]);
    // Enemies must keep the order and length of mundo_.Enemies, since updateRoom pairs the two by
    // index.
    Enemies.push_back(ref);
  }
  MAIN().enableButton(MAIN().get<rt::Container>("MENU.Continue"));
  // Needs the room size that draw has just set, and places the window before the scene is switched
  // to.
  stageResized();
  MAIN().switchScene("GAME");
}

void GAME_31::stageResized() {
  Room->setScroll(mundo_.Player);
  Panel->x = kIzq + kPanelX;
  Panel->y = kArr + kPanelPie - kPanelAlto;
}

void GAME_31::updateScore(int puntaje) {
  mundo_.CurrentScore = puntaje;
  Panel->muestraPuntaje(puntaje);
}

void GAME_31::updateRoom() {
  auto& main = MAIN();
  std::vector<Suceso> sucesos;
  const bool enJuego = mundo_.updateRoom(nowMs(), main.flechas(), [this] { return random(); }, sucesos);
  Player->muestra(mundo_.Player);
  for (std::size_t i = 0; i < Enemies.size(); ++i) Enemies[i]->muestra(mundo_.Enemies[i]);
  auto& informe = main.get<REPORT_37>("REPORT");
  for (const auto& s : sucesos) {
    switch (s.tipo) {
      case Suceso::Tipo::Comido:
        // The world has already taken the food away, so repainting this one cell is enough.
        Room->drawTile(mundo_, main.hojas(), s.columna, s.fila);
        Panel->muestraPuntaje(s.puntaje);
        main.playSFX("collect");
        break;
      case Suceso::Tipo::Ganado: informe.show("success", s.puntaje); break;  // the report keeps the best
      case Suceso::Tipo::Atrapado: informe.show("death", s.puntaje); break;
    }
  }
  // The events are handled before this exit, as the one that ends the game has to reach the
  // report. Scroll, clock and exit button are then left alone.
  if (!enJuego) return;
  Room->setScroll(mundo_.Player);
  Panel->muestraTiempo(main.cronometro());
  main.muestraSalida();
}

}  // namespace curso::laberinto
