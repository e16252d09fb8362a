/*
 * Plays the falling-blocks game on a page built on the kit: the constructor places the scene,
 * frame 2 prepares it, and the kit's hooks start, pause, time and end a game. No grid of the well
 * is kept: the cubes are children of the page that share one name, and those missing from
 * current_cubes count as settled. A timer calls MOVE, which lowers the figure or settles it; full
 * rows then go through show_glow and hide_glow to remove_cubes, which brings in the next figure.
 * The value -1 in num_glows means that no rows are blinking, and input is ignored while it
 * differs. Every end of a game goes through termina.
 */
#include "games/blocks/bloques.hpp"

#include <algorithm>

#include "art/art.hpp"
#include "art/game_blocks.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

using namespace bloques;

namespace {

// The page's layout: the well in the middle, clear of the page bar below it; the preview, the
// clock and the score to its right; the four controls to its left.
constexpr double kPozoX = 330, kPozoY = 16;
constexpr int kColumnas = 10, kFilas = 15;
constexpr double kCajaX = 680, kCajaY = 60, kCajaW = 150, kCajaH = 170;
constexpr double kCeldaVista = 24;  // a preview cube's side
constexpr double kRelojX = 707, kRelojY = 250, kReloj = 96;
constexpr int kMarcosReloj = 180;
constexpr double kControl = 60;
constexpr double kControlesX = 90, kControlesY = 230;

// add_figure gives this name to every cube of the game, and cubosAsentados and quitaCubos find the
// cubes by it, so nothing else placed on the page may carry it.
constexpr const char* kCubo_ = "cubeL8P7";
constexpr const char* kTextoPuntos = "score_txtL8P7";

constexpr double kBrilloParpadeo = 1.5, kBrilloMs = 100;  // the blink of full rows

const SonidoKit kCaida{"snd_fallL8P7", 150, 0.4};
const SonidoKit kPuntos{"snd_scoreL8P7", 160, 0.4};
const SonidoKit kFin{"snd_game_overL8P7", 20, 0.1};

const PantallasKit kPantallas{
    .titulo = "Falling blocks",
    .comoJugar = {"Fill whole rows with the falling figures.",
                  "LEFT and RIGHT (◀ ▶) move them; UP turns them.",
                  "Hold DOWN to fall faster; ▼ drops it.",
                  "SPACE pauses. A full row gives 100 points.",
                  "The game ends after 3 minutes, at 1000 points",
                  "or when the blocks reach the top."},
    .avisoResultado = "The lesson goes on in {s} s.",
    .avisoFinal = "The lesson goes on."};

// These must match the names the constructor places the controls under, since muestraControles
// looks each one up as a button.
const char* const kControles[] = {"bIzquierda", "bDerecha", "bArriba", "bAbajo"};

// The cubes' drop shadow.
void add_shadow(rt::DisplayObject& o) {
  o.filters.push_back(rt::DropShadowFilter{.distance = 0, .angleDeg = 0, .color = 0, .alpha = 0.5,
                                           .blurX = 3, .blurY = 3});
}

// The narration after the game: the narrator speaks, then rests. It takes no pointer input.
class NarradoraFinal : public rt::Clip {
 public:
  NarradoraFinal() : rt::Clip(kHabla) {
    place(1, kHabla, "narrador", [] {
      return art::at(art::narrator(art::Narrator::Girl, 100), 860, 300);
    });
    frameScript(1, [this] { get<rt::Clip>("narrador").gotoAndStop(2); });
    frameScript(kHabla, [this] {
      get<rt::Clip>("narrador").gotoAndStop(1);
      stop();
    });
    setPointerInput(false);
  }

 private:
  static constexpr int kHabla = 72;  // three seconds
};

}  // namespace

std::vector<std::string> JuegoBloques::sonidos() { return {kCaida.nombre, kPuntos.nombre, kFin.nombre}; }

// The page sets the game up and waits on frame 2; the result screen hands back to the bar
// frame, 3, which starts the narration.
const PaginaJuego::Descripcion& paginaBloques() {
  static const PaginaJuego::Descripcion d{.leccion = 8, .paraEnMarco2 = true, .barra = 3};
  return d;
}

