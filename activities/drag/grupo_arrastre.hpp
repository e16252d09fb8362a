#pragma once
// `GrupoArrastre`: one drag-to-target set of a page. Its items are children of the page's main
// timeline named "btn" + i + letter; each one's target is the page child of the item's name
// followed by "Target". A press drags the item with its origin on the pointer; a release over
// its own target puts it there (origin on origin) and runs the page's hit actions, anywhere else
// it starts the miss clip and sends the item back to where it stood at set-up.
#include <string>
#include <vector>

#include "pages/framework/accion_clip.hpp"
#include "runtime/clip.hpp"
#include "runtime/geometry.hpp"

namespace curso::arrastre {

enum class Forma {
  Contado,     // a mark per item and a counter; complete with every item placed
  DosOpciones, // the right item "btn1" + letter and a distractor "btn2" + letter
};
enum class Final {
  Sigue,     // the page plays on
  Salta,     // the page moves to the label `destino` and plays from there
  Feedback,  // the clip `destino` plays from its frame 2 (it lets the page go on at its end)
};

struct DefinicionGrupo {
  int digito = 0;   // 1 to 6, in the names of its members; 0: a single set without one
  char letra = 0;   // 'a' to 'f', in the names of its items; 0: none
  int marco = 0;    // the set-up frame, where the page waits
  int items = 0;    // n: btn1 + letter ... btnn + letter
  Forma forma = Forma::Contado;
  // The page's own steps on a hit, passed over for a clip the page does not hold.
  std::vector<std::vector<AccionClip>> alAcertarItem = {};  // index i - 1: for item i
  std::vector<AccionClip> alAcertar = {};                   // on every hit
  Final final = Final::Sigue;
  std::string destino = {};
  std::string fallo = {};      // the miss clip
  bool falloDesdeIn = false;   // it starts at "in", else at frame 2
  bool bloquea = false;        // a placed item takes no more pointer input
};

class GrupoArrastre {
 public:
  explicit GrupoArrastre(DefinicionGrupo d);
  const DefinicionGrupo& definicion() const { return d_; }

  std::string item(int i) const;  // "btn3a"; i from 1
  int indice(const std::string& nombreItem) const;  // 1 to n; 0: not an item of this set
  // The names that the set shows to the test driver, on `en`: suma1, suma_arr1, xpos1, ypos1,
  // pos1aX, pos1aY … (without digit or letter on a single set).
  void exponer(rt::DisplayObject& en) const;

  // The set-up step, but for the registration of the handlers, which the page does.
  void preparar(rt::Clip& pagina);
  // The press step on one of its items.
  void presionar(rt::Clip& pagina, rt::DisplayObject& item);
  // The release step of the item whose press began the drag.
  void soltar(rt::Clip& pagina, rt::DisplayObject& item);

 private:
  std::string conDigito(const std::string& base) const;
  void acierto(rt::Clip& pagina, rt::DisplayObject& item, rt::DisplayObject& meta, int i);
  void fallo(rt::Clip& pagina, rt::DisplayObject& item, int i);
  void completa(rt::Clip& pagina);

  DefinicionGrupo d_;
  std::vector<int> suma_arr;    // counted set: 1 once item i has hit its target
  int suma = 0;                 // counted set: the sum of the marks
  std::vector<rt::Point> pos;   // each item's place at set-up, exactly as read
  bool preparado_ = false;
  int xpos = 0, ypos = 0;       // where the item last pressed stood, the fraction dropped
  bool presionado_ = false;
};

}  // namespace curso::arrastre
