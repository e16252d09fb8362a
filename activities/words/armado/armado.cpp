#include "activities/words/armado/armado.hpp"

#include <algorithm>
#include <utility>

#include "art/art.hpp"
#include "art/words.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "shell/pantalla_carga.hpp"

namespace curso {

namespace {

constexpr double kMedio = kLadoPieza / 2;
constexpr int kIntercambios = 15;

std::string n(int k) { return std::to_string(k); }

// Neither it nor anything in it takes the pointer: what lies beneath stays reachable.
template <class T>
std::shared_ptr<T> sinPuntero(std::shared_ptr<T> o) {
  o->setPointerInput(false);
  return o;
}

// A slot: an empty square outline, centred on its origin.
class Placeholder : public rt::Clip {
 public:
  Placeholder() {
    art::words::drawSlot(graphics(), kLadoPieza);
    expose("x", x);
    expose("y", y);
  }
};

// The line under a tile's home.
class Linea : public rt::Clip {
 public:
  Linea() {
    art::words::drawHomeLine(graphics(), kLadoPieza);
    expose("x", x);
    expose("y", y);
  }
};

// The check button of a word.
class BotonChk : public rt::Clip {
 public:
  BotonChk() { addChild(art::button("Check", 130, 44)); }
};

// The trophy display: frame f shows f - 1 of the trophies won. Only the page moves it: a play
// request (the framework's play button) finds it back on the frame the page showed.
class Trofeos : public rt::Clip {
 public:
  explicit Trofeos(int total) : rt::Clip(total + 1) {
    for (int f = 1; f <= total + 1; ++f) {
      place(f, f, "look", [f, total] { return art::words::trophyRow(total, f - 1); });
      frameScript(f, [this] {
        if (currentFrame() != mostrado_) gotoAndStop(mostrado_);
        else stop();
      });
    }
  }
  void muestra(int frame) {
    mostrado_ = frame;
    gotoAndStop(frame);
  }

