#pragma once
// `AccionClip`: one step of a page's table on one of the page's clips: which clip, the frame or
// label it goes to, and whether it then stays there or plays on. The drag sets' steps, the
// stop-page engine's frame actions and the answer areas' steps are all steps of this kind, and
// `actua` is their one interpreter.
//
//   {detenEn("btn1a", 2), juegaDesde("audioBien_mc", "in"), avanza("estrellas"), juega("destaca1")}
#include <string>

#include "runtime/clip.hpp"

namespace curso {

struct AccionClip {
  static constexpr int kAqui = 0;        // the frame it stands on
  static constexpr int kSiguiente = -1;  // one frame on (never past its last)
  enum class Luego {
    Para,    // it stays on that frame
    Juega,   // it plays on from there
    Oculta,  // it is hidden, as it stands
  };
  std::string clip;            // a child of the page by name; "" (kPropio): the clip whose step it is
  int marco = kAqui;           // a frame from 1, kAqui or kSiguiente
  std::string etiqueta = {};   // a label, instead of `marco`
  Luego luego = Luego::Para;
};

// The clip whose step it is: an answer area's own steps, a page's own frame actions.
inline const std::string kPropio;

AccionClip detenEn(std::string clip, int marco);
AccionClip juegaDesde(std::string clip, int marco);
AccionClip juegaDesde(std::string clip, std::string etiqueta);
AccionClip juega(std::string clip);   // on from the frame it holds
AccionClip avanza(std::string clip);  // one frame on, and stays
AccionClip oculta(std::string clip);

// Runs the step on the page's clip of that name, or on `propio` for kPropio. A clip the page
// lacks is reported, as `get` reports it, and ends the handler that runs the step.
void actua(const AccionClip& a, rt::Clip& pagina, rt::Clip& propio);
inline void actua(const AccionClip& a, rt::Clip& pagina) { actua(a, pagina, pagina); }
// The same on a child of the page only, passed over without a word when the page lacks it.
void actuaSiEsta(const AccionClip& a, rt::Clip& pagina);

}  // namespace curso
