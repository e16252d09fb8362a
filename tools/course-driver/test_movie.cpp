// The driver's test movies, registered as "TEST/demo", "TEST/typo", "TEST/textos" and "TEST/juego". TEST/demo is also the
// example of a content movie: its constructor only declares the timeline, its handlers are
// members, it reaches its children through the references `place` returns, and everything it
// starts goes through its own kit members, so that it all ends with the movie.
#include "tools/course-driver/test_movie.hpp"

#include "art/art.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/clip.hpp"
#include "runtime/services.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "runtime/store.hpp"
#include "runtime/text_field.hpp"
#include "shell/contenido.hpp"

namespace driver {

namespace {

std::shared_ptr<rt::Clip> box(double w, double h, std::uint32_t colour) {
  auto c = std::make_shared<rt::Clip>();
  c->graphics().beginFill(colour);
  c->graphics().drawRect(-w / 2, -h / 2, w, h);
  return c;
}

std::shared_ptr<rt::TextField> inputField() {
  auto t = std::make_shared<rt::TextField>(200, 24);
  t->type = rt::TextField::Type::Input;
  t->x = 300;
  t->y = 100;
  return t;
}

class DemoMovie : public rt::Clip {
 public:
  DemoMovie() : rt::Clip(20) {
    addScene("principal", 1, 20);
    addLabel("inicio", 1);
    addLabel("espera", 5);
    addLabel("fin", 20);
    expose("clicks", clicks_);
    expose("timerFired", timerFired_);
    expose("azar", azar_);
    expose("texto", texto_);

    boton_ = place(1, 20, "btn_p1", [] { return box(80, 40, 0x3366CC); });
    ficha_ = place(1, 20, "ficha", [] { return box(30, 30, 0xCC3333); });
    campo_ = place(1, 20, "campo", inputField);

    frameScript(1, [this] { inicio(); });
    frameScript(2, [this] { after(500, [this] { timerFired_ = 1; }); });
    frameScript(3, [this] { azar_ = random(); });
    frameScript(5, [this] { stop(); });
    frameScript(20, [this] { fin(); });
  }

 private:
  void inicio() {
    boton_->x = 100;
    boton_->y = 100;
    ficha_->x = 200;
    ficha_->y = 300;
    listen(*boton_, rt::EventType::Click, &DemoMovie::presionado);
    listen(*ficha_, rt::EventType::Press, &DemoMovie::agarrar);
    listen(*ficha_, rt::EventType::Release, &DemoMovie::soltar);
    listen(*campo_, rt::EventType::Change, &DemoMovie::escribir);
    listen(theStage(), rt::EventType::KeyDown, &DemoMovie::tecla);
  }

  void presionado() {
    ++clicks_;
    sound("snd_click");
    store("game").set("max_score", clicks_ * 10);
    if (clicks_ == 2) gotoAndPlay("fin");
  }
  void agarrar() {
    ficha_->startDrag(true);
    settings().setCursor(rt::Cursor::Hand);
  }
  void soltar() {
    ficha_->stopDrag();
    settings().setCursor(rt::Cursor::Auto);
  }
  void escribir() { texto_ = campo_->text(); }
  void tecla(rt::Event& e) {
    if (e.keyCode == rt::key::Space) app().openUrl("https://example.org/voz?id_usuario=7");
    if (e.keyCode == rt::key::Escape) app().exit();
  }
  void fin() {
    stop();
    if (auto* s = shell<curso::ShellContenido>()) {
      s->avancePaginas("L1P1");
      s->goMovie("L1P2");
    }
  }

  int clicks_ = 0;
  int timerFired_ = 0;
  double azar_ = -1;
  std::string texto_;
  rt::Ref<rt::Clip> boton_, ficha_;
  rt::Ref<rt::TextField> campo_;
};

// A stand-in game on the game page of lesson 3: its button hands back, as a real game does when
// it ends; it stays on the page, so that a second hand-back can be tried. The page waits on frame
// 2, its bar on 3.
const curso::PaginaJuego::Descripcion kPagina{.leccion = 3, .paraEnMarco2 = true, .barra = 3};

class JuegoDePrueba : public curso::PaginaJuego {
 public:
  JuegoDePrueba() : curso::PaginaJuego(kPagina) {
    place(2, marcos().save, "ganar_btn", [] {
      auto b = art::button("Terminar el juego", 220, 48);
      b->x = 380;
      b->y = 240;
      return b;
    });
    guion(2, [this] { listen(get("ganar_btn"), rt::EventType::Click, &JuegoDePrueba::gana); });
  }

 private:
  void gana() { devuelve(); }
};

// Three text fields: one whose text fits, a single-line input holding more than it shows (it
// scrolls), and one too small for its two lines, hidden until frame 3.
class TextsMovie : public rt::Clip {
 public:
  TextsMovie() : rt::Clip(3) {
    place(1, 3, "cabe", [] { return field(rt::TextField::Type::Dynamic, "It fits.", 40); });
    place(1, 3, "entrada", [] {
      return field(rt::TextField::Type::Input, "A typed answer longer than the field is wide", 40);
    });
    larga_ = place(1, 3, "larga", [] {
      auto t = field(rt::TextField::Type::Dynamic, "Two lines in a box of one", 80);
      t->wordWrap = t->multiline = true;
      t->visible = false;
      return t;
    });
    frameScript(3, [this] {
      stop();
      larga_->visible = true;
    });
  }

 private:
  static std::shared_ptr<rt::TextField> field(rt::TextField::Type type, std::string text, double y) {
    auto t = std::make_shared<rt::TextField>(120, 24);
    t->type = type;
    t->y = y;
    t->setText(std::move(text));
    return t;
  }
  rt::Ref<rt::TextField> larga_;
};

// A movie with a mistyped label, for the check that a content fault fails a script.
class TypoMovie : public rt::Clip {
 public:
  TypoMovie() : rt::Clip(3) {
    addLabel("final", 3);
    frameScript(2, [this] { gotoAndStop("finall"); });
  }
};

}  // namespace

void registerTestMovies(rt::MovieLoader& movies) {
  movies.registerMovie("TEST/demo", [] { return std::make_shared<DemoMovie>(); });
  movies.registerMovie("TEST/typo", [] { return std::make_shared<TypoMovie>(); });
  movies.registerMovie("TEST/textos", [] { return std::make_shared<TextsMovie>(); });
  movies.registerMovie("TEST/juego", [] { return std::make_shared<JuegoDePrueba>(); });
  registerKitTestMovies(movies);
}

}  // namespace driver