JuegoBloques::JuegoBloques() : KitJuego(varianteKit(8), paginaBloques()) {
  expose("speed", speed);
  expose("key_down", key_down);
  expose("num_glows", num_glows);
  expose("current_figure", current_figure);
  expose("current_rotation", current_rotation);
  expose("current_color", current_color);
  expose("next_figure", next_figure);
  expose("next_rotation", next_rotation);
  expose("next_color", next_color);
  // These two go through getters because neither is a plain field: one sits inside a struct and
  // the other is handed out as a list of x and y.
  exposeGetter("brillo", [this] { return rt::Value(brillo_.ahora); });
  exposeGetter("move_point", [this] { return rt::Value(rt::Value::List{move_point.x, move_point.y}); });

  // The order of placing sets what covers what. Cubes are later inserted by index directly above
  // bg_mc, and so below everything that is placed after it here.
  const int N = marcos().exit;
  place(2, N, "bg_mc", [] {
    return art::at(art::blocks::well(kColumnas, kFilas), kPozoX, kPozoY);
  });
  // Above the cubes, which enter just above it: the well's rim over what lies above the well.
  place(2, N, "borde_pozo", [] {
    // The rim starts at y 16 - 200 = -184, so its 200 units of height end at the well's top edge;
    // it is 4 wider than the well on each side.
    constexpr double kAlto = 200;
    return art::at(art::blocks::wellRim(kColumnas * kCubo + 8, kAlto), kPozoX - 4, kPozoY - kAlto);
  });
  place(2, N, "figure_preview", [] {
    auto c = std::make_shared<rt::Container>();
    c->x = kCajaX;
    c->y = kCajaY;
    c->addChild(art::blocks::previewBox(kCajaW, kCajaH));
    // muestraSiguiente finds these cubes by name, cube0 to cube3, one for each cell of a figure,
    // and afterwards changes just their place and colour.
    for (int i = 0; i < 4; ++i) {
      auto cubo = art::blocks::cube();
      cubo->name = "cube" + std::to_string(i);
      cubo->scaleX = cubo->scaleY = kCeldaVista / kCubo;
      c->addChild(cubo);
    }
    return c;
  });
  place(2, N, "time_mc", [] {
    return art::at(art::blocks::clock(kMarcosReloj, kReloj), kRelojX, kRelojY);
  });
  place(2, N, "txt_score", [] {
    return art::at(art::text("Score: 0", art::type::title, 200, 32, art::Align::Centre), kCajaX + (kCajaW - 200) / 2, kRelojY + kReloj + 24);
  });
  place(2, N, "borde_controles", [] {
    // Three controls of 60 with gaps of 5 take 190; a margin of 12 on both sides makes 214, which
    // is 3 * 60 + 34.
    return art::at(art::blocks::controlsBorder(3 * kControl + 34, 3 * kControl + 34), kControlesX - 12, kControlesY - 12);
  });
  using art::blocks::Control;
  // Columns and rows count from 0 in a 3 by 3 cross whose centre stays empty. The right control,
  // at column 2 and row 1, lands at x 90 + 2 * 65 = 220 and y 230 + 65 = 295.
  const struct {
    const char* nombre;
    Control cual;
    double columna, fila;
  } controles[] = {{"bIzquierda", Control::Left, 0, 1},
                   {"bDerecha", Control::Right, 2, 1},
                   {"bArriba", Control::Turn, 1, 0},
                   {"bAbajo", Control::Down, 1, 2}};
  for (const auto& c : controles)
    place(2, N, c.nombre, [c] {
      // The lambda holds its own copy of the row, because the table is a local of the constructor.
      return art::at(art::blocks::control(c.cual, kControl), kControlesX + c.columna * (kControl + 5), kControlesY + c.fila * (kControl + 5));
    });
  colocaKit(2, N, kPantallas);
  const int barra = descripcion().barra;
  place<NarradoraFinal>(barra, N, "locucion");

  guion(2, [this] { preparaJuego(); });
  guion(barra, [this] {
    get<rt::Clip>("locucion").gotoAndPlay(1);
    play();
  });
}

// ---- set-up and start --------------------------------------------------------------------------

