#include "activities/words/sopa/sopa.hpp"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "art/art.hpp"
#include "art/words.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr double kCelda = 40;                 // a grid place
constexpr double kGrillaX = 60, kGrillaY = 84;
constexpr double kListaX = 520, kListaY = 96, kFilaLista = 62;
constexpr double kPasoLetra = 24;             // letters of the word list
constexpr int kUltimoCelda = 35;              // a found cell's animation ends and rests there

std::string n(int k) { return std::to_string(k); }

std::string mayuscula(char c) { return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))); }

// The square of a grid place with its letter.
std::shared_ptr<rt::Container> casilla(char letra, bool encontrada) {
  return art::words::letterCell(mayuscula(letra), encontrada, kCelda);
}

// A letter of a word: rests on frame 1 until clicked; from frame 2 it plays its found animation
// and rests found on frame 35. Entering frame 2 marks its letter and steps its word clip.
class CeldaLetra : public rt::Clip {
 public:
  CeldaLetra(char letra, std::string palabra, std::string marca)
      : rt::Clip(kUltimoCelda), palabra_(std::move(palabra)), marca_(std::move(marca)) {
    pointerChildren = false;
    place(1, 1, "look", [letra] { return casilla(letra, false); });
    place(2, kUltimoCelda, "look", [letra] { return casilla(letra, true); });
    place(2, 12, "destello", [] { return art::words::foundRing(kCelda); });
    restOn(1);
    restOn(kUltimoCelda);
    frameScript(1, [this] { listen(*this, rt::EventType::Click, &CeldaLetra::presionado); });
    frameScript(2, [this] { encontrada(); });
  }

 private:
  // A found cell ignores further clicks: its word is stepped once per letter.
  void presionado() {
    if (currentFrame() == 1) gotoAndPlay(2);
  }
  void encontrada() {
    rt::Clip* pagina = movieRoot();
    if (!pagina) return;
    pagina->get<rt::Clip>(marca_).gotoAndStop(2);
    pagina->get<rt::Clip>(palabra_).nextFrame();
  }
  std::string palabra_, marca_;
};

// A place of the grid outside the words: a click starts the try-again clip.
class CeldaMala : public rt::Clip {
 public:
  explicit CeldaMala(char letra) {
    pointerChildren = false;
    addChild(casilla(letra, false));
    frameScript(1, [this] {
      stop();
      listen(*this, rt::EventType::Click, &CeldaMala::presionado);
    });
  }

 private:
  void presionado() {
    if (rt::Clip* pagina = movieRoot()) pagina->get<FeedbackMal>("mal_mc").empezar();
  }
};

// A letter's mark under its word in the list: frame 1 not found, frame 2 found.
std::shared_ptr<rt::Clip> marcaLetra() {
  return art::stateClip(2, [](int f) { return art::words::letterMark(f == 2, kPasoLetra); });
}

// A word in the list: frame k + 1 once k of its letters are counted; the frame after its last
// letter starts its closing, whose last frame rests and steps the grid's counter.
class ClipPalabra : public rt::Clip {
 public:
  ClipPalabra(const std::string& texto, const FormaPalabra& forma, std::string contador)
      : rt::Clip(forma.ultimo), contador_(std::move(contador)) {
    const int cierre = forma.letras + 1;
    auto letras = [texto](std::uint32_t color) {
      auto c = std::make_shared<rt::Container>();
      for (std::size_t i = 0; i < texto.size(); ++i) {
        auto t = art::text(mayuscula(texto[i]), art::type::title, kPasoLetra, 30, art::Align::Centre);
        t->format.color = color;
        c->addChild(art::at(t, i * kPasoLetra, 0));
      }
      return c;
    };
    place(1, cierre - 1, "look", [letras] { return letras(art::color::ink); });
    place(cierre, forma.ultimo, "look", [letras] { return letras(art::color::success); });
    place(cierre, forma.ultimo, "tachado", [ancho = texto.size() * kPasoLetra] { return art::words::strikeThrough(ancho); });
    place(forma.ultimo, forma.ultimo, "visto", [ancho = texto.size() * kPasoLetra] {
      return art::at(art::text("✓", art::type::title, 30, 30), ancho + 6, 0);
    });
    for (int f = 1; f < cierre; ++f) restOn(f);
    restOn(forma.ultimo);
    frameScript(cierre, [this] { play(); });
    frameScript(forma.ultimo, [this] {
      if (rt::Clip* pagina = movieRoot()) pagina->get<rt::Clip>(contador_).nextFrame();
    });
  }

