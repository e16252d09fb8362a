#include "pages/framework/opcion_respuesta.hpp"

#include <stdexcept>

#include "runtime/display.hpp"
#include "runtime/sound.hpp"

namespace curso {

namespace {

using T = PasoOpcion::Tipo;

std::vector<ClaseOpcion> tabla() {
  const std::vector<PasoOpcion> bien2 = {{T::Empieza, "respuestaBien_mc"}};
  const std::vector<PasoOpcion> mal2 = {{T::Empieza, "respuestaMal_mc"}};
  std::vector<ClaseOpcion> t = {
      {"true1_76", true, false, bien2},
      {"false1_162", false, false, mal2},
      {"false1_72", false, false, mal2},
      {"S_107", true, false, {{T::EmpiezaEnIn, "sonidoboton"}, {T::EmpiezaEnIn, "audioBien_mc"}}},
      {"S_105", false, false, {{T::EmpiezaEnIn, "sonidoboton"}, {T::EmpiezaEnIn, "audioMal_mc"}}},
      {"medallagra01_bolivia1_124", true, true, {{T::Empieza, "respuestaBien_mc"}, {T::AvanzaPropio}}},
      {"medallagra01_112", false, true, {{T::Empieza, "mal_mc"}, {T::AvanzaPropio}}},
      {"true1_59", true, true,
       {{T::MuestraPropio, nullptr, 2}, {T::Empieza, "respuestaBien_mc"}, {T::Muestra, "pelota_mc", 2}}},
      {"false1_57", false, true,
       {{T::MuestraPropio, nullptr, 2}, {T::Empieza, "respuestaMal_mc"}, {T::Muestra, "pelota_mc", 2}}},
  };
  // The five items of the pencil page, each with its own highlight.
  const char* const v[] = {"true1v_60", "true2v_77", "true3v_82", "true4v_87", "true5v_92"};
  const char* const destaca[] = {"destaca1", "destaca2", "destaca3", "destaca4", "destaca5"};
  for (int i = 0; i < 5; ++i)
    t.push_back({v[i], true, false, {{T::Empieza, "respuestaBien_mc"}, {T::Sigue, destaca[i]}}});
  return t;
}

}  // namespace

const std::vector<ClaseOpcion>& clasesOpcion() {
  static const std::vector<ClaseOpcion> t = tabla();
  return t;
}

const ClaseOpcion& claseOpcion(std::string_view clase) {
  for (const ClaseOpcion& c : clasesOpcion())
    if (c.clase == clase) return c;
  throw std::out_of_range("no answer area '" + std::string(clase) + "'");
}

OpcionRespuesta::OpcionRespuesta(std::string_view clase, Arte arte)
    : rt::Clip(claseOpcion(clase).retieneMarcos ? 2 : 1), clase_(claseOpcion(clase)) {
  for (int f = 1; f <= totalFrames(); ++f) place(f, f, "look", [arte, f] { return arte(f); });
  frameScript(1, [this] {
    if (clase_.retieneMarcos) stop();
    listen(*this, rt::EventType::Click, &OpcionRespuesta::presionado);
  });
  if (clase_.retieneMarcos) restOn(2);
}

void OpcionRespuesta::presionado() {
  rt::Clip* pagina = movieRoot();
  if (!pagina) return;
  for (const PasoOpcion& p : clase_.pasos) {
    switch (p.tipo) {
      case T::Empieza: pagina->get<rt::Clip>(p.clip).gotoAndPlay(2); break;
      case T::EmpiezaEnIn: pagina->get<rt::Clip>(p.clip).gotoAndPlay("in"); break;
      case T::Sigue: pagina->get<rt::Clip>(p.clip).play(); break;
      case T::Muestra: pagina->get<rt::Clip>(p.clip).gotoAndStop(p.marco); break;
      case T::MuestraPropio: gotoAndStop(p.marco); break;
      case T::AvanzaPropio: nextFrame(); break;
    }
  }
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
