// Every game page's play field in view: each game is brought into play by a driver script in the
// test shell (the course's overlay above it), and on the frames it is played every object of its
// field that shows is seen wherever it lies on the stage, by the pick the driver uses for
// covered clicks (here by sight: field objects seldom take the pointer). Anything of the field
// may lie over anything else of it (a cow under the beam, a mark on its cell); nothing else may.

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/pelicula_instalada.hpp"
#include "runtime/display.hpp"
#include "runtime/loader.hpp"
#include "runtime/stage.hpp"
#include "testsupport/temp_dir.hpp"
#include "tools/course-driver/driver.hpp"

namespace {

// Objects of a field: a path from the content root whose parts may hold `*`, and what else such
// an object must be to be looked at (none: every one). Every object the path meets is of the
// field, and may lie over the others.
struct Pieza {
  std::string ruta;
  std::function<bool(const rt::DisplayObject&)> mirada = {};
};

// Where the pointer goes on a frame of play (none: where the steps left it).
using Puntero = std::function<rt::Point(int marco)>;

// One game page: the driver steps that bring its game into play, what its field holds, for how
// many frames it is then watched, and where the pointer goes meanwhile.
struct Campo {
  std::string pelicula;
  std::string enJuego;
  std::vector<Pieza> piezas;
  int marcos = 240;
  Puntero puntero = {};
};

// To and fro across the stage every ten seconds, at height y: whatever scrolls with the pointer
// shows all of itself.
Puntero deLadoALado(double y) {
  return [y](int marco) { return rt::Point{490 + 480 * std::sin(marco * 2 * M_PI / 240), y}; };
}

// A cow is looked at once it is out of the ground it climbs from.
bool fueraDelSuelo(const rt::DisplayObject& vaca) { return vaca.exposedValue("_state")->asNumber() != 0; }

const std::vector<Campo>& campos() {
  static const std::vector<Campo> t = {
      {"U2/L1P7",
       "tick 3\nuntil frame content 11 within 10\nuntil var content.juego wait false within 70\n"
       "drag content.juego.m_x_0 355 205\n",
       {{"juego.tablero"}, {"juego.m_detect_*"}, {"juego.ficha*"}, {"juego.m_x_*"}, {"juego.m_o_*"}},
       120},
      {"U2/L3P7",
       "tick 3\nrelease content.juego.MC_gameStartScreenL3P7\nmove 490 150\n"
       "until not exists content.juego.MC_readyGoL3P7 within 60\n",
       {{"juego.MC_cowL3P7", fueraDelSuelo},
        {"juego.player_mc"},
        {"juego.details_mc"},
        {"juego.MC_sparkleL3P7"},
        {"juego.MC_cowIconL3P7"},
        {"juego.marcador"}},
       24 * 40, deLadoALado(200)},
      {"U2/L4P7",
       "tick 3\nrelease content.juego.MC_gameStartScreenL4P7\nmove 300 250\nuntil not exists content.juego.MC_readyGoL4P7 within 60\n",
       {{"juego.jarArea_mc.MC_pixieL4P7"},
        {"juego.jarArea_mc.MC_glitterL4P7"},
        {"juego.jarArea_mc.jar_mc"},
        {"juego.player_mc"},
        {"juego.scoreBadge"},
        {"juego.totalScore_txt"}},
       24 * 40, deLadoALado(250)},
      {"U2/L2P7",
       "until frame content 12 within 20\nclick content.mess_mc.btn_start\nmove 540 300\n",
       {{"pendiente.pista.objectL2P7"},
        {"pendiente.pista.skidding_imgL2P7"},
        {"pendiente.hero"},
        {"pendiente.explode_mc"},
        {"pendiente.etiquetas.score_txtL2P7"}}},
      // Until the hero reaches the first gap, where it falls under the banner "Game over".
      {"U2/L5P7",
       "tick 3\nclick content.GAME_mc.mess_mc.btn_play_41\n",
       {{"GAME_mc.game.platformL5P7"}, {"GAME_mc.game.coinL5P7"}, {"GAME_mc.game.hero"}},
       80},
      // Nobody steers; the queued numbers lay the chain out (fifteen small mushrooms 150 px apart,
      // the first bird 900 px out in the middle of its band), so that the hero bouncing in place
      // stomps that bird after 13 s and it tumbles down behind the ground.
      {"U2/L7P7",
       "tick 3\nrandom 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.5 0.25 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n"
       "click content.all_mc.mess_mc.btn_play_27\n",
       {{"all_mc.hero"}, {"all_mc.mushroomL7P7"}, {"all_mc.birdL7P7"}, {"all_mc.ground_mc"}, {"all_mc.score_mc"}},
       24 * 40},
      // Level 18, the largest room, wider and taller than its window: the mouse held going down
      // from the middle, so that the room scrolls after it.
      {"U2/L6P7",
       "put-store SaveData Level17 0\ntick 2\nuntil var content.Main ActiveScene \"MENU\" within 10\ntick 8\n"
       "click content.Main.MENU.Levels.Button\ntick 14\nclick content.Main.LEVELS.Next.Button\n"
       "click content.Main.LEVELS.List.L17.Button\nuntil var content.Main.GAME PauseTime 500 within 30\n"
       "key down DOWN\n",
       {{"Main.GAME.Room.RoomBitmap"}, {"Main.GAME.Room.Player"}, {"Main.GAME.Room.Enemy*"}}},
      {"U2/L8P7",
       "tick 3\nclick content.mess_mc.btn_start\n",
       {{"bg_mc"}, {"borde_pozo"}, {"cubeL8P7"}}},
  };
  return t;
}

// An object's path from the content root, unnamed parts as "?".
std::string rutaDe(const rt::DisplayObject& o, const rt::DisplayObject& raiz) {
  std::string ruta;
  for (const rt::DisplayObject* a = &o; a && a != &raiz; a = a->parentObject())
    ruta = (a->name.empty() ? std::string("?") : a->name) + (ruta.empty() ? "" : "." + ruta);
  return ruta;
}

bool encaja(const std::string& patron, const std::string& ruta) {
  std::istringstream p(patron), r(ruta);
  std::string a, b;
  while (true) {
    const bool hayA = bool(std::getline(p, a, '.')), hayB = bool(std::getline(r, b, '.'));
    if (hayA != hayB) return false;
    if (!hayA) return true;
    if (fnmatch(a.c_str(), b.c_str(), 0) != 0) return false;
  }
}

// Whether the object is seen: it and every ancestor visible with some opacity.
bool seVe(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* a = &o; a; a = a->parentObject())
    if (!a->visible || !(a->alpha > 0)) return false;
  return o.onStage();
}

