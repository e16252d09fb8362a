#pragma once
// The listening page: eight speakers take their turn; at each turn the page halts while the
// speech plays (its listening stop) and again until the right nationality is clicked (its
// answer stop).
#include <cstdint>
#include <vector>

#include "pages/framework/opcion_respuesta.hpp"

namespace curso {

struct TurnoEscucha {
  const char* hablante;  // the speaker clip's instance name
  const char* habla;     // the instance name of its speech clip, which makes the speaker speak
  int finHabla;          // the speech clip's frame R: the speaker falls silent, the page goes on
  int escucha, respuesta;  // the turn's listening and answer stops
  const char* nombre;
  const char* palabras;
  std::vector<const char*> opciones;
  int correcta;
  std::uint32_t camisa, pelo, piel;
  bool nina;
};

// The turns in playing order.
const std::vector<TurnoEscucha>& turnosEscucha();
// A speech clip stands on the page from this many frames before its listening stop through its
// answer stop.
inline constexpr int kAdelantoHabla = 6;
// The answer areas' classes: each sounds the click, then starts the praise or the try-again clip
// at its label "in".
const ClaseOpcion& claseEscucha(bool correcta);

}  // namespace curso

namespace rt {
class MovieLoader;
}
namespace curso {
void registrarEscucha(rt::MovieLoader& movies);
}  // namespace curso