void JuegoBloques::preparaJuego() {
  preparaKit();
  muestraControles(false);
  // The button listeners stay on between games, so their handlers rely on enJuego to ignore a
  // press; the key listeners are added in alEmpezar and taken off in termina.
  listen(get("bIzquierda"), rt::EventType::Press, &JuegoBloques::fIzquierda);
  listen(get("bDerecha"), rt::EventType::Press, &JuegoBloques::fDerecha);
  listen(get("bArriba"), rt::EventType::Press, &JuegoBloques::fArriba);
  listen(get("bAbajo"), rt::EventType::Press, &JuegoBloques::fAbajo);
  // The first figure is drawn before any game starts, so that the preview has something to show
  // and add_figure has a next figure to take.
  sorteaSiguiente();
  muestraSiguiente();
  add_shadow(get("figure_preview"));
}

void JuegoBloques::alEmpezar() {
  quitaCubos();
  speed = kPasoInicialMs;
  num_glows = -1;
  current_cubes.clear();
  key_down = false;
  get<rt::TextField>("txt_score").setText("Score: " + std::to_string(score));
  get<rt::Clip>("time_mc").gotoAndStop(1);
  jugando_ = true;
  // add_figure does not schedule its own fall; each caller does that afterwards, here with the
  // starting speed.
  add_figure();
  programaPaso(speed);
  listen(theStage(), rt::EventType::KeyDown, &JuegoBloques::KEY_DOWN);
  listen(theStage(), rt::EventType::KeyUp, &JuegoBloques::KEY_UP);
  muestraControles(true);
}

void JuegoBloques::muestraControles(bool mostrados) {
  for (const char* nombre : kControles) {
    auto& b = get<rt::Button>(nombre);
    b.visible = mostrados;
    b.alpha = mostrados ? 1 : 0;
    art::setEnabled(b, mostrados);
  }
  get("borde_controles").visible = mostrados;
}

// ---- the well ----------------------------------------------------------------------------------

Pozo JuegoBloques::pozo() const {
  // Built from where the well stands on the page, so the rules work in the same coordinates as the
  // cubes' x and y.
  const auto& w = get("bg_mc");
  return {w.x, w.y, kColumnas, kFilas};
}

// The result follows the order of the children. MOVE relies on that order staying put between this
// list and the corners it takes from it.
std::vector<rt::Clip*> JuegoBloques::cubosAsentados() const {
  std::vector<rt::Clip*> cubos;
  for (const auto& c : children()) {
    if (c->name != kCubo_) continue;
    auto* clip = static_cast<rt::Clip*>(c.get());
    const bool cayendo = std::any_of(current_cubes.begin(), current_cubes.end(),
                                     [clip](const rt::Ref<rt::Clip>& r) { return r.get() == clip; });
    if (!cayendo) cubos.push_back(clip);
  }
  return cubos;
}

std::vector<rt::Point> JuegoBloques::esquinasAsentadas() const {
  std::vector<rt::Point> e;
  for (rt::Clip* c : cubosAsentados()) e.push_back({c->x, c->y});
  return e;
}

std::size_t JuegoBloques::profundidadCubos() const { return childIndex(get("bg_mc")) + 1; }

bool JuegoBloques::check_position(rt::Point ancla, int rotacion) const {
  // The falling cubes are left out of the corners compared, or the figure would collide with
  // itself on every move.
  return cabe(pozo(), ancla, celdas(current_figure, rotacion), esquinasAsentadas());
}

void JuegoBloques::change_position() {
  // Cube i belongs to cell i of the figure, the order in which add_figure made them, so a turn
  // moves the same four cubes instead of making new ones.
  const auto e = esquinas(move_point, celdas(current_figure, current_rotation));
  for (std::size_t i = 0; i < current_cubes.size() && i < 4; ++i) {
    current_cubes[i]->x = e[i].x;
    current_cubes[i]->y = e[i].y;
  }
}

// The draws go into named variables because C++ leaves the evaluation order of function arguments
// unspecified; drawing inside the call could swap the figure's number with the rotation's.
void JuegoBloques::sorteaSiguiente() {
  // Three draws in this order: figure, rotation, colour.
  const double f = random();
  const double r = random();
  const double c = random();
  const Pieza p = sorteaPieza(f, r, c);
  next_figure = p.figura;
  next_rotation = p.rotacion;
  next_color = p.color;
}

