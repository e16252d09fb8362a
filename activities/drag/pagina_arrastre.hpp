#pragma once
// A drag page: a lesson page whose sets (`GrupoArrastre`) stop it on their set-up frames. A page
// is one table (`DescripcionPagina`): its identity, its narrators and cues, its sets with where
// their items and targets stand, its own clips and frame scripts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/drag/grupo_arrastre.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/loader.hpp"

namespace curso::arrastre {

// One item of a set as the page shows it, and its target.
struct ItemDePagina {
  std::string texto;       // the item's caption
  std::string rotulo;      // the caption beside its target ("": none)
  rt::Point inicio, meta;  // where the item and its target stand
};

struct GrupoDePagina {
  DefinicionGrupo grupo;
  int hasta = 0;                    // the last frame its items and targets stand (from the set-up)
  double ancho = 130;               // the box of every item and of its target
  double anchoRotulo = 100;         // the captions beside the targets
  std::vector<ItemDePagina> items;  // 1 to n
};

// A clip of the page's own, on the frames [desde, hasta]. Its pointer input is off, so that it
// never stands in the way of an item.
struct ClipDePagina {
  std::string nombre;
  int desde, hasta;
  std::function<std::shared_ptr<rt::DisplayObject>()> hacer;
};

struct GuionDePagina {
  int marco;
  AccionClip accion;  // passed over when the page lacks its clip
};

struct DescripcionPagina {
  int leccion = 0, pagina = 0;
  std::string consigna = {};  // the instruction at the top of the page
  struct Narrador {
    const char* cual;  // "boy" or "girl"
  };
  std::vector<Narrador> narradores = {};
  std::vector<PaginaLeccion::Cue> cues = {};
  std::vector<GrupoDePagina> grupos = {};
  std::vector<ClipDePagina> clips = {};  // above the items
  int videoHasta = 0;  // the page's video, in the lesson pages' player, from frame 2 to here
  std::vector<std::pair<std::string, int>> etiquetas = {};
  std::vector<int> paradas = {};
  std::vector<GuionDePagina> guiones = {};
};

class PaginaArrastre : public PaginaLeccion {
 public:
  explicit PaginaArrastre(const DescripcionPagina& d);

  const std::vector<GrupoArrastre>& grupos() const { return grupos_; }

 private:
  void preparaGrupo(std::size_t k);  // the set-up step of set k
  void startdrag(rt::Event& e);
  void stopdrag(rt::Event& e);
  GrupoArrastre* grupoDe(const std::string& item);

  std::vector<GrupoArrastre> grupos_;  // built once: the driver's names point into it
  std::string arrastrado_;             // the item whose press began the drag under way
};

// Registers the page's movie "U2/L<l>P<p>".
void registrar(rt::MovieLoader& movies, const DescripcionPagina& d);

}  // namespace curso::arrastre
