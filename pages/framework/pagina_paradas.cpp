#include "pages/framework/pagina_paradas.hpp"

#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace curso {

using T = AccionPagina::Tipo;

AccionPagina muestra(int marco, std::string clip, int cuadro) { return {marco, T::Muestra, std::move(clip), cuadro}; }
AccionPagina mueve(int marco, std::string clip, int cuadro) { return {marco, T::Mueve, std::move(clip), cuadro}; }
AccionPagina parada(int marco) { return {marco, T::Parada}; }
AccionPagina sigue(int marco, std::string clip) { return {marco, T::Sigue, std::move(clip)}; }
AccionPagina sigueAlPuntero(int marco, std::string clip) { return {marco, T::SigueAlPuntero, std::move(clip)}; }
AccionPagina dejaElPuntero(int marco) { return {marco, T::DejaElPuntero}; }
AccionPagina detenSonidos(int marco) { return {marco, T::DetenSonidos}; }
AccionPagina salta(int marco, std::string etiqueta) { return {marco, T::Salta, std::move(etiqueta)}; }

PaginaParadas::PaginaParadas(int leccion, int pagina, const std::vector<AccionPagina>& acciones)
    : PaginaLeccion(leccion, pagina) {
  for (const AccionPagina& a : acciones) {
    if (a.tipo == T::Parada) paradas_.push_back(a.marco);
    guion(a.marco, [this, a] { accion(a); });
  }
}

void PaginaParadas::accion(const AccionPagina& a) {
  switch (a.tipo) {
    case T::Muestra: get<rt::Clip>(a.clip).gotoAndStop(a.cuadro); break;
    case T::Mueve: get<rt::Clip>(a.clip).gotoAndPlay(a.cuadro); break;
    case T::Parada: stop(); break;
    case T::Sigue: get<rt::Clip>(a.clip).play(); break;
    case T::SigueAlPuntero:
      seguidor_ = a.clip;
      listen(theStage(), rt::EventType::Move, &PaginaParadas::cursorLapiz);
      break;
    case T::DejaElPuntero: unlisten(theStage(), rt::EventType::Move, &PaginaParadas::cursorLapiz); break;
    case T::DetenSonidos: stopAllSounds(); break;
    case T::Salta: gotoAndPlay(a.clip); break;
  }
}

void PaginaParadas::cursorLapiz(rt::Event& e) {
  auto& lapiz = get(seguidor_);
  const rt::Point p = globalToLocal({e.stageX, e.stageY});
  lapiz.x = p.x;
  lapiz.y = p.y;
}

}  // namespace curso