void JuegoBloques::muestraSiguiente() {
  const Figura& cel = celdas(next_figure, next_rotation);
  // Starting from 0 counts the anchor's own cell in the extent. Cells with dx from -1 to 2 give a
  // width of 4 * 24 = 96 and x0 = 27 + 24 = 51, so the leftmost cube stands at 27 and the last one
  // ends at 123, with 27 free on both sides.
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const Celda& c : cel) {
    minX = std::min(minX, c.dx);
    maxX = std::max(maxX, c.dx);
    minY = std::min(minY, c.dy);
    maxY = std::max(maxY, c.dy);
  }
  // The figure centred in the box below its caption.
  const double w = (maxX - minX + 1) * kCeldaVista, h = (maxY - minY + 1) * kCeldaVista;
  const double x0 = (kCajaW - w) / 2 - minX * kCeldaVista;
  const double y0 = art::blocks::kPreviewCaption + (kCajaH - art::blocks::kPreviewCaption - h) / 2 - minY * kCeldaVista;
  auto& vista = get<rt::Container>("figure_preview");
  for (int i = 0; i < 4; ++i) {
    auto& cubo = vista.get<rt::Clip>("cube" + std::to_string(i));
    cubo.x = x0 + cel[static_cast<std::size_t>(i)].dx * kCeldaVista;
    cubo.y = y0 + cel[static_cast<std::size_t>(i)].dy * kCeldaVista;
    cubo.gotoAndStop(next_color);
  }
}

void JuegoBloques::add_figure() {
  current_figure = next_figure;
  current_rotation = next_rotation;
  current_color = next_color;
  // Nothing tests here whether the entry place is free. A figure that cannot go down from it lands
  // on its first step, and MOVE then decides whether the game is over.
  move_point = entrada(pozo(), current_figure, current_rotation);
  current_cubes.clear();
  for (const rt::Point& e : esquinas(move_point, celdas(current_figure, current_rotation))) {
    auto cubo = art::blocks::cube();
    cubo->name = kCubo_;
    cubo->x = e.x;
    cubo->y = e.y;
    cubo->gotoAndStop(current_color);
    add_shadow(*cubo);
    current_cubes.emplace_back(*cubo);
    addChildAt(cubo, profundidadCubos());
  }
  sorteaSiguiente();
  muestraSiguiente();
}

void JuegoBloques::quitaCubos() {
  // Counting down keeps the indexes still to be visited valid after a removal, and the test before
  // the decrement copes with an empty page despite the unsigned index.
  for (std::size_t i = numChildren(); i-- > 0;)
    if (childAt(i)->name == kCubo_) removeChildAt(i);
}

// ---- steps ---------------------------------------------------------------------------------------

void JuegoBloques::programaPaso(double ms) {
  // Replacing the pending step keeps a single chain of steps: bajaRapido calls MOVE while one is
  // still waiting, and a second chain would make the figure fall twice as often.
  cancel(move_timeout);
  move_timeout = after(ms, [this] {
    move_timeout = 0;
    MOVE();
  });
}

void JuegoBloques::cancelaPaso() {
  cancel(move_timeout);
  move_timeout = 0;
}

bool JuegoBloques::MOVE() {
  // A paused step does not schedule another; alPausar does so on the resume.
  if (game_paused) return true;
  cubes_down.clear();
  destroy_cubes.clear();
  const rt::Point abajo{move_point.x, move_point.y + kCubo};
  if (check_position(abajo, current_rotation)) {
    move_point = abajo;
    change_position();
    programaPaso(key_down ? kPasoRapidoMs : speed);
    return true;
  }
  // Landed.
  if (key_down) efecto(kCaida);
  // The next figure falls at normal speed until another press of DOWN arrives, even if the key is
  // still held.
  key_down = false;
  for (const auto& c : current_cubes)
    if (rebasa(pozo(), {c->x, c->y})) {
      // The end of the game empties current_cubes, the very list this loop is walking, so the
      // return must follow at once.
      DIE();
      return false;
    }
  // Emptying the list is what settles the figure: from here on cubosAsentados includes its cubes,
  // so they count towards full rows.
  current_cubes.clear();
  const std::vector<rt::Clip*> cubos = cubosAsentados();
  std::vector<rt::Point> esquinas;
  for (rt::Clip* c : cubos) esquinas.push_back({c->x, c->y});
  const FilasLlenas filas = buscaFilas(pozo(), esquinas);
  if (filas.llenas == 0) {
    add_figure();
    programaPaso(speed);
    return true;
  }
  // The indexes in filas refer to positions in cubos, through the corners built from it in the
  // same order.
  for (std::size_t i : filas.quitar) destroy_cubes.emplace_back(*cubos[i]);
  for (std::size_t i = 0; i < cubos.size(); ++i)
    if (filas.baja[i] > 0) cubes_down.emplace_back(rt::Ref<rt::Clip>(*cubos[i]), filas.baja[i]);
  const int puntos = puntosDeFilas(filas.llenas);
  score += puntos;
  // The points are added before this test, so a game that reaches the top score ends with them
  // counted and without a blink.
  if (alcanzaTope(score)) {
    DIE();
    return false;
  }
  puntosFlotantes(puntos);
  get<rt::TextField>("txt_score").setText("Score: " + std::to_string(score));
  efecto(kPuntos);
  // From here enJuego is false, which holds back moves and turns until remove_cubes sets the value
  // back to -1.
  num_glows = 0;
  speed = pasoTrasFilas(speed);
  show_glow();
  return true;
}