 private:
  int mostrado_ = 1;
};

}  // namespace

std::string mezclar(std::string_view palabra, const std::function<int(int)>& posicion) {
  std::string letras(palabra);
  const int total = static_cast<int>(letras.size());
  for (int s = 0; s < kIntercambios; ++s) {
    const int a = posicion(total);
    const int b = posicion(total);
    std::swap(letras[a], letras[b]);
  }
  return letras;
}

int posicionAlAzar(double azar, int n) {
  if (n <= 0) return 0;
  return std::clamp(static_cast<int>(azar * n), 0, n - 1);
}

// ---- the pieces ---------------------------------------------------------------------------------

Tile::Tile(double casaX, double casaY) : casaX_(casaX), casaY_(casaY) {
  aCasa();
  pointerChildren = false;
  buttonMode = true;
  art::words::drawTile(graphics(), kLadoPieza);
  auto letter = art::text("", art::type::title, kLadoPieza, 28, art::Align::Centre);
  letter->name = "letter";
  addChild(art::at(letter, -kMedio, -14));
  expose("x", x);
  expose("y", y);
}

void Tile::muestra(char letra) {
  letra_ = letra;
  get<rt::TextField>("letter").setText(letra == ' ' ? "" : std::string(1, letra));
  if (letra != ' ') return;
  // The space between two words: no letter, the sign of a space bar, so that it reads as the
  // piece that goes in the gap between them and not as an empty box.
  auto signo = art::words::spaceSign(kLadoPieza);
  signo->name = "espacio";
  addChild(signo);
}

// ---- the page -----------------------------------------------------------------------------------

ArmadoPalabras::ArmadoPalabras(const DescripcionArmado& d) : PaginaLeccion(d.leccion, d.pagina), d_(d) {
  expose("current_word", current_word);
  expose("user_ans", user_ans);
  expose("nextLabel", nextLabel);
  expose("btnBloqueo", btnBloqueo);
  expose("idx", idx);
  expose("separaLetras", separaLetras);
  expose("trofeoFrame", trofeoFrame);
  exposeGetter("etiquetaAvance", [this] { return rt::Value(etiquetaAvance); });
  exposeGetter("letrasPosX", [this] { return rt::Value(letrasPosX); });
  // For checks: the pieces on the page, and the feedback clips made on this visit.
  exposeGetter("piezas", [this] { return rt::Value(piezasEnPagina()); });
  expose("clipsBien", bienesHechos);
  expose("clipsMal", malesHechos);

  const int N = marcos().exit;
  const int total = static_cast<int>(d_.palabras.size());
  const int ultimaPalabra = d_.palabras.back().marco;

  // ---- what the page shows ----
  narradorEn("boy", 2, N);
  place(2, d_.marcoPreparacion - 1, "portada", [leccion = d_.leccion] {
    return art::at(art::slide("Build the words", "Lesson " + n(leccion), leccion, 560, 380), art::centred(560), 70);
  });
  place(d_.marcoPreparacion, ultimaPalabra, "instrucciones", [] {
    return art::at(art::text("Drag the letters into the boxes to build the word, then press Check.",
                        art::type::body, 700, 24, art::Align::Centre),
              art::centred(700), 64);
  });
  for (int k = 1; k <= total; ++k) {
    const int desde = k == 1 ? d_.marcoPreparacion : d_.palabras[k - 2].marco + 1;
    const std::string pista = "Word " + n(k) + " of " + n(total) + ": " + d_.palabras[k - 1].pista;
    place(desde, d_.palabras[k - 1].marco, "pista", [pista] {
      return art::at(art::caption(pista, 640), art::centred(640), 100);
    });
  }
  place(ultimaPalabra + 1, N, "final", [] {
    return art::at(art::caption("You built all the words!", 360, art::color::success), art::centred(360), 120);
  });
  // The row ends clear of the shell's exit button, which stands over every page.
  place(d_.marcoPreparacion, N, "animaTrofeos",
        [total] { return art::at(std::make_shared<Trofeos>(total), kCajaSalir.x - 20 - total * 40.0, 14); });

  // ---- the timeline ----
  for (int k = 0; k < total; ++k) etiquetaAvance.push_back("p" + n(k + 1));
  etiquetaAvance.push_back("gofinal");
  addLabel(etiquetaAvance[0], d_.marcoPreparacion);
  for (int k = 1; k <= total; ++k) addLabel(etiquetaAvance[k], d_.palabras[k - 1].marco + 1);

  guion(d_.marcoPreparacion, [this] { preparacion(); });
  for (int k = 1; k <= total; ++k) {
    guion(d_.palabras[k - 1].marco, [this, k] {
      stop();
      Games(k);
    });
    guion(d_.palabras[k - 1].marco + 1, [this, k] { inicioSegmento(static_cast<std::size_t>(k)); });
  }
  cues(d_.cues);
}

void ArmadoPalabras::preparacion() {
  nextLabel = "";
  nextLabel = etiquetaAvance[1];
  btnBloqueo = false;
  tileArray.clear();
  targetArray.clear();
  lineArray.clear();
  checkerPosX = 420;
  checkerPosY = 350;
  fBienPosX = 70;
  fBienPosY = 313;
  fMalPosX = 330;
  fMalPosY = 200;
  letrasPosX.clear();
  for (const PalabraArmado& p : d_.palabras) letrasPosX.push_back(p.primeraX);
  separaLetras = 0;
}

// The first frame of a segment: the label after it, unless it is the last; the lock off.
void ArmadoPalabras::inicioSegmento(std::size_t segmento) {
  if (segmento + 1 < etiquetaAvance.size()) nextLabel = etiquetaAvance[segmento + 1];
  btnBloqueo = false;
}

void ArmadoPalabras::Games(int k) {
  // Pieces that an unsolved word left behind (the play button moved the page on) go first.
  limpiaGame();
  getword(k);
  putButtonChk();
}

void ArmadoPalabras::getword(int k) {
  const PalabraArmado& p = d_.palabras[k - 1];
  idx = k - 1;
  trofeoFrame = k + 1;
  separaLetras = p.separaLetras;
  current_word = p.palabra;
  setTiles(static_cast<int>(current_word.size()));
}

void ArmadoPalabras::setTiles(int total) {
  tileArray.clear();
  targetArray.clear();
  lineArray.clear();
  for (int i = 0; i < total; ++i) {
    auto tile = std::make_shared<Tile>(posX(i), kFilaTiles);
    tile->name = "tile" + n(i);
    tileArray.push_back(add(tile));
    auto slot = art::at(sinPuntero(std::make_shared<Placeholder>()), posX(i), kFilaSlots);
    slot->name = "placeholder" + n(i);
    targetArray.push_back(add(std::shared_ptr<rt::Clip>(slot)));
    auto linea = art::at(sinPuntero(std::make_shared<Linea>()), posX(i), kFilaTiles);
    linea->name = "linea" + n(i);
    lineArray.push_back(add(std::shared_ptr<rt::Clip>(linea)));
  }
  scramble_word(total);
}

void ArmadoPalabras::scramble_word(int total) {
  const std::string letras = mezclar(current_word, [this](int cuantas) { return posicionAlAzar(random(), cuantas); });
  for (int i = 0; i < total; ++i) tileArray[i]->muestra(letras[i]);
  addListeners(total);
}

void ArmadoPalabras::addListeners(int total) {
  for (int i = 0; i < total; ++i) {
    listen(*tileArray[i], rt::EventType::Press, &ArmadoPalabras::pickup);
    listen(*tileArray[i], rt::EventType::Release, &ArmadoPalabras::drop);
  }
}

void ArmadoPalabras::putButtonChk() {
  auto boton = art::at(std::make_shared<BotonChk>(), checkerPosX, checkerPosY);
  boton->name = "checker";
  checker = add(std::shared_ptr<rt::Clip>(boton));
  listen(*checker, rt::EventType::Click, &ArmadoPalabras::check_answer);
}

int ArmadoPalabras::piezasEnPagina() const {
  int cuantas = 0;
  for (const auto& hijo : children())
    for (const char* pieza : {"tile", "placeholder", "linea", "checker"})
      if (hijo->name.starts_with(pieza)) ++cuantas;
  return cuantas;
}

void ArmadoPalabras::limpiaGame() {
  for (auto& t : tileArray)
    if (t) removeChild(*t);
  for (auto& s : targetArray)
    if (s) removeChild(*s);
  for (auto& l : lineArray)
    if (l) removeChild(*l);
  if (checker) removeChild(*checker);
  tileArray.clear();
  targetArray.clear();
  lineArray.clear();
  checker = {};
}

// ---- dragging -----------------------------------------------------------------------------------

void ArmadoPalabras::pickup(rt::Event& e) {
  auto* tile = dynamic_cast<Tile*>(e.currentTarget);
  if (!tile) return;
  tile->startDrag(true);
  raiseChild(*tile);
}

void ArmadoPalabras::drop(rt::Event& e) {
  auto* tile = dynamic_cast<Tile*>(e.currentTarget);
  if (!tile) return;
  tile->stopDrag();
  bool colocada = false;
  // Each slot against where the tile stands by then: across two slots it settles on the first.
  for (auto& slot : targetArray)
    if (tile->hitTestObject(*slot)) {
      tile->x = slot->x;
      tile->y = slot->y;
      colocada = true;
    }
  for (auto& otra : tileArray)
    if (otra.get() != tile && otra->hitTestObject(*tile)) colocada = false;
  if (!colocada) tile->aCasa();
}

// ---- checking -----------------------------------------------------------------------------------

void ArmadoPalabras::check_answer() {
  user_ans = "";
  for (auto& slot : targetArray)
    for (auto& tile : tileArray)
      if (tile->x == slot->x && tile->y == slot->y) user_ans += tile->letra();
  if (user_ans != current_word) {
    auto mal = art::at(sinPuntero(feedbackMal()), fMalPosX, fMalPosY);
    mal->name = "fMal" + n(++malesHechos);
    fMal = add(mal);
    fMal->empezar();
    return;
  }
  if (btnBloqueo) return;
  ClipReanuda::Definicion fin = d_.palabraBien;
  fin.alSaltar = [palabra = idx](rt::Clip& pagina) {
    if (auto* p = dynamic_cast<ArmadoPalabras*>(&pagina)) p->finDePalabra(palabra);
  };
  auto bien = art::at(sinPuntero(std::make_shared<ClipReanuda>(std::move(fin), [] { return art::praise("Well done!", 300, 110); })),
                 fBienPosX, fBienPosY);
  bien->name = "fBien" + n(idx + 1);
  ++bienesHechos;
  fBien = add(bien);
  btnBloqueo = true;
}

void ArmadoPalabras::finDePalabra(int palabra) {
  if (palabra == idx) limpiaGame();
  // A praise that ends after the play button took the page past its word leaves the page be:
  // it neither skips nor clears the word now up.
  if (currentFrame() != d_.palabras[palabra].marco) return;
  gotoAndPlay(nextLabel);
  get<Trofeos>("animaTrofeos").muestra(trofeoFrame);
}

}  // namespace curso
