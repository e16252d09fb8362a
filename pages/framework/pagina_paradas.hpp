#pragma once
// The stop-page engine: a lesson page whose own frames are one table of actions, frame by
// frame. It serves every page that plays to a stop frame, waits there until a clip (a
// right-answer clip, a one-shot clip) or the play button lets it go on, and cues its narrators
// on the way.
//
// How a page uses it: derive from PaginaParadas (or build one and place on it), hand the table
// to the constructor, and place the page's layout (narrators, feedback clips, answer areas,
// pictures) with `place`/`narradorEn`. Logic of its own on a stop frame (a typed answer's check
// button, say) goes through PaginaLeccion::guion, which runs after the table's actions on that
// frame.
//
//   PaginaParadas(2, 3, {muestra(25, "girl", 2), muestra(164, "girl", 1), parada(235), ...})
#include <string>
#include <vector>

#include "pages/framework/accion_clip.hpp"
#include "pages/framework/pagina_leccion.hpp"

namespace curso {

struct AccionPagina {
  enum class Tipo {
    Clip,            // `paso`: a step on a clip of the page, or on the page itself (kPropio)
    Parada,          // the page halts and waits
    SigueAlPuntero,  // from here `paso.clip` follows every pointer move over the stage
    DejaElPuntero,   // from here nothing follows the pointer
    DetenSonidos,    // every sound playing now stops
  };
  int marco;
  Tipo tipo;
  AccionClip paso = {};
};

AccionPagina enMarco(int marco, AccionClip paso);
AccionPagina muestra(int marco, std::string clip, int cuadro);  // shows frame `cuadro` and holds it
AccionPagina mueve(int marco, std::string clip, int cuadro);    // moved to frame `cuadro`, let play
AccionPagina sigue(int marco, std::string clip);                // plays on from where it stands
AccionPagina salta(int marco, std::string etiqueta);  // the page moves to its label and plays on
AccionPagina parada(int marco);
AccionPagina sigueAlPuntero(int marco, std::string clip);
AccionPagina dejaElPuntero(int marco);
AccionPagina detenSonidos(int marco);

class PaginaParadas : public PaginaLeccion {
 public:
  // Actions of one frame run in the table's order.
  PaginaParadas(int leccion, int pagina, const std::vector<AccionPagina>& acciones);

  // The frames where the page halts, in order (for the page's layout and its checks).
  const std::vector<int>& marcosDeParada() const { return paradas_; }

 private:
  void accion(const AccionPagina& a);
  // The stage's pointer-move handler while following is on: the follower's origin on the
  // pointer, in the page's coordinates. It belongs to the page and ends with it.
  void cursorLapiz(rt::Event& e);

  std::vector<int> paradas_;
  std::string seguidor_;
};

}  // namespace curso