 private:
  std::string contador_;
};

// A grid's word counter: frame k + 1 once k words are counted; on frame 6 it rests and lets the
// page play on.
class Contador : public rt::Clip {
 public:
  explicit Contador(int palabras) : rt::Clip(palabras + 1) {
    for (int f = 1; f <= palabras + 1; ++f) {
      const std::string texto = f <= palabras ? "Words found: " + n(f - 1) + " of " + n(palabras)
                                              : "All " + n(palabras) + " words found!";
      place(f, f, "look", [texto, f, palabras] {
        return art::caption(texto, 240, f <= palabras ? art::color::accent : art::color::success);
      });
    }
    restOnEveryFrame();
    frameScript(palabras + 1, [this] {
      if (rt::Clip* pagina = movieRoot()) pagina->play();
    });
  }
};

// The clock: rests on frame 1; its run goes from "in" to its last frame, where the page starts
// over. Its own narrator speaks near the end of the run.
class Reloj : public rt::Clip {
 public:
  explicit Reloj(const DescripcionSopa& d) : rt::Clip(d.relojFin), in_(d.relojIn) {
    addLabel("in", d.relojIn);
    art::words::drawClockCard(graphics());
    auto hablante = narrador(true, 44);
    hablante->name = "girl";
    addChild(art::at(hablante, 8, 4));
    auto texto = art::text("", art::type::body, 220, 22);
    texto->name = "tiempo";
    addChild(art::at(texto, 64, 10));
    addChild(art::at(art::words::clockBar(false), 64, 40));
    auto barra = art::words::clockBar(true);
    barra->name = "barra";
    addChild(art::at(barra, 64, 40));

    frameScript(1, [this] {
      stop();
      onEachFrame(&Reloj::muestra);
    });
    frameScript(in_, [this] { onEachFrame(&Reloj::muestra); });
    for (const auto& [habla, calla] : d.vozReloj) {
      frameScript(habla, [this] { get<rt::Clip>("girl").gotoAndStop(2); });
      if (calla != d.relojFin) frameScript(calla, [this] { get<rt::Clip>("girl").gotoAndStop(1); });
    }
    frameScript(d.relojFin, [this] { seAcaba(); });
    muestra();
  }

 private:
  // What is left of the run, in seconds at the stage's frame rate (the whole run at rest).
  void muestra() {
    const int f = currentFrame() < in_ ? in_ : currentFrame();
    const double resto = static_cast<double>(totalFrames() - f) / (totalFrames() - in_);
    get<rt::TextField>("tiempo").setText(
        "Time left: " + n(static_cast<int>(std::ceil((totalFrames() - f) / rt::Stage::kDefaultFrameRate))) + " s");
    get("barra").scaleX = resto;
  }
  // The time-out: silent, the page from its first frame, every sound stopped.
  void seAcaba() {
    get<rt::Clip>("girl").gotoAndStop(1);
    if (rt::Clip* pagina = movieRoot()) pagina->gotoAndPlay(1);
    stopAllSounds();
  }
  int in_;
};

}  // namespace

const FormaPalabra& formaDe(const DescripcionSopa& d, const char* clase) {
  for (const FormaPalabra& f : d.formas)
    if (std::string_view(f.clase) == clase) return f;
  throw std::out_of_range(std::string("no word clip form '") + clase + "'");
}