void JuegoBloques::puntosFlotantes(int puntos) {
  auto texto = art::blocks::pointsText();
  texto->name = kTextoPuntos;
  texto->get<rt::TextField>("txt").setText("+" + std::to_string(puntos));
  // The anchor is still that of the figure that has just landed, since add_figure runs after the
  // blink.
  texto->x = move_point.x + kCubo;
  texto->y = move_point.y + kCubo;
  rt::DisplayObject& t = *texto;
  addChildAt(texto, childIndex(get("mess_mc")));
  tween(t, {{rt::TweenProperty::Alpha, {0}}, {rt::TweenProperty::Y, {t.y - 10}},
            {rt::TweenProperty::ScaleX, {2}}, {rt::TweenProperty::ScaleY, {2}}},
        {.durationMs = 1000, .onComplete = [this, ref = rt::Ref<rt::DisplayObject>(t)] {
           if (auto* o = ref.get()) removeChild(*o);
         }});
}

// ---- the blinking of full rows -------------------------------------------------------------------

void JuegoBloques::show_glow() {
  brilla(kBrilloParpadeo);
  glow_timeout = after(100, [this] { hide_glow(); });
}

// Two blinks take 450 ms from the landing: bright at 0, back at 100, bright at 200, back at 300,
// and the rows go at 450.
void JuegoBloques::hide_glow() {
  brilla(1);
  ++num_glows;
  if (num_glows < 2) glow_timeout = after(100, [this] { show_glow(); });
  else glow_timeout = after(150, [this] { remove_cubes(); });
}

// The cubes of the full rows go from their brightness to `hacia` (their colours multiplied by it)
// over 0.1 s, a step on each frame.
void JuegoBloques::brilla(double hacia) {
  // Each change starts from the present brightness, not from the last target: if the timer fires
  // before the final frame step, say at 1.45, the cubes dim from 1.45 without a jump.
  brillo_ = {brillo_.ahora, hacia, nowMs(), brillo_.ahora};
  onEachFrame(&JuegoBloques::pasoBrillo);
}

void JuegoBloques::pasoBrillo() {
  const double f = std::clamp((nowMs() - brillo_.inicioMs) / kBrilloMs, 0.0, 1.0);
  // Halfway to 1.5, after 50 ms, the factor is 1 + 0.5 * 0.5 = 1.25. At the end the target is
  // taken as it is, free of rounding.
  brillo_.ahora = f < 1 ? brillo_.desde + (brillo_.hacia - brillo_.desde) * f : brillo_.hacia;
  rt::ColorTransform t;
  t.redMul = t.greenMul = t.blueMul = brillo_.ahora;
  for (const auto& c : destroy_cubes)
    if (c) c->colorTransform = t;
  if (f >= 1) stopEachFrame(&JuegoBloques::pasoBrillo);
}

void JuegoBloques::remove_cubes() {
  glow_timeout = 0;
  // Each remaining cube drops by its own count of rows, worked out at the landing: a count of 2
  // lowers it by two cube sides.
  for (const auto& [c, filas] : cubes_down)
    if (c) c->y += filas * kCubo;
  for (const auto& c : destroy_cubes)
    if (c) removeChild(*c);
  cubes_down.clear();
  destroy_cubes.clear();
  add_figure();
  // When paused, the new figure waits without a step. Since num_glows is -1 again by then,
  // alPausar schedules one on the resume.
  if (!game_paused) programaPaso(speed);
  num_glows = -1;
}

