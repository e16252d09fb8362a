#pragma once
// The word builder: words built one after another from scrambled letter tiles dragged into a
// row of slots. For each word the page lays out its pieces at run time (tile, slot and line per
// character, then a check button), stops until a right check's praise clip ends the word, and
// plays on to the next word frame; a trophy display counts the words solved.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"

namespace curso {

// A row of the word table.
struct PalabraArmado {
  const char* palabra;  // lower case; a space is a character like any other
  int primeraX;         // x of the first character (its entry of `letrasPosX`)
  int separaLetras;     // pixels from one character to the next
  int marco;            // the word frame: the page stops and lays the word out
  const char* pista;    // the clue shown above the slots
};

struct DescripcionArmado {
  int leccion, pagina;
  int marcoPreparacion;                // set-up of the activity; its label names the first segment
  std::vector<PalabraArmado> palabras;  // in playing order
  std::vector<PaginaLeccion::Cue> cues;  // the narrator's
  // The right-word clip, of the jump shape: at its R the word ends (see `finDePalabra`).
  ClipReanuda::Definicion palabraBien;
};

// Where the pieces of a word stand.
inline constexpr double kFilaTiles = 230, kFilaSlots = 180;
inline constexpr double kLadoPieza = 34;  // tiles and slots, origin at the centre

// The scramble: the characters in word order, then exactly 15 swaps of the entries at two
// positions, each drawn by `posicion(n)` (0 to n - 1; the two may coincide).
std::string mezclar(std::string_view palabra, const std::function<int(int)>& posicion);
// A position from 0 to n - 1 from a random number in [0, 1): never n, however close to 1.
int posicionAlAzar(double azar, int n);

// A letter tile: shows its character (a space shows nothing) and keeps its home in the tile row
// for as long as it exists; a press anywhere on it is a press on the tile.
class Tile : public rt::Clip {
 public:
  Tile(double casaX, double casaY);  // made at its home, showing nothing
  void muestra(char letra);
  char letra() const { return letra_; }
  void aCasa() {
    x = casaX_;
    y = casaY_;
  }

 private:
  char letra_ = ' ';
  double casaX_, casaY_;
};

class ArmadoPalabras : public PaginaLeccion {
 public:
  explicit ArmadoPalabras(const DescripcionArmado& d);

  // ---- what the right-word clip reaches ----
  void limpiaGame();  // removes the current word's pieces and its check button
  // The end of word `palabra` (index): the clip at its last frame.
  void finDePalabra(int palabra);

 private:
  void preparacion();
  void inicioSegmento(std::size_t segmento);
  void Games(int k);
  void getword(int k);
  void setTiles(int n);
  void scramble_word(int n);
  void addListeners(int n);
  void putButtonChk();
  void pickup(rt::Event& e);
  void drop(rt::Event& e);
  void check_answer();
  double posX(int i) const { return letrasPosX[idx] + i * separaLetras; }

  const DescripcionArmado& d_;
  std::string current_word, user_ans, nextLabel;
  bool btnBloqueo = false;
  int idx = 0, separaLetras = 0, trofeoFrame = 1;
  std::vector<std::string> etiquetaAvance;
  std::vector<int> letrasPosX;
  int checkerPosX = 0, checkerPosY = 0, fBienPosX = 0, fBienPosY = 0, fMalPosX = 0, fMalPosY = 0;
  std::vector<rt::Ref<Tile>> tileArray;
  std::vector<rt::Ref<rt::Clip>> targetArray, lineArray;
  rt::Ref<rt::Clip> checker;
  rt::Ref<ClipReanuda> fBien;
  rt::Ref<FeedbackMal> fMal;
  int bienesHechos = 0;
  int malesHechos = 0;  // wrong-word clips made on this visit: fMal1, fMal2, ...
  int piezasEnPagina() const;
};

}  // namespace curso
