#pragma once
// A page for answer areas: it halts on frame 5 of 400 and holds every clip that the course's
// answer-area classes address.
#include <memory>
#include <string>

#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso::test {

class Opciones : public rt::test::RuntimeTest {
 protected:
  std::shared_ptr<rt::Clip> p = std::make_shared<rt::Clip>(400);

  Opciones() {
    p->markMovieRoot();
    p->frameScript(5, [q = p.get()] { q->stop(); });
    pon("respuestaBien_mc", feedbackBien("feedbackBien"));
    pon("audioBien_mc", std::make_shared<FeedbackBien>(FeedbackBien::Definicion{.conEtiquetaIn = true}));
    pon("respuestaMal_mc", feedbackMal("respuestaMal_mc"));
    pon("mal_mc", feedbackMal("mal_mc"));
    pon("audioMal_mc", feedbackMal("audioMal_mc"));
    pon("sonidoboton", sonidoBoton());
    pon("pelota_mc", rt::test::restingClip(2));
    for (int k = 1; k <= 5; ++k) pon("destaca" + std::to_string(k), rt::test::restingClip(3));
    stage().addChild(p);
    tick(6);
  }
  void pon(const std::string& nombre, std::shared_ptr<rt::Clip> c) {
    c->name = nombre;
    p->addChild(c);
  }
  rt::Clip& clip(const std::string& nombre) { return p->get<rt::Clip>(nombre); }
  // An area of the class, 100 x 40 at (600, 300), as the page's child "area".
  OpcionRespuesta& area(const ClaseOpcion& clase) {
    auto a = std::make_shared<OpcionRespuesta>(clase, [](int) { return rt::test::box(0, 0, 100, 40); });
    a->name = "area";
    a->x = 600;
    a->y = 300;
    p->addChild(a);
    tick();
    return *a;
  }
  void pulsa() { click(650, 320); }
};

}  // namespace curso::test
