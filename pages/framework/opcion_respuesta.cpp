/*
 * Lets a click on an answer area run a list of steps against the page. The area holds its class's
 * steps from construction; on frame 1 it starts to listen, and presionado hands each step to actua
 * with the page and itself as targets. The outcome lies wholly in the steps, so right and wrong
 * areas share this code.
 */
#include "pages/framework/opcion_respuesta.hpp"

#include <utility>

#include "runtime/display.hpp"
#include "runtime/sound.hpp"

namespace curso {

ClaseOpcion claseBien(std::string clase) {
  return {std::move(clase), true, false, {juegaDesde("respuestaBien_mc", 2)}};
}

ClaseOpcion claseMal(std::string clase) {
  return {std::move(clase), false, false, {juegaDesde("respuestaMal_mc", 2)}};
}

OpcionRespuesta::OpcionRespuesta(ClaseOpcion clase, Arte arte)
    : rt::Clip(clase.retieneMarcos ? 2 : 1), clase_(std::move(clase)) {
  for (int f = 1; f <= totalFrames(); ++f) place(f, f, "look", [arte, f] { return arte(f); });
  frameScript(1, [this] {
    // A marking area has a second frame and would run on into its chosen look; an area of one
    // frame has nowhere to go.
    if (clase_.retieneMarcos) stop();
    listen(*this, rt::EventType::Click, &OpcionRespuesta::presionado);
  });
  if (clase_.retieneMarcos) restOn(2);
}

void OpcionRespuesta::presionado() {
  rt::Clip* pagina = movieRoot();
  if (!pagina) return;
  for (const AccionClip& p : clase_.pasos) actua(p, *pagina, *this);
}

std::string nombreDeArea(std::string_view clase, int item, int otra) {
  std::string n = std::string(clase) + "_" + std::to_string(item);
  if (otra > 1) n += "_" + std::to_string(otra);
  return n;
}

std::shared_ptr<rt::Clip> sonidoBoton() {
  auto c = std::make_shared<rt::Clip>(4);
  c->addLabel("in", 3);
  rt::Clip* self = c.get();  // the scripts are the clip's own: they run only while it lives
  c->restOn(1);
  c->frameScript(3, [self] { self->sound("clic"); });
  c->restOn(4);
  return c;
}

}  // namespace curso