// Whether the point lies within every mask over the object: what a mask leaves out is not shown.
bool dentroDeMascaras(const rt::DisplayObject& o, rt::Point p) {
  for (const rt::DisplayObject* a = &o; a; a = a->parentObject())
    if (a->mask && !a->mask->hitTestPoint(p.x, p.y, true)) return false;
  return true;
}

// Whether `a` is drawn over `b`: later among the children of the parent they share, or inside
// `b` (a container draws itself below its children).
bool encima(const rt::DisplayObject& a, const rt::DisplayObject& b) {
  std::vector<const rt::DisplayObject*> ca, cb;
  for (const rt::DisplayObject* o = &a; o; o = o->parentObject()) ca.insert(ca.begin(), o);
  for (const rt::DisplayObject* o = &b; o; o = o->parentObject()) cb.insert(cb.begin(), o);
  std::size_t k = 0;
  while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
  if (k == cb.size()) return k < ca.size();  // a lies inside b
  if (k == ca.size()) return false;          // b lies inside a
  const auto* padre = ca[k - 1]->as<rt::Container>();
  return padre->childIndex(*ca[k]) > padre->childIndex(*cb[k]);
}

// Points over the part of the box that lies on the stage, no more than 20 px apart, 1 px inside
// its edges.
std::vector<rt::Point> muestras(const rt::Rect& caja) {
  const rt::Rect r = rt::Rect::fromEdges(std::max(caja.x, 0.0), std::max(caja.y, 0.0),
                                         std::min(caja.right(), double(rt::Stage::kWidth)),
                                         std::min(caja.bottom(), double(rt::Stage::kHeight)));
  std::vector<rt::Point> p;
  if (r.w < 4 || r.h < 4) return p;
  const int nx = std::max(3, int(std::ceil(r.w / 20))), ny = std::max(3, int(std::ceil(r.h / 20)));
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      p.push_back({r.x + 1 + (r.w - 2) * i / (nx - 1), r.y + 1 + (r.h - 2) * j / (ny - 1)});
  return p;
}

