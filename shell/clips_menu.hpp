#pragma once
// The unit menu's own clips: module buttons, page marks, the medal and its message, the
// pointing hand.
#include <string>

#include "popups/clip_estados.hpp"
#include "runtime/clip.hpp"

namespace curso {

// A module button of the unit menu: six state frames (closed, open but not free, available,
// approved and open, taken and not approved, taken and approved) over one `btn_press`. It acts
// only while it stands on a frame where its kind takes clicks.
class BotonModulo : public ClipEstados {
 public:
  BotonModulo(int tipo, int numero, std::string rotulo);

 private:
  void alEntrar(int frame) override;
  void presionado();
  int tipo_, numero_;
};

// A page mark of a lesson's row: frame 4 shows the page as done.
class MarcaPagina : public ClipEstados {
 public:
  explicit MarcaPagina(int pagina);
};

// A lesson's row of twelve marks `L1` to `L12`, of which the eight of a lesson are drawn.
class FilaMarcas : public rt::Clip {
 public:
  FilaMarcas();
};

// The medal: frame 1 none, 2 to 4 the three medals.
class Medallas : public ClipEstados {
 public:
  Medallas();
};

// The medal's message: frames 2 to 4 each start their voice clip and set the volume to full.
class MensajeMedalla : public ClipEstados {
 public:
  MensajeMedalla();

 private:
  void alEntrar(int frame) override;
};

// The pointing hand at the final-test button: still on frame 1 and on "fin", moving when
// played from frame 2.
class ManoAnimada : public rt::Clip {
 public:
  static constexpr int kFin = 26;
  ManoAnimada();
};

}  // namespace curso
