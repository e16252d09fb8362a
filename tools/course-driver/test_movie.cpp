// A small content movie that exercises every kind of driver step; registered as "TEST/demo".
#include "tools/course-driver/test_movie.hpp"

#include "runtime/clip.hpp"
#include "runtime/runtime.hpp"
#include "shell/contenido.hpp"

namespace driver {

namespace {

std::shared_ptr<rt::Clip> box(double w, double h, std::uint32_t colour) {
  auto c = std::make_shared<rt::Clip>();
  c->graphics().beginFill(colour);
  c->graphics().drawRect(-w / 2, -h / 2, w, h);
  return c;
}

class DemoMovie : public rt::Clip {
 public:
  int clicks = 0;
  int timerFired = 0;
  double azar = -1;
  std::string texto;

  DemoMovie() : rt::Clip(20) {
    addScene("principal", 1, 20);
    addLabel("inicio", 1);
    addLabel("espera", 5);
    addLabel("fin", 20);
    expose("clicks", clicks);
    expose("timerFired", timerFired);
    expose("azar", azar);
    expose("texto", texto);

    place(1, 20, "btn_p1", [] { return box(80, 40, 0x3366CC); });
    place(1, 20, "ficha", [] { return box(30, 30, 0xCC3333); });
    place(1, 20, "campo", [] {
      auto t = std::make_shared<rt::TextField>(200, 24);
      t->type = rt::TextField::Type::Input;
      t->x = 300;
      t->y = 100;
      return t;
    });

    frameScript(1, [this] {
      auto* btn = child("btn_p1");
      btn->x = 100;
      btn->y = 100;
      btn->on(rt::EventType::Click, "presionado", [this](rt::Event&) {
        ++clicks;
        rt::runtime().mixer().play(ownerId(), library, "snd_click");
        rt::runtime().stores().open(library, "game").set("max_score", clicks * 10);
        if (clicks == 2) gotoAndPlay("fin");
      });
      auto* ficha = child("ficha");
      ficha->x = 200;
      ficha->y = 300;
      ficha->on(rt::EventType::Press, "agarrar", [ficha](rt::Event&) {
        ficha->startDrag(true);
        rt::runtime().settings().setCursor(rt::Cursor::Hand);
      });
      ficha->on(rt::EventType::Release, "soltar", [ficha](rt::Event&) {
        ficha->stopDrag();
        rt::runtime().settings().setCursor(rt::Cursor::Auto);
      });
      child("campo")->on(rt::EventType::Change, "escribir", [this](rt::Event&) {
        texto = child<rt::TextField>("campo")->text();
      });
      rt::runtime().stage().on(rt::EventType::KeyDown, "teclas", [](rt::Event& e) {
        if (e.keyCode == rt::key::Space) rt::runtime().app().openUrl("https://example.org/voz?id_usuario=7");
        if (e.keyCode == rt::key::Escape) rt::runtime().app().exit();
      }, ownerId());
    });
    frameScript(2, [this] {
      rt::runtime().timers().after(ownerId(), 500, [this] { timerFired = 1; });
    });
    frameScript(3, [this] { azar = rt::runtime().random().next(); });
    frameScript(5, [this] { stop(); });
    frameScript(20, [this] {
      stop();
      if (auto* shell = curso::ShellContenido::de(*this)) {
        shell->avancePaginas("L1P1");
        shell->goMovie("L1P2");
      }
    });
  }
};

}  // namespace

void registerTestMovies(rt::MovieLoader& movies) {
  movies.registerMovie("TEST/demo", [] { return std::make_shared<DemoMovie>(); });
}

}  // namespace driver
