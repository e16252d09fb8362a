#include "games/tictactoe/tres_en_raya.hpp"

#include <cmath>
#include <memory>

#include "art/art.hpp"
#include "art/game_tictactoe.hpp"
#include "games/tictactoe/reglas_tres_en_raya.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/text_field.hpp"

namespace curso::tresenraya {

namespace {

namespace dibujo = art::tictactoe;

// ---- the layout, in the game clip's space (the clip stands at the stage's origin) ----
// The cell centres: the columns are 120 and then 115 apart.
constexpr std::array<double, 3> kColumnas{355, 475, 590};
constexpr std::array<double, 3> kFilas{205, 325, 445};
// Piece k parks at (x, 180 + 70 k); an X piece enters the play column at the same height.
constexpr double kAparcaX = -100, kAparcaO = 710, kColumnaDeJuego = 250;
constexpr double kPrimeraY = 180, kPasoY = 70;
// The signs of the turn and the result banner stand over the board, in one band.
constexpr double kBandaX = 300, kBandaY = 62, kBandaW = 350, kBandaH = 76;
constexpr double kSignoW = 220;
constexpr rt::Point kConsigna{16, 140}, kCruces{34, 272}, kTitulo{16, 392};
constexpr double kConsignaW = 184;

// The clips' frames.
constexpr int kMarcoPartida = 6;  // "playerVsCPU"
constexpr int kMarcosO = 60, kOMuestraEspera = 5, kOEscondeEspera = 58, kOCrece = 20;
constexpr int kMarcosEspera = 60;
constexpr int kMarcosResultado = 111, kResultadoEmpata = 2, kResultadoPierde = 22, kResultadoReinicio = 42,
              kResultadoGana = 43, kResultadoDestellos = 56;
constexpr int kMarcosDestello = 12;

std::string n(int k) { return std::to_string(k); }
double yDePieza(int k) { return kPrimeraY + kPasoY * k; }

// A picture or clip of the game that never takes the pointer: it lies below no control.
template <class T>
std::shared_ptr<T> sinPuntero(std::shared_ptr<T> o) {
  o->setPointerInput(false);
  return o;
}

// Frames [desde, hasta] of `clip` show look(f), one look per frame.
void vistas(rt::Clip& clip, int desde, int hasta, const art::Look& look) {
  for (int f = desde; f <= hasta; ++f)
    clip.place(f, f, "look", [look, f] { return look(f); });
}

// An X piece: frame 1 at rest, "up" lifted, "stop" placed (not drawn, no pointer input).
class PiezaX : public rt::Clip {
 public:
  PiezaX() : rt::Clip(3) {
    addLabel("up", 2);
    addLabel("stop", 3);
    vistas(*this, 1, 2, [](int f) {
      return dibujo::xPiece(f == 1 ? dibujo::XLook::Rest : dibujo::XLook::Lifted);
    });
    pointerChildren = false;  // a press anywhere on it is the piece's
    buttonMode = true;
    restOnEveryFrame();
    for (int f = 1; f <= 3; ++f) frameScript(f, [this, f] { pointerEnabled = f != 3; });
  }
};

// An O piece: rests on frame 1; from "up" it comes into view, shows the waiting clip on its
// frame 5, hides it on 58, and on 60 stands and gives the student the turn.
class PiezaO : public rt::Clip {
 public:
  PiezaO() : rt::Clip(kMarcosO) {
    addLabel("up", 2);
    place(1, 1, "look", [] { return dibujo::oParked(); });
    vistas(*this, 2, kOCrece + 1, [](int f) { return dibujo::oPiece((f - 2) / double(kOCrece - 1)); });
    place(kOCrece + 2, kMarcosO, "look", [] { return dibujo::oPiece(1); });
    setPointerInput(false);
    restOn(1);
    restOn(kMarcosO);
    frameScript(kOMuestraEspera, [this] { hermano("wait_mc").visible = true; });
    frameScript(kOEscondeEspera, [this] { hermano("wait_mc").visible = false; });
    frameScript(kMarcosO, [this] { hermano("mc_parche").gotoAndStop(1); });
  }

