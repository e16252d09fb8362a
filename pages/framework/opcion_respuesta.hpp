#pragma once
// The answer areas of the click-to-choose and video question pages, and the click-sound clip.
//
// How a page uses them: it places an area on the frames of its item, by class name, with the
// look it wants for each of the area's frames:
//
//   place(parada, parada, "true1_76_3", [] {
//     return std::make_shared<OpcionRespuesta>("true1_76", [](int marco) { return ...; });
//   });
//
// and it holds, on its main timeline, the named clips that the class's steps address (the
// feedback clips of the framework, `feedbackBien(clase)` / `feedbackMal(clase)`, and the few
// further clips listed in the table). An area keeps nothing and never moves the page: only the
// right-answer clip it starts does, at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.hpp"

namespace curso {

// One step of a click on an area, run in the order of its class's list.
struct PasoOpcion {
  enum class Tipo {
    Empieza,        // the page's clip `clip` from frame 2, playing
    EmpiezaEnIn,    // the page's clip `clip` from its label "in", playing
    Sigue,          // the page's clip `clip` plays on from the frame it holds
    Muestra,        // the page's clip `clip` shows frame `marco` and holds it
    MuestraPropio,  // the area shows its own frame `marco` and holds it
    AvanzaPropio,   // the area steps to its next frame and holds it (not past its last)
  };
  Tipo tipo;
  const char* clip = nullptr;
  int marco = 0;
};

// A class of the family: its kind, whether it holds its frames (a marking member, two frames)
// and the steps of one click.
struct ClaseOpcion {
  const char* clase;
  bool correcta;
  bool retieneMarcos;
  std::vector<PasoOpcion> pasos;
};

// The class of that name; throws std::out_of_range for a name the family does not have.
const ClaseOpcion& claseOpcion(std::string_view clase);
const std::vector<ClaseOpcion>& clasesOpcion();

class OpcionRespuesta : public rt::Clip {
 public:
  // The look of the area on its frame `marco` (1, or 2 for the chosen mark of a marking member).
  using Arte = std::function<std::shared_ptr<rt::DisplayObject>(int marco)>;
  OpcionRespuesta(std::string_view clase, Arte arte);

  const ClaseOpcion& clase() const { return clase_; }
  void presionado();  // the click: the class's steps, in order

 private:
  const ClaseOpcion& clase_;
};

// The instance name of an area on a page: its class and item number ("true1_76_3"); further
// areas of the same class on the item add their count ("false1_162_3_2").
std::string nombreDeArea(std::string_view clase, int item, int otra = 1);

// `sonidoboton`: rests on frame 1; moved to its label "in" (frame 3) and played, it plays the
// library sound "clic" once and comes to rest on frame 4.
std::shared_ptr<rt::Clip> sonidoBoton();

}  // namespace curso