SopaLetras::SopaLetras(const DescripcionSopa& d) : PaginaLeccion(d.leccion, d.pagina), d_(d) {
  const int N = marcos().exit;
  const int primero = d_.puzzles.front().marco, ultimo = d_.puzzles.back().marco;
  narradorEn("girl", 2, N);
  place(2, primero - 1, "portada", [leccion = d_.leccion] {
    auto s = art::slide("Word search", "Find the five words in each grid before the time runs out.", leccion, 560, 380);
    return art::at(s, art::centred(560) - 90, 70);
  });
  place(primero, ultimo + 1, "reloj", [this] { return art::at(std::make_shared<Reloj>(d_), kListaX, 12); });
  for (std::size_t k = 0; k < d_.puzzles.size(); ++k) {
    const PuzzleSopa& p = d_.puzzles[k];
    presentaPuzzle(p, static_cast<int>(k) + 1);
    if (k + 1 < d_.puzzles.size())
      place(p.marco + 1, d_.puzzles[k + 1].marco - 1, "entre", [] {
        return art::at(art::caption("Well done! Get ready for the next grid.", 420, art::color::success), art::centred(420) - 90, 220);
      });
  }
  place(ultimo + 1, N, "final", [] {
    return art::at(art::caption("You found all the words!", 360, art::color::success), art::centred(360) - 90, 220);
  });
  // Above the grids, and transparent to the pointer: clicks during the try-again reach the cells.
  place(2, N, "mal_mc", [] {
    auto m = feedbackMal("mal_mc");
    m->setPointerInput(false);
    return m;
  });

  cues(d_.cues);
  for (const PuzzleSopa& p : d_.puzzles) {
    guion(p.marco, [this] {
      get<rt::Clip>("reloj").gotoAndPlay("in");
      stop();
    });
    guion(p.marco + 1, [this] {
      get<rt::Clip>("reloj").gotoAndStop(1);
      stopAllSounds();
    });
  }
}

// A grid's pieces live on its frame only, so each arrival finds them fresh: nothing found, the
// counter at zero.
void SopaLetras::presentaPuzzle(const PuzzleSopa& p, int numero) {
  const int f = p.marco;
  const int total = static_cast<int>(d_.puzzles.size());
  place(f, f, "titulo", [numero, total] {
    return art::at(art::caption("Grid " + n(numero) + " of " + n(total), 180), kGrillaX, 50);
  });
  const int filas = static_cast<int>(p.grilla.size());
  std::vector<std::vector<bool>> deUnaPalabra(filas, std::vector<bool>(std::string_view(p.grilla[0]).size()));
  for (std::size_t w = 0; w < p.palabras.size(); ++w) {
    const PalabraSopa& palabra = p.palabras[w];
    const std::string texto = palabra.texto;
    const std::string clip = palabra.clip;
    for (std::size_t i = 0; i < texto.size(); ++i) {
      const int r = palabra.fila + static_cast<int>(i) * palabra.df;
      const int c = palabra.columna + static_cast<int>(i) * palabra.dc;
      deUnaPalabra[r][c] = true;
      const std::string marca = clip + "_" + n(static_cast<int>(i) + 1);
      const char letra = p.grilla[r][c];
      place(f, f, palabra.celdas[i], [letra, clip, marca, r, c] {
        return art::at(std::make_shared<CeldaLetra>(letra, clip, marca), kGrillaX + c * kCelda, kGrillaY + r * kCelda);
      });
      place(f, f, marca, [i, w] {
        return art::at(marcaLetra(), kListaX + i * kPasoLetra, kListaY + w * kFilaLista + 32);
      });
    }
    const FormaPalabra& forma = formaDe(d_, palabra.forma);
    place(f, f, clip, [texto, &forma, contador = std::string(p.contador), w] {
      return art::at(std::make_shared<ClipPalabra>(texto, forma, contador), kListaX, kListaY + w * kFilaLista);
    });
  }
  int malas = 0;
  for (int r = 0; r < filas; ++r)
    for (std::size_t c = 0; c < deUnaPalabra[r].size(); ++c) {
      if (deUnaPalabra[r][c]) continue;
      const char letra = p.grilla[r][c];
      place(f, f, "btn_malo_mc_103_" + n(++malas), [letra, r, c] {
        return art::at(std::make_shared<CeldaMala>(letra), kGrillaX + c * kCelda, kGrillaY + r * kCelda);
      });
    }
  const int palabras = static_cast<int>(p.palabras.size());
  place(f, f, p.contador, [palabras] {
    return art::at(std::make_shared<Contador>(palabras), kListaX, kListaY + palabras * kFilaLista + 8);
  });
}

}  // namespace curso