 private:
  rt::Clip& hermano(const std::string& nombre) { return parent()->get<rt::Clip>(nombre); }
};

// The waiting indicator: loops on its own and lifts the game's drag lock on its frame 60.
class ClipEspera : public rt::Clip {
 public:
  ClipEspera() : rt::Clip(kMarcosEspera) {
    place(1, kMarcosEspera, "look", [] { return dibujo::computersTurn(kSignoW); });
    setPointerInput(false);
    frameScript(kMarcosEspera, [this] {
      if (auto* juego = ancestor<JuegoTresEnRaya>()) juego->sueltaBloqueo();
    });
  }
};

// A sparkle of the win: rests unseen on frame 1; started from frame 2 it twinkles in a loop.
class Destello : public rt::Clip {
 public:
  Destello() : rt::Clip(kMarcosDestello) {
    vistas(*this, 2, kMarcosDestello,
           [](int f) { return dibujo::sparkle((f - 2) / double(kMarcosDestello - 2)); });
    restOn(1);
    frameScript(kMarcosDestello, [this] { gotoAndPlay(2); });
  }
};

// The result: rests hidden on frame 1; a tie plays from 2, a loss from "lose", both to 42,
// where the restart button shows; a win plays from "win", sparkles from 56, and on 111 moves
// the page to the label that follows the match.
class ClipResultado : public rt::Clip {
 public:
  ClipResultado() : rt::Clip(kMarcosResultado) {
    addLabel("lose", kResultadoPierde);
    addLabel("win", kResultadoGana);
    place(2, kResultadoReinicio, "banner", [] { return dibujo::resultBanner(false, kBandaW, kBandaH); });
    place(kResultadoGana, kMarcosResultado, "banner",
          [] { return dibujo::resultBanner(true, kBandaW, kBandaH); });
    place(1, kMarcosResultado, "tf_winLose", [] {
      const auto f = dibujo::resultType();
      return art::at(art::text("", f, 140, 44), 70, art::centred(44, kBandaH));
    });
    const rt::Point destellos[] = {{20, 12}, {200, 14}, {330, 60}};
    for (int k = 0; k < 3; ++k)
      place(1, kMarcosResultado, "brillo" + n(k + 1),
            [p = destellos[k]] { return art::at(rt::make<Destello>(), p.x, p.y); });
    setPointerInput(false);
    restOn(1);
    restOn(kResultadoReinicio);
    restOn(kMarcosResultado);
    frameScript(kResultadoReinicio, [this] { parent()->get("b_restart").visible = true; });
    frameScript(kResultadoDestellos, [this] {
      for (int k = 1; k <= 3; ++k) get<rt::Clip>("brillo" + n(k)).gotoAndPlay(2);
    });
    frameScript(kMarcosResultado, [this] {
      if (auto* pagina = PaginaJuego::de(*this)) pagina->saltaA(pagina->nextLabel());
    });
  }
};

}  // namespace

JuegoTresEnRaya::JuegoTresEnRaya() : rt::Clip(kMarcoPartida), locationFilledArray(9, "neither") {
  addLabel("title", 1);
  addLabel("playerVsCPU", kMarcoPartida);
  expose("locationFilledArray", locationFilledArray);
  expose("cont_pieza", cont_pieza);
  expose("cpuMoveNum", cpuMoveNum);
  expose("wait", wait);
  expose("flag", flag);

  const int N = kMarcoPartida;
  place(1, N, "tablero", [] { return sinPuntero(dibujo::board(kColumnas, kFilas)); });
  for (int c = 0; c < 9; ++c) {
    const double x = kColumnas[c % 3], y = kFilas[c / 3];
    place(1, N, "m_detect_" + n(c), [x, y] { return art::at(sinPuntero(dibujo::cell()), x, y); });
    place(1, N, "ficha" + n(c), [x, y] { return art::at(sinPuntero(dibujo::xMark()), x, y); });
  }
  place(1, N, "consigna", [] {
    return art::at(sinPuntero(dibujo::instructions(kConsignaW)), kConsigna.x, kConsigna.y);
  });
  place(1, N, "crucesGrises", [] { return art::at(sinPuntero(dibujo::piecesUsed()), kCruces.x, kCruces.y); });
  const double signoX = kBandaX + art::centred(kSignoW, kBandaW), signoY = kBandaY + art::centred(40, kBandaH);
  place(1, N, "mc_parche", [signoX, signoY] {
    return art::at(sinPuntero(dibujo::yourTurn(kSignoW)), signoX, signoY);
  });
  place(1, N, "wait_mc", [signoX, signoY] {
    auto c = art::at(rt::make<ClipEspera>(), signoX, signoY);
    c->visible = false;  // until the first O comes into view
    return c;
  });
  for (int k = 0; k < kPiezas; ++k)
    place(1, N, "m_o_" + n(k), [k] { return art::at(rt::make<PiezaO>(), kAparcaO, yDePieza(k)); });
  for (int k = 0; k < kPiezas; ++k)
    place(1, N, "m_x_" + n(k), [k] { return art::at(rt::make<PiezaX>(), kAparcaX, yDePieza(k)); });
  place(1, N, "m_winLose", [] {
    auto c = art::at(rt::make<ClipResultado>(), kBandaX, kBandaY);
    c->visible = false;
    return c;
  });
  place(1, N, "b_restart", [] {
    auto b = art::at(art::button("Play again", 136, 40), kBandaX + kBandaW - 150,
                     kBandaY + art::centred(40, kBandaH));
    b->visible = false;
    return b;
  });
  place(1, N, "b_title", [] {
    auto b = art::at(art::button("Title", 120, 40, art::ButtonStyle::Secondary), kTitulo.x, kTitulo.y);
    b->visible = false;
    return b;
  });

  restOn(1);
  restOn(kMarcoPartida);
  frameScript(1, [this] { inicio(); });
  frameScript(kMarcoPartida, [this] { preparaPartida(); });
}

void JuegoTresEnRaya::inicio() {
  flag = false;
  wait = true;
  goPVCPU();
}

void JuegoTresEnRaya::goPVCPU() { gotoAndStop("playerVsCPU"); }

void JuegoTresEnRaya::preparaPartida() {
  cont_pieza = 1;
  get<rt::Clip>("mc_parche").gotoAndStop(2);
  for (int c = 0; c < 9; ++c) get<rt::Clip>("ficha" + n(c)).gotoAndStop(2);
  coordXArray = kColumnas;
  coordYArray = kFilas;
  cpuMoveNum = 0;
  for (int k = 0; k < kPiezas; ++k) {
    auto& x = get<rt::Clip>("m_x_" + n(k));
    listen(x, rt::EventType::Press, &JuegoTresEnRaya::startDragCurrentObject);
    listen(x, rt::EventType::Release, &JuegoTresEnRaya::stopDragCurrentObjectCPU);
  }
  listen(get("b_title"), rt::EventType::Click, &JuegoTresEnRaya::goTitleBtn);
  listen(get("b_restart"), rt::EventType::Click, &JuegoTresEnRaya::restartHandlerCPU);
  get("b_restart").visible = false;
  initPVCPUGame();
}

void JuegoTresEnRaya::initPVCPUGame() {
  for (int c = 0; c < 9; ++c) {
    get<rt::Clip>("ficha" + n(c)).gotoAndStop(2);
    get<rt::Clip>("m_detect_" + n(c)).gotoAndStop(1);
  }
  cont_pieza = 1;
  cpuMoveNum = 0;
  get("m_winLose").visible = false;
  repositionXandO();
  locationFilledArray.assign(9, "neither");
  CPUMakeMove();
  auto& primera = get("m_x_0");
  primera.x = kColumnaDeJuego;
  primera.y = yDePieza(0);
}

void JuegoTresEnRaya::repositionXandO() {
  for (int k = 0; k < kPiezas; ++k) {
    auto& x = get<rt::Clip>("m_x_" + n(k));
    x.x = kAparcaX;
    x.y = yDePieza(k);
    x.gotoAndStop(1);
    auto& o = get<rt::Clip>("m_o_" + n(k));
    o.x = kAparcaO;
    o.y = yDePieza(k);
    o.gotoAndStop(1);
  }
}

int JuegoTresEnRaya::randRange(int min, int max) {
  return static_cast<int>(std::floor(random() * (max - min + 1))) + min;
}

void JuegoTresEnRaya::CPUMakeMove() {
  // No strategy: every free cell is as likely. The computer moves only while a cell is free.
  int celda = randRange(0, 8);
  while (locationFilledArray[celda] == "o" || locationFilledArray[celda] == "x") celda = randRange(0, 8);
  auto& o = get<rt::Clip>("m_o_" + n(cpuMoveNum));
  o.x = coordXArray[celda % 3];
  o.y = coordYArray[celda / 3];
  get<rt::Clip>("m_detect_" + n(celda)).gotoAndStop(2);
  o.gotoAndPlay("up");
  locationFilledArray[celda] = "o";
  ++cpuMoveNum;
  const Resultado r = resultado(locationFilledArray, cpuMoveNum);
  if (r == Resultado::Pierde) muestraResultado("Lose", kResultadoPierde);
  else if (r == Resultado::Empata) muestraResultado("Tie", kResultadoEmpata);
}

void JuegoTresEnRaya::muestraResultado(const std::string& texto, int desde) {
  auto& r = get<rt::Clip>("m_winLose");
  r.visible = true;
  r.get<rt::TextField>("tf_winLose").setText(texto);
  r.gotoAndPlay(desde);
}

bool JuegoTresEnRaya::hayResultado() { return get("m_winLose").visible; }

void JuegoTresEnRaya::startDragCurrentObject(rt::Event& e) {
  // Under a result the game is over: a loss must not turn into a win.
  if (wait || hayResultado()) return;
  auto& pieza = dynamic_cast<rt::Clip&>(*e.currentTarget);
  pieza.gotoAndStop("up");
  pieza.startDrag(false);
  wait = true;
}

void JuegoTresEnRaya::stopDragCurrentObjectCPU(rt::Event& e) {
  auto& pieza = dynamic_cast<rt::Clip&>(*e.currentTarget);
  if (!hayResultado()) checkDroppedPosition(pieza);
  pieza.stopDrag();
  if (flag) {
    pieza.gotoAndStop("stop");
    flag = false;
    get<rt::Clip>("mc_parche").gotoAndStop(2);
  }
}

void JuegoTresEnRaya::checkDroppedPosition(rt::Clip& pieza) {
  for (int c = 0; c < 9; ++c) {
    auto& detector = get<rt::Clip>("m_detect_" + n(c));
    if (detector.currentFrame() != 1 || !detector.hitTestObject(pieza)) continue;
    locationFilledArray[c] = "x";
    ++cont_pieza;
    if (resultado(locationFilledArray, cpuMoveNum) == Resultado::Gana) {
      muestraResultado("Win", kResultadoGana);
      return;
    }
    if (cont_pieza >= 2 && cont_pieza <= kPiezas) {
      auto& siguiente = get("m_x_" + n(cont_pieza - 1));
      siguiente.x = kColumnaDeJuego;
      siguiente.y = yDePieza(cont_pieza - 1);
      get<rt::Clip>("crucesGrises").gotoAndStop(cont_pieza);
    }
    flag = true;
    get<rt::Clip>("ficha" + n(c)).gotoAndStop(1);
    detector.gotoAndStop(2);
    CPUMakeMove();
    return;
  }
}

void JuegoTresEnRaya::restartHandlerCPU() {
  initPVCPUGame();
  get("b_restart").visible = false;
  get("wait_mc").visible = true;
  get<rt::Clip>("mc_parche").gotoAndStop(2);
  get<rt::Clip>("crucesGrises").gotoAndStop(1);
}

void JuegoTresEnRaya::goTitleBtn() { gotoAndStop("title"); }

}  // namespace curso::tresenraya
