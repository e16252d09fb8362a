// Every content movie that the course registers, shown by the real shell in its loading state:
// on every frame of its main timeline, up to the frame that hands it back to the shell, nothing
// of the loading state's own display lies over a control of the movie, and the centre of every
// control that shows picks that control. A movie that is registered is checked here as it is.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/course.hpp"
#include "runtime/container.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/loader.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"
#include "shell/marcos.hpp"
#include "shell/shell.hpp"
#include "testsupport/plataforma_falsa.hpp"
#include "testsupport/temp_dir.hpp"

namespace {

using namespace curso;

std::vector<std::string> peliculas() {
  rt::MovieLoader movies("");
  registrarPeliculas(movies);
  return movies.registeredPaths();
}

// What a person can point at: it shows, the pointer reaches it, and content listens to it.
bool esControl(const rt::DisplayObject& o) {
  if (!o.visible || !o.pointerEnabled || o.stageBounds().empty()) return false;
  for (const rt::Container* p = o.parent(); p; p = p->parent())
    if (!p->visible || !p->pointerChildren) return false;
  return o.kind() == "button" || o.hasHandler(rt::EventType::Click) || o.hasHandler(rt::EventType::Press) ||
         o.hasHandler(rt::EventType::Release);
}

bool dentro(const rt::DisplayObject* o, const rt::DisplayObject& de) {
  for (; o; o = o->parentObject())
    if (o == &de) return true;
  return false;
}

bool seCruzan(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// As a driver script names it: from the content's root, else from the stage.
std::string ruta(const rt::DisplayObject* o) {
  std::string r;
  for (; o && o->parentObject(); o = o->parentObject()) {
    if (o->parentObject()->kind() == "loader") return "content" + r;
    r = "." + (o->name.empty() ? "?" : o->name) + r;
  }
  return "stage" + r;
}

// The real course against the platform stand-in, with the movie files of `contenido`.
class Curso : public ::testing::Test {
 protected:
  void arranca(const std::filesystem::path& contenido) {
    rt::HeadlessHost::Options o;
    o.storeDir = dir_ / "stores";
    o.contentDir = contenido;
    host_ = std::make_unique<rt::HeadlessHost>(o);
    registrarPeliculas(host_->runtime().movies());
    shell_ = std::dynamic_pointer_cast<Shell>(crearShell(host_->runtime().movies()));
    host_->runtime().stage().addChild(shell_);
  }
  ~Curso() override {
    shell_.reset();
    host_.reset();
  }

  // Ticks, delivering the network's outcomes, until `listo` holds.
  template <class F>
  bool hasta(F listo, int ticks = 400) {
    for (int i = 0; i < ticks; ++i) {
      if (listo()) return true;
      host_->settleNetwork(2000);
      host_->tick();
    }
    return listo();
  }

  void entra() {
    shell_->gotoAndStop(marco::kLogin);
    shell_->get<rt::TextField>("user").setText("benjamin.soto");
    shell_->get<rt::TextField>("pass").setText("cometa-9");
    pulsa("login_btn");
    ASSERT_TRUE(hasta([&] { return shell_->currentFrame() == marco::kPrincipal; })) << "no login";
    host_->tick();
    pulsa("btn_unidad.btn_press");
    ASSERT_TRUE(hasta([&] { return shell_->currentFrame() == marco::kMenuFin; })) << "no unit menu: the shell stands on frame " << shell_->currentFrame();
  }

  void pulsa(const std::string& boton) {
    const rt::Point p = shell_->get(boton).stageBounds().centre();
    host_->runtime().pointerMove(p.x, p.y);
    host_->runtime().pointerDown(p.x, p.y);
    host_->runtime().pointerUp(p.x, p.y);
  }

  rt::Loader* cargador() const {
    rt::Loader* found = nullptr;
    for (const auto& c : shell_->children())
      if (c->kind() == "loader") found = static_cast<rt::Loader*>(c.get());
    return found;
  }
  rt::Clip* contenido() const {
    rt::Loader* l = cargador();
    return l ? l->content() : nullptr;
  }

  // Opens the movie as the unit menu and the page bar would.
  void abre(const std::string& path) {
    std::smatch m;
    if (std::regex_match(path, m, std::regex(R"(U2/L(\d)P(\d))"))) {
      shell_->pulsadoModulo(Shell::kLeccion, std::stoi(m[1]));
      if (m[2] != "1") {
        ASSERT_TRUE(hasta([&] { return contenido() != nullptr; }));
        shell_->goMovie("L" + std::string(m[1]) + "P" + std::string(m[2]));
      }
    } else if (std::regex_match(path, m, std::regex(R"(U2/evaluacion(\d))"))) {
      shell_->pulsadoModulo(Shell::kQuiz, std::stoi(m[1]));
    } else if (path == "POSTTEST/first_evaluation_8") {
      shell_->pulsadoModulo(Shell::kPosttest, 1);
    } else {
      FAIL() << "no button of the unit menu opens " << path;
    }
    ASSERT_TRUE(hasta([&] { return contenido() != nullptr && contenido()->library == path; }))
        << path << " did not come on display";
  }

  // The faults of what shows now, each once per movie.
  void revisa(int marco, std::vector<std::string>& faltas) {
    rt::Loader& l = *cargador();
    std::vector<const rt::DisplayObject*> encima;
    bool pasado = false;
    for (const auto& c : shell_->children()) {
      if (pasado && c->visible) encima.push_back(c.get());
      pasado = pasado || c.get() == &l;
    }
    auto anota = [&](std::string falta) {
      for (const std::string& f : faltas)
        if (f.substr(f.find(':')) == falta) return;
      faltas.push_back("frame " + std::to_string(marco) + falta);
    };
    rt::walk(*contenido(), [&](rt::DisplayObject& o) {
      if (!esControl(o)) return;
      const rt::Rect b = o.stageBounds();
      for (const rt::DisplayObject* e : encima)
        if (seCruzan(b, e->stageBounds())) anota(": " + ruta(&o) + " lies under " + ruta(e));
      const rt::DisplayObject* pick = host_->runtime().stage().pick(b.centre());
      if (!dentro(pick, o)) anota(": the centre of " + ruta(&o) + " picks " + ruta(pick));
    });
  }

  testsupport::TempDir dir_{"curso"};
  testsupport::PlataformaFalsa plataforma_;
  std::unique_ptr<rt::HeadlessHost> host_;
  std::shared_ptr<Shell> shell_;
};

class PantallaDeCarga : public Curso, public ::testing::WithParamInterface<std::string> {
 protected:
  PantallaDeCarga() { arranca(COURSE_CONTENT_DIR); }
};

TEST_P(PantallaDeCarga, NothingOfTheShellCoversAControlOnAnyFrame) {
  entra();
  if (HasFatalFailure()) return;
  abre(GetParam());
  if (HasFatalFailure()) return;
  std::vector<std::string> faltas;
  rt::Clip* const root = contenido();
  for (int f = 1; f <= root->totalFrames(); ++f) {
    root->gotoAndStop(f);
    // The frame that hands the movie back (the next page, the way out) ends the check.
    if (contenido() != root) break;
    revisa(f, faltas);
  }
  std::ostringstream todas;
  for (const std::string& f : faltas) todas << "\n  " << f;
  EXPECT_TRUE(faltas.empty()) << GetParam() << ":" << todas.str();
}

// A page whose installed movie file is missing: the page bar's load fails and the shell goes
// back to the unit menu, without a message, as for any failed load.
class PaginaSinArchivo : public Curso {
 protected:
  PaginaSinArchivo() {
    namespace fs = std::filesystem;
    const fs::path copia = dir_ / "contenido";
    fs::copy(COURSE_CONTENT_DIR, copia, fs::copy_options::recursive);
    fs::remove(copia / "U2" / "L1P2.movie");
    arranca(copia);
  }
};

TEST_F(PaginaSinArchivo, TheShellGoesBackToTheUnitMenu) {
  entra();
  ASSERT_FALSE(HasFatalFailure());
  abre("U2/L1P1");
  ASSERT_FALSE(HasFatalFailure());
  shell_->goMovie("L1P2");
  EXPECT_TRUE(hasta([&] { return shell_->currentFrame() == marco::kMenuFin; })) << "the shell stands on frame "
                                                                            << shell_->currentFrame();
  EXPECT_EQ(contenido(), nullptr);
  EXPECT_EQ(shell_->get<rt::Clip>("popMensajes").currentFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(TodasLasPeliculas, PantallaDeCarga, ::testing::ValuesIn(peliculas()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
