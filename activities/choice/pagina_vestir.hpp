#pragma once
// The dress-up page: a choice of character, its dress-up screen of nine part clips with their
// buttons, and its finish.
#include <string>
#include <vector>

namespace rt {
class MovieLoader;
}

namespace curso {

// One part clip of a character: its instance name, what it is, and how many variants it has
// (frames labelled "uno", "dos", ... in order).
struct ParteVestir {
  const char* clip;
  const char* nombre;
  int variantes;
};

// One of the page's 105 buttons, each a class of its own.
struct BotonVestir {
  enum class Tipo { Eleccion, Parte, Fin };
  std::string clase;
  Tipo tipo;
  std::string parte;     // Parte: its part clip
  std::string etiqueta;  // the label it shows: of its part clip, or of the page
};

// A character's road through the page: from the choice, its dress-up screen (its label `quien`)
// up to the stop where it waits for its finish button; its finish stretch (label "<quien>fin")
// up to the jump to "fin". Each road passes only its own stops.
struct CaminoVestir {
  const char* quien;  // "hombre", "mujer"
  int pantalla, parada, finDesde, vaAlFin;
};
struct MarcosVestir {
  int eleccion;  // the choice's stop
  CaminoVestir hombre, mujer;
  int fin;  // the label "fin": the goodbye, then the time report
};
// The page's own frames: the man first, the woman second.
const MarcosVestir& marcosVestir();

const std::vector<ParteVestir>& partesMujer();
const std::vector<ParteVestir>& partesHombre();
const std::vector<BotonVestir>& botonesVestir();
// "uno" ... "trece": the label of variant k (1 to 13).
const std::string& numeral(int k);

void registrarVestir(rt::MovieLoader& movies);

}  // namespace curso