// ---- input ---------------------------------------------------------------------------------------

void JuegoBloques::mueveLado(int columnas) {
  if (!enJuego()) return;
  const rt::Point p{move_point.x + columnas * kCubo, move_point.y};
  if (!check_position(p, current_rotation)) return;
  move_point = p;
  change_position();
}

void JuegoBloques::gira() {
  if (!enJuego()) return;
  // The turn keeps the anchor and goes from 3 back to 0. If the turned figure does not fit there,
  // it is refused rather than shifted aside.
  const int r = (current_rotation + 1) % 4;
  if (!check_position(move_point, r)) return;
  current_rotation = r;
  change_position();
}

void JuegoBloques::bajaRapido() {
  if (!enJuego()) return;
  // Set before MOVE, which picks the delay of the next step by it. The on-screen button has no
  // release handler, so one press there keeps the figure falling fast until it lands.
  key_down = true;
  MOVE();
}

void JuegoBloques::KEY_DOWN(rt::Event& e) {
  switch (e.keyCode) {
    case rt::key::Left: mueveLado(-1); break;
    case rt::key::Right: mueveLado(1); break;
    case rt::key::Up: gira(); break;
    case rt::key::Down: bajaRapido(); break;
    case rt::key::Space:
      // Tests jugando_ and not enJuego, which is false during a pause and would leave SPACE unable
      // to resume.
      if (jugando_) alternaPausa();
      break;
    default: break;
  }
}

void JuegoBloques::KEY_UP(rt::Event& e) {
  if (e.keyCode == rt::key::Down) key_down = false;
}

void JuegoBloques::fIzquierda() { mueveLado(-1); }
void JuegoBloques::fDerecha() { mueveLado(1); }
void JuegoBloques::fArriba() { gira(); }
void JuegoBloques::fAbajo() { bajaRapido(); }

void JuegoBloques::alPausar(bool pausado) {
  if (num_glows != -1) return;  // a blinking runs to its end; its removal waits for the resume
  if (pausado) cancelaPaso();
  else programaPaso(key_down ? kPasoRapidoMs : speed);
}

// ---- the clock and the ends ----------------------------------------------------------------------

void JuegoBloques::alTic() {
  auto& reloj = get<rt::Clip>("time_mc");
  // With t at the full limit this gives 0, raised to 1 because frames count from 1; at half the
  // limit a clock of 180 frames stands at 90, and at 0 on its last frame.
  const int marco = redondea((kLimiteTiempo - t) * reloj.totalFrames() / static_cast<double>(kLimiteTiempo));
  reloj.gotoAndStop(std::max(1, marco));
}

void JuegoBloques::alAcabarTiempo() { termina("Time is up"); }

// May be called in the middle of a fall or of a blink. Both timers are cancelled first, since a
// late remove_cubes would otherwise put a new figure on a page whose game has ended.
void JuegoBloques::termina(const std::string& aviso) {
  jugando_ = false;
  cancelaPaso();
  cancel(glow_timeout);
  glow_timeout = 0;
  stopEachFrame(&JuegoBloques::pasoBrillo);
  // Back to the defaults, a brightness of 1, so that the next game's first blink does not start
  // from a half-finished one.
  brillo_ = {};
  num_glows = -1;
  unlisten(theStage(), rt::EventType::KeyDown, &JuegoBloques::KEY_DOWN);
  unlisten(theStage(), rt::EventType::KeyUp, &JuegoBloques::KEY_UP);
  current_cubes.clear();
  destroy_cubes.clear();
  cubes_down.clear();
  quitaCubos();
  terminaJuego(aviso);
}

void JuegoBloques::DIE() {
  termina("Game over");
  efecto(kFin);
}

void JuegoBloques::GameOver() {
  // Leaving through the kit ends the game as any other end does, then silences all sound, with no
  // game-over effect.
  termina("Exit Game");
  stopAllSounds();
  setGlobalVolume(0);
}

void JuegoBloques::chaoGame() { GameOver(); }

void registrarBloques(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L8P7", [] { return std::make_shared<JuegoBloques>(); });
}

}  // namespace curso
