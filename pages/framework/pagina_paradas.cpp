/*
 * Turns a table of frame actions into steps of a lesson page. The small builders make the table's
 * rows, the constructor registers one step per row through guion, and accion carries a row out
 * when its frame is reached. Pointer following spans frames: one row stores the clip's name and
 * starts listening, another stops it.
 */
#include "pages/framework/pagina_paradas.hpp"

#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

using T = AccionPagina::Tipo;

AccionPagina enMarco(int marco, AccionClip paso) { return {marco, T::Clip, std::move(paso)}; }
AccionPagina muestra(int marco, std::string clip, int cuadro) { return enMarco(marco, detenEn(std::move(clip), cuadro)); }
AccionPagina mueve(int marco, std::string clip, int cuadro) { return enMarco(marco, juegaDesde(std::move(clip), cuadro)); }
AccionPagina sigue(int marco, std::string clip) { return enMarco(marco, juega(std::move(clip))); }
AccionPagina salta(int marco, std::string etiqueta) { return enMarco(marco, juegaDesde(kPropio, std::move(etiqueta))); }
AccionPagina parada(int marco) { return {marco, T::Parada}; }
AccionPagina sigueAlPuntero(int marco, std::string clip) { return {marco, T::SigueAlPuntero, {std::move(clip)}}; }
AccionPagina dejaElPuntero(int marco) { return {marco, T::DejaElPuntero}; }
AccionPagina detenSonidos(int marco) { return {marco, T::DetenSonidos}; }

// Each step keeps its own copy of the row, so the table may be a temporary. Stop frames are also
// collected in table order, without sorting.
PaginaParadas::PaginaParadas(int leccion, int pagina, const std::vector<AccionPagina>& acciones)
    : PaginaLeccion(leccion, pagina) {
  for (const AccionPagina& a : acciones) {
    if (a.tipo == T::Parada) paradas_.push_back(a.marco);
    guion(a.marco, [this, a] { accion(a); });
  }
}

void PaginaParadas::accion(const AccionPagina& a) {
  switch (a.tipo) {
    case T::Clip: actua(a.paso, *this); break;
    case T::Parada: stop(); break;
    case T::SigueAlPuntero:
      // The name is set before listening starts, because cursorLapiz looks the clip up on every
      // move.
      seguidor_ = a.paso.clip;
      listen(theStage(), rt::EventType::Move, &PaginaParadas::cursorLapiz);
      break;
    case T::DejaElPuntero: unlisten(theStage(), rt::EventType::Move, &PaginaParadas::cursorLapiz); break;
    case T::DetenSonidos: stopAllSounds(); break;
  }
}

void PaginaParadas::cursorLapiz(rt::Event& e) {
  auto& lapiz = get(seguidor_);
  // Stage coordinates are converted because the clip's x and y are relative to the page.
  const rt::Point p = globalToLocal({e.stageX, e.stageY});
  lapiz.x = p.x;
  lapiz.y = p.y;
}

}  // namespace curso
