#pragma once
#include "popups/reintento.hpp"

namespace curso {

// `popMensajes` of every quiz and of the final test, shown only by its report: hidden on
// frame 1; frame 4 the connection error with the retry button and the retry animation; frame 5
// the final error, whose close button hides it and so ends the report. Frames 2 and 3 show
// nothing.
class PopMensajesEvaluacion : public PopupConReintento {
 public:
  PopMensajesEvaluacion();
  // The retry animation's frame 330: a new assessment report on its way, then hidden.
  void reintentar() override;

 private:
  void alEntrar(int frame) override;
  void closePopup();
};

}  // namespace curso
