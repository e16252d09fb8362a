#include "app/course.hpp"

#include "runtime/clip.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"

namespace curso {

namespace {
// The shell's main timeline. Its screens arrive with the shell itself; until then it shows
// the course's title so that a window has something to show.
class Shell : public ShellContenido {
 public:
  Shell() : ShellContenido(1) {
    name = "shell";
    markMovieRoot();
    exponerSesion();
    graphics().beginFill(0xF4F1E8);
    graphics().drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
    auto title = std::make_shared<rt::TextField>(rt::Stage::kWidth, 60);
    title->name = "titulo";
    title->y = 250;
    title->format.size = 36;
    title->format.align = rt::TextFormat::Align::Centre;
    title->setText("Level 8 - Unit 2");
    addChild(title);
  }
  void goMovie(const std::string&) override {}
  void exitMovie(const std::string&) override {}
  void avancePaginas(const std::string&) override {}
};
}  // namespace

void registrarPeliculas(rt::MovieLoader&) {}

std::shared_ptr<ShellContenido> crearShell() { return std::make_shared<Shell>(); }

}  // namespace curso
