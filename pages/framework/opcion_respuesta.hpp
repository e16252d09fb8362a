#pragma once
// The answer areas of the click-to-choose and video question pages, and the click-sound clip.
//
// How a page uses them: it places an area on the frames of its item, with the class (a row of
// its own table, or one of the two plain classes below) and the look it wants for each of the
// area's frames:
//
//   place(parada, parada, "true1_76_3", [] {
//     return std::make_shared<OpcionRespuesta>(claseBien("true1_76"), [](int marco) { return ...; });
//   });
//
// and it holds, on its main timeline, the named clips that the class's steps address (the
// feedback clips of the framework, `feedbackBien(clase)` / `feedbackMal(clase)`, and the few
// further clips its rows name). An area keeps nothing and never moves the page: only the
// right-answer clip it starts does, at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pages/framework/accion_clip.hpp"
#include "runtime/clip.hpp"

namespace curso {

// A class of the family: its name (the start of its areas' instance names), its kind, whether
// it holds its frames (a marking member, two frames) and the steps of one click, in order, on
// the page's clips or on the area itself (kPropio).
struct ClaseOpcion {
  std::string clase;
  bool correcta;
  bool retieneMarcos;
  std::vector<AccionClip> pasos;
};

// The plain classes: a right area starts the page's right-answer clip `respuestaBien_mc`, a
// wrong one its wrong-answer clip `respuestaMal_mc`, each from frame 2.
ClaseOpcion claseBien(std::string clase);
ClaseOpcion claseMal(std::string clase);

class OpcionRespuesta : public rt::Clip {
 public:
  // The look of the area on its frame `marco` (1, or 2 for the chosen mark of a marking member).
  using Arte = std::function<std::shared_ptr<rt::DisplayObject>(int marco)>;
  OpcionRespuesta(ClaseOpcion clase, Arte arte);

  const ClaseOpcion& clase() const { return clase_; }
  void presionado();  // the click: the class's steps, in order

 private:
  ClaseOpcion clase_;
};

// The instance name of an area on a page: its class and item number ("true1_76_3"); further
// areas of the same class on the item add their count ("false1_162_3_2").
std::string nombreDeArea(std::string_view clase, int item, int otra = 1);

// `sonidoboton`: rests on frame 1; moved to its label "in" (frame 3) and played, it plays the
// library sound "clic" once and comes to rest on frame 4.
std::shared_ptr<rt::Clip> sonidoBoton();

}  // namespace curso
