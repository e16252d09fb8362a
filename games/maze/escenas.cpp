/*
 * Builds the maze game's menu, level list, instructions, options and result report. Each scene
 * creates its parts by name in init, fetches them by that name later, and acts on clicks in
 * clickButton, leaving through MAIN(). The level list, the instructions and the options finish a
 * click with update, which works out again which buttons are enabled. The scenes share the scores
 * kept behind MAIN(): REPORT_37::show records them after a game, and a level is open in the list
 * once it has one.
 */
#include "games/maze/escenas.hpp"

#include <algorithm>
#include <cmath>

#include "art/art.hpp"
#include "art/game_maze.hpp"
#include "games/maze/escena_juego.hpp"
#include "games/maze/niveles.hpp"
#include "runtime/display.hpp"

namespace curso::laberinto {

namespace {

constexpr double kCol = 110, kFila = 90;                  // the level buttons' grid
constexpr double kListaX = -160, kListaY = -155;          // the list's holder from the centre
// The height is exactly three rows of buttons, 2 x 90 + 80 = 260, without the gap below the third.
constexpr double kVentanaAncho = 320, kVentanaAlto = 260;  // the window on the list
// 3 x 90, a whole number of rows, so a page always starts at the top of a row. It must change
// together with kFila.
constexpr double kPaginaLista = 270;                      // three rows
constexpr double kAltoBotonNivel = 80;

// The pages of the instructions.
const std::vector<std::string> kInstrucciones = {
    "Steer the mouse through the maze with the arrow keys, with W, A, S and D, or with the "
    "arrows at the bottom right of the screen.\n\nThe mouse only turns in the middle of a cell.",
    "Eat everything on the floor to win the level: an apple is worth twice as much as a piece "
    "of cheese.\n\nThe sooner you eat them, the more points they give.",
    "Keep away from the cats, the spiders and the beetles: if one catches you, the level is "
    "lost.\n\nPause takes you to the menu, and Continue brings you back.\n\nThe game ends after "
    "3 minutes, when the clock shows 03:00. The clock runs on in the menu too.",
};

void marco(rt::Container& escena, double w, double h, double y) {
  escena.addChild(art::at(art::maze::card(w, h), 0, y));
}

void titulo(rt::Container& escena, const std::string& texto, double y) {
  escena.addChild(art::at(art::maze::label(texto, 30, 600, 44), -300, y));
}

}  // namespace

// ---- menu ----------------------------------------------------------------------------------

void MENU_47::init() {
  Escena::init();
  marco(*this, 380, 370, 0);
  titulo(*this, "MOUSE MAZE", -170);
  // There is no game to go back to yet. GAME_31::loadLevel enables the button, and the result
  // report disables it again.
  MAIN().disableButton(*boton("Continue", "Continue", 0, -90));
  boton("Levels", "Select Level", 0, -40);
  boton("How", "How To Play", 0, 10);
  boton("Options", "Options", 0, 60);
  addChild(art::at(art::maze::label("Steer with the arrow keys.\nEat all the food and keep away from the animals.\n"
                                    "The game ends after 3 minutes.",
                                    14, 360, 60, rt::TextFormat::Align::Centre, false),
                   -180, 100));
  // Laid out with the others, never wired and never shown.
  auto more = art::at(art::maze::labelledButton(), -80, 90);
  more->name = "More";
  more->get<rt::TextField>("Label").setText("More");
  more->visible = false;
  addChild(more);
}

void MENU_47::clickButton(const std::string& nombre) {
  if (nombre == "Continue") MAIN().switchScene("GAME");
  else if (nombre == "Levels") MAIN().switchScene("LEVELS");
  else if (nombre == "How") MAIN().switchScene("HOW");
  else if (nombre == "Options") MAIN().switchScene("OPTIONS");
}

// ---- level list ----------------------------------------------------------------------------

void LEVELS_46::init() {
  Escena::init();
  marco(*this, 680, 440, -20);
  titulo(*this, "SELECT LEVEL", -225);
  boton("Back", "Back To Menu", 0, 150);
  boton("Previous", "\u00AB", -250, -25);
  boton("Next", "\u00BB", 250, -25);
  auto lista = rt::make<rt::Container>();
  lista->name = "List";
  lista->x = kListaX;
  lista->y = kListaY;
  const int n = int(LevelData().size());
  for (int i = 0; i < n; ++i) {
    auto b = art::maze::levelButton();
    b->name = "L" + std::to_string(i);
    // Three buttons to a row, filled from the left: level index 4 lands in column 1 of row 1, at
    // 110, 90.
    b->x = kCol * (i % 3);
    b->y = kFila * (i / 3);
    b->get<rt::TextField>("Level").setText(std::to_string(i + 1));
    // The index is captured by value, as the getter outlives the loop. update and nivelPulsado use
    // it to tell which level a button stands for.
    b->exposeGetter("levelID", [i] { return rt::Value(i); });
    lista->addChild(b);
  }
  auto ventana = art::maze::window(kListaX, kListaY, kVentanaAncho, kVentanaAlto);
  ventana->name = "ventana";
  // The window is the list's sibling and not its child, so it stays in place when update moves the
  // list.
  lista->mask = ventana;
  addChild(ventana);
  addChild(lista);
  update();
}

// Rows are rounded up, and the last one counts without the gap below it: 10 levels make (10 + 2) /
// 3 = 4 rows and a height of 3 x 90 + 80 = 350.
double LEVELS_46::alturaLista() const {
  const int filas = (int(LevelData().size()) + 2) / 3;
  return (filas - 1) * kFila + kAltoBotonNivel;
}

void LEVELS_46::enable() {
  Escena::enable();
  enableLevels(true);
}

void LEVELS_46::disable() {
  Escena::disable();
  enableLevels(false);
}

// Attaches or removes the click handler on the inner Button of each level, so levels answer only
// while this scene is enabled. enable and disable have to stay a pair.
void LEVELS_46::enableLevels(bool on) {
  auto& lista = get<rt::Container>("List");
  for (const auto& b : lista.children()) {
    auto& boton = dynamic_cast<rt::Container&>(*b).get("Button");
    if (on) listen(boton, rt::EventType::Click, &LEVELS_46::nivelPulsado);
    else unlisten(boton, rt::EventType::Click, &LEVELS_46::nivelPulsado);
  }
}

void LEVELS_46::nivelPulsado(rt::Event& e) {
  // The click arrives at the inner Button, while levelID sits on the level button around it, hence
  // the parent. Without an id the first level is loaded.
  const auto id = e.currentTarget->parentObject()->exposedValue("levelID");
  MAIN().get<GAME_31>("GAME").loadLevel(int(id ? id->asInt(0) : 0));
  update();
  MAIN().playSFX("click");
}

// With 10 levels the list is 350 high, so Next works while top_ is below 350 - 260 = 90: one click
// goes from 0 to 270, and a second changes nothing. The limits here match those that update uses
// to enable the two buttons.
void LEVELS_46::clickButton(const std::string& nombre) {
  if (nombre == "Back") MAIN().switchScene("MENU");
  else if (nombre == "Previous" && top_ > 0) top_ -= kPaginaLista;
  else if (nombre == "Next" && top_ < alturaLista() - kVentanaAlto) top_ += kPaginaLista;
  update();
}

// Brings the list in line with top_ and the stored scores. It has to run after either changes,
// because the buttons keep their old text and state until then.
void LEVELS_46::update() {
  auto& lista = get<rt::Container>("List");
  lista.y = kListaY - top_;
  for (const auto& b : lista.children()) {
    auto& boton = dynamic_cast<rt::Container&>(*b);
    // The id is used without a check, so List may hold only buttons that got a levelID in init.
    const int i = int(boton.exposedValue("levelID")->asInt(0));
    const auto mejor = MAIN().mejor(i);
    // What counts is whether a best exists, not its value: a best of 0 shows "0" and leaves the
    // level open.
    boton.get<rt::TextField>("Score").setText(mejor ? std::to_string(*mejor) : "Locked");
    if (mejor) MAIN().enableButton(boton);
    else MAIN().disableButton(boton);
    // A button outside the window is not on view, and so out of reach too.
    boton.visible = boton.y + kAltoBotonNivel > top_ && boton.y < top_ + kVentanaAlto;
  }
  auto& previous = get<rt::Container>("Previous");
  auto& next = get<rt::Container>("Next");
  if (top_ > 0) MAIN().enableButton(previous);
  else MAIN().disableButton(previous);
  if (top_ < alturaLista() - kVentanaAlto) MAIN().enableButton(next);
  else MAIN().disableButton(next);
}

// ---- how to play ---------------------------------------------------------------------------

void HOW_44::init() {
  Escena::init();
  marco(*this, 680, 440, -20);
  titulo(*this, "HOW TO PLAY", -225);
  auto info = art::maze::pages(kInstrucciones, 440, 260);
  info->name = "Info";
  info->y = -35;
  addChild(info);
  boton("Back", "Back To Menu", 0, 150);
  boton("Previous", "\u00AB", -180, 80);
  boton("Next", "\u00BB", 180, 80);
  // The page is set before update runs, since update reads the current frame to decide which
  // arrows work.
  info->gotoAndStop(1);
  update();
}

void HOW_44::clickButton(const std::string& nombre) {
  auto& info = get<rt::Clip>("Info");
  if (nombre == "Previous") info.prevFrame();
  else if (nombre == "Next") info.nextFrame();
  else if (nombre == "Back") MAIN().switchScene("MENU");
  update();
}

void HOW_44::update() {
  const auto& info = get<rt::Clip>("Info");
  auto& previous = get<rt::Container>("Previous");
  auto& next = get<rt::Container>("Next");
  // Frames count from 1, so page 1 has no previous page and page totalFrames() has no next one.
  if (info.currentFrame() > 1) MAIN().enableButton(previous);
  else MAIN().disableButton(previous);
  if (info.currentFrame() < info.totalFrames()) MAIN().enableButton(next);
  else MAIN().disableButton(next);
}

// ---- options -------------------------------------------------------------------------------

namespace {

constexpr double kFilaColor = -95, kFilaEfectos = -25, kFilaMusica = 45;
constexpr double kVistaX = 49, kVistaY = -119;  // the mouse's preview, its top left corner

// Finds the meter frame for a volume from 0 to 1. With 11 frames, 0.5 gives floor(5.5) + 1 = 6,
// and update turns frame 6 back into 5 / 10 = 0.5. Volume 1 would give frame 12, which min holds
// at 11.
int marcoDe(double volumen) {
  const int n = OPTIONS_40::kMarcosMedidor;
  return std::min(n, int(std::floor(volumen * n)) + 1);
}

}  // namespace

void OPTIONS_40::init() {
  Escena::init();
  marco(*this, 680, 440, -20);
  titulo(*this, "OPTIONS", -225);
  for (const auto& [texto, y] : {std::pair{"Mouse", kFilaColor}, {"Effects", kFilaEfectos}, {"Music", kFilaMusica}}) {
    auto t = art::maze::label(texto, 18, 130, 30, rt::TextFormat::Align::Right);
    t->x = -330;
    t->y = y - 13;
    addChild(t);
  }
  boton("Back", "Back To Menu", 0, 150);
  boton("ColourDecrease", "\u00AB", -100, kFilaColor);
  boton("ColourIncrease", "\u00BB", 200, kFilaColor);
  boton("SFXDecrease", "\u00AB", -100, kFilaEfectos);
  boton("SFXIncrease", "\u00BB", 200, kFilaEfectos);
  boton("MusicDecrease", "\u00AB", -100, kFilaMusica);
  boton("MusicIncrease", "\u00BB", 200, kFilaMusica);

  // The mouse as it looks in the maze: its first pose through a 48 x 48 window.
  auto vista = rt::make<rt::Bitmap>(MAIN().EntityAvatar(0));
  vista->name = "Preview";
  vista->pointerEnabled = false;  // the whole strip lies under the window; only its look counts
  vista->x = kVistaX;
  vista->y = kVistaY;
  auto ventanaVista = art::maze::window(kVistaX, kVistaY, kCelda, kCelda);
  // The avatar is a strip of poses, and the window set at the strip's own corner leaves just the
  // first cell on view.
  vista->mask = ventanaVista;
  addChild(ventanaVista);
  addChild(vista);

  const auto medidor = [this](const char* nombre, double volumen, double y) {
    auto m = art::maze::meter(kMarcosMedidor);
    m->name = nombre;
    m->x = 50 - 39;
    m->y = y - 12;
    // The meter has to show the current volume before init calls update, because update writes the
    // volumes back from the frames. A meter left on its first frame would set the volume to 0.
    m->gotoAndStop(marcoDe(volumen));
    addChild(m);
  };
  medidor("SFXVolume", MAIN().SFXVolume(), kFilaEfectos);
  medidor("MusicVolume", MAIN().MusicVolume(), kFilaMusica);
  update();
}

void OPTIONS_40::clickButton(const std::string& nombre) {
  auto& efectos = get<rt::Clip>("SFXVolume");
  auto& musica = get<rt::Clip>("MusicVolume");
  if (nombre == "Back") MAIN().switchScene("MENU");
  else if (nombre == "ColourDecrease") MAIN().previousPlayerAvatar();
  else if (nombre == "ColourIncrease") MAIN().nextPlayerAvatar();
  else if (nombre == "SFXDecrease") efectos.prevFrame();
  else if (nombre == "SFXIncrease") efectos.nextFrame();
  else if (nombre == "MusicDecrease") musica.prevFrame();
  else if (nombre == "MusicIncrease") musica.nextFrame();
  // The avatar calls take effect directly, but a volume click only moves a meter; the new volume
  // is set by this update.
  update();
}

void OPTIONS_40::update() {
  auto& efectos = get<rt::Clip>("SFXVolume");
  auto& musica = get<rt::Clip>("MusicVolume");
  // The number of steps between frames, one less than the frames, so the first frame means silence
  // and the last full volume.
  const double n = kMarcosMedidor - 1;
  MAIN().setSFXVolume((efectos.currentFrame() - 1) / n);
  MAIN().setMusicVolume((musica.currentFrame() - 1) / n);
  const auto uno = [this](const char* boton, bool on) {
    auto& b = get<rt::Container>(boton);
    if (on) MAIN().enableButton(b);
    else MAIN().disableButton(b);
  };
  uno("SFXDecrease", efectos.currentFrame() > 1);
  uno("SFXIncrease", efectos.currentFrame() < kMarcosMedidor);
  uno("MusicDecrease", musica.currentFrame() > 1);
  uno("MusicIncrease", musica.currentFrame() < kMarcosMedidor);
  uno("ColourDecrease", true);
  uno("ColourIncrease", true);
}

// ---- result report -------------------------------------------------------------------------

namespace {
constexpr std::uint32_t kAmarillo = 0xFFFF00, kBlanco = 0xFFFFFF;
}

void REPORT_37::init() {
  Escena::init();
  marco(*this, 420, 430, -20);
  const auto campo = [this](const char* nombre, double size, double y, double h, const std::string& texto) {
    auto t = art::maze::label(texto, size, 380, h);
    t->name = nombre;
    t->x = -190;
    t->y = y;
    addChild(t);
  };
  campo("Score", 26, -210, 80, "");
  campo("HighScore", 22, -120, 80, "");
  // Where Next Level stands, and true after a loss as after a win.
  campo("Finished", 20, 25, 30, "THIS IS THE LAST LEVEL");
  boton("Next", "Next Level", 0, 40);
  boton("Replay", "Replay Game", 0, 95);
  boton("Back", "Exit Game", 0, 150);
  get("Finished").visible = false;
}

void REPORT_37::texto(const std::string& campo, const std::string& contenido, std::uint32_t color) {
  auto& t = get<rt::TextField>(campo);
  // The colour is given with each text, because the field is reused from game to game and would
  // otherwise stay yellow after a record.
  t.format.color = color;
  t.setText(contenido);
}

// Fills in the report for a finished game and then switches to it. The score is compared and
// stored before the result is looked at, so a lost game can set a new best too; only its two texts
// are replaced further down.
void REPORT_37::show(const std::string& resultado, int puntaje) {
  auto& main = MAIN();
  const int n = main.get<GAME_31>("GAME").CurrentLevel;
  const int ultimo = int(LevelData().size()) - 1;
  auto& next = get<rt::Container>("Next");
  texto("Score", "YOU SCORED\n" + std::to_string(puntaje), kBlanco);
  // A level without a best compares as 0, so a first result of 0 is no record and shows "HIGH
  // SCORE" with 0.
  const int mejor = main.mejor(n).value_or(0);
  if (puntaje > mejor) {
    texto("HighScore", "YOU BROKE\nTHE HIGH SCORE!", kAmarillo);
    main.updateScore(n, puntaje);
  } else {
    texto("HighScore", "HIGH SCORE\n" + std::to_string(mejor), kBlanco);
  }
  if (resultado == "success") {
    main.playSFX("success");
    main.enableButton(next);
    // Passes a score of 0 for the level after this one, as having a score, even 0, is what opens a
    // level.
    main.updateScore(n + 1, 0);
  } else {
    main.playSFX("death");
    // After a loss the next level is still on offer if it has been opened before.
    if (main.mejor(n + 1)) main.enableButton(next);
    else main.disableButton(next);
    texto("Score", "YOU GOT\nEATEN...", kBlanco);
    texto("HighScore", "BETTER LUCK\nNEXT TIME!", kBlanco);
  }
  // Next and the last-level text share one place, and the two opposite conditions show exactly one
  // of them. With 10 levels ultimo is 9, so index 8 still shows Next.
  next.visible = n < ultimo;
  get("Finished").visible = n >= ultimo;
  // The game is over, so the menu must not lead back into it; loading a level enables Continue
  // again.
  main.disableButton(main.get<rt::Container>("MENU.Continue"));
  main.switchScene("REPORT");
}

// Next and Replay both go through loadLevel, which starts the score from 0 and switches to the
// game scene itself. Back leaves by way of MAIN() and not to the menu scene, unlike the Back
// buttons of the other scenes.
void REPORT_37::clickButton(const std::string& nombre) {
  auto& juego = MAIN().get<GAME_31>("GAME");
  if (nombre == "Next") juego.loadLevel(juego.CurrentLevel + 1);
  else if (nombre == "Replay") juego.loadLevel(juego.CurrentLevel);
  else if (nombre == "Back") MAIN().salirDesdeInforme();
}

}  // namespace curso::laberinto
