#pragma once
// Page 2 of every lesson: a narrated dialogue. The page plays from its set-up to its time report
// while its cues switch the narrators `boy` and `girl` between silent, speaking and further
// poses. Lesson 1's page also halts at stop frames where speaker segments stand: clips with a
// character of their own that, at their resume frame, let the page go on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/loader.hpp"
#include "runtime/ref.hpp"

namespace curso {

// A speaker segment on its page: its instance name, the page frames it stands on and its clip,
// of the segment shape, with its own character as its speaker.
struct SegmentoEnPagina {
  const char* clase;
  int desde, hasta;
  ClipReanuda::Definicion clip;
};

// One dialogue page: its cues, in frame order, and on lesson 1 its stop frames and segments.
struct Dialogo {
  int leccion;
  std::vector<PaginaLeccion::Cue> cues;
  std::vector<int> paradas = {};
  std::vector<SegmentoEnPagina> segmentos = {};
};

// The rows of lessons 1 to 8, in lesson order.
const std::vector<Dialogo>& dialogos();
const Dialogo& dialogo(int leccion);

// A segment's own character: whether it is drawn as a girl, and the name its caption shows.
struct Personaje {
  const char* nombre;
  bool nina;
  const char* rotulo;
};
const Personaje& personaje(std::string_view nombre);

// A segment clip with its character and name.
std::shared_ptr<ClipReanuda> clipSegmento(const ClipReanuda::Definicion& d);

class PaginaDialogo : public PaginaLeccion {
 public:
  explicit PaginaDialogo(const Dialogo& d);

 private:
  // The caption names whoever is not silent: the narrators, and a segment's character.
  void rotulaHablantes();

  struct SegmentoVivo {
    rt::Ref<ClipReanuda> clip;  // while its span holds
    std::string hablante;
    std::string rotulo;
  };
  std::vector<SegmentoVivo> segmentos_;
  rt::Ref<rt::Container> hablante_;
};

// The dialogue pages "U2/L1P2" to "U2/L8P2".
void registrarDialogos(rt::MovieLoader& movies);

}  // namespace curso