class CampoVisible : public ::testing::TestWithParam<std::string> {
 protected:
  CampoVisible() {
    driver::Options o;
    o.movie = GetParam();
    o.storeDir = dir_.path() / "stores";
    o.contentDir = COURSE_CONTENT_DIR;
    driver_ = std::make_unique<driver::Driver>(o);
  }
  static const Campo& campo(const std::string& pelicula) {
    for (const Campo& c : campos())
      if (c.pelicula == pelicula) return c;
    throw std::out_of_range(pelicula);
  }
  rt::Stage& stage() { return driver_->host().runtime().stage(); }
  rt::Clip* contenido() {
    rt::Clip* c = nullptr;
    rt::walk(stage(), [&](rt::DisplayObject& o) {
      if (auto* l = dynamic_cast<rt::Loader*>(&o); l && !c) c = l->content();
    });
    return c;
  }
  // What of the field lies under something that is not of the field, on this frame.
  std::vector<std::string> tapados(const Campo& c);

  testsupport::TempDir dir_{"campo"};
  std::unique_ptr<driver::Driver> driver_;
};

std::vector<std::string> CampoVisible::tapados(const Campo& c) {
  rt::Clip& raiz = *contenido();
  std::vector<rt::DisplayObject*> campo, mirados;
  rt::walk(raiz, [&](rt::DisplayObject& o) {
    const std::string ruta = rutaDe(o, raiz);
    for (const Pieza& p : c.piezas) {
      if (!encaja(p.ruta, ruta)) continue;
      campo.push_back(&o);
      if ((!p.mirada || p.mirada(o)) && seVe(o)) mirados.push_back(&o);
    }
  });
  const auto delCampo = [&](const rt::DisplayObject* o) {
    return std::any_of(campo.begin(), campo.end(), [&](const rt::DisplayObject* f) { return driver::reaches(o, *f); });
  };
  std::vector<std::pair<rt::DisplayObject*, rt::Point>> puntos;
  for (rt::DisplayObject* o : mirados)
    for (const rt::Point& p : muestras(o->stageBounds()))
      if (dentroDeMascaras(*o, p)) puntos.push_back({o, p});
  std::vector<rt::Point> solo;
  for (const auto& [o, p] : puntos) solo.push_back(p);
  const std::vector<rt::DisplayObject*> encima_ = driver::topmostAt(stage(), solo, driver::Pick::Sight);
  std::vector<std::string> malos;
  for (std::size_t k = 0; k < puntos.size(); ++k) {
    const auto& [o, p] = puntos[k];
    rt::DisplayObject* hit = encima_[k];
    if (driver::reaches(hit, *o) || !encima(*hit, *o) || delCampo(hit)) continue;
    std::ostringstream s;
    s << rutaDe(*o, raiz) << " at (" << p.x << ", " << p.y << ") under "
      << (driver::reaches(hit, raiz) ? rutaDe(*hit, raiz) : rutaDe(*hit, stage()));
    if (std::find(malos.begin(), malos.end(), s.str()) == malos.end()) malos.push_back(s.str());
  }
  return malos;
}

TEST_P(CampoVisible, EveryObjectOfThePlayFieldIsSeenWhileTheGameIsPlayed) {
  const Campo& c = campo(GetParam());
  std::istringstream script(c.enJuego);
  std::ostringstream out, err;
  ASSERT_EQ(driver_->run(script, out, err), 0) << err.str();
  for (int f = 0; f < c.marcos; ++f) {
    if (c.puntero) {
      const rt::Point p = c.puntero(f);
      driver_->host().runtime().pointerMove(p.x, p.y);
    }
    driver_->host().tick();
    if (f % 4) continue;
    const std::vector<std::string> malos = tapados(c);
    std::string todos;
    for (std::size_t k = 0; k < malos.size() && k < 400; ++k) todos += "\n  " + malos[k];
    ASSERT_TRUE(malos.empty()) << "frame " << f << " of play:" << todos;
  }
}

std::vector<std::string> peliculas() {
  std::vector<std::string> p;
  for (const Campo& c : campos()) p.push_back(c.pelicula);
  return p;
}

INSTANTIATE_TEST_SUITE_P(Juegos, CampoVisible, ::testing::ValuesIn(peliculas()),
                         curso::test::nombreDePelicula);

}  // namespace
