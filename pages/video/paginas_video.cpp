// Page 5 of every lesson. Lessons 1 to 5 and 8: the video component from the set-up frame to the
// time report, and nothing else of the page's own. Lessons 6 and 7: the animated clip `video1`,
// which plays by itself while the page waits on frame 21 and lets it go on at its last frame;
// on lesson 6 with its mouth and three player buttons, on lesson 7 with its two speakers.
#include "pages/video/paginas_video.hpp"

#include <memory>
#include <string>

#include "art/art.hpp"
#include "art/video.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "pages/framework/reproductor.hpp"
#include "pages/video/clip_narrado.hpp"
#include "pages/video/dialogo_leccion7.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr int kEspera = 21;  // lessons 6 and 7: the page waits there for its clip

}  // namespace

const AnimacionDePagina5& animacionL6P5() {
  static const AnimacionDePagina5 a = {6, kEspera, ClipReanuda::plano(806)};  // R: its last frame
  return a;
}

const AnimacionDePagina5& animacionL7P5() {
  static const AnimacionDePagina5 a = {7, kEspera, ClipReanuda::plano(kMarcosDialogoLeccion7)};
  return a;
}

namespace {

// ---- lessons 1 to 5 and 8 ----------------------------------------------------------------------

constexpr int kLeccionesConVideo[] = {1, 2, 3, 4, 5, 8};

class PaginaConVideo : public PaginaLeccion {
 public:
  explicit PaginaConVideo(int leccion) : PaginaLeccion(leccion, 5) {
    colocaReproductor(*this, 2, marcos().save);
  }
};

// ---- lesson 6: the narrated animation and its player buttons -----------------------------------

class AnimacionNarrada : public ClipNarrado {
 public:
  explicit AnimacionNarrada(const Definicion& d) : ClipNarrado(d, "narracion") {
    place(1, totalFrames(), "cara", [] { return art::video::narratorFace(); });
    place(1, totalFrames(), "boca", [] {
      auto b = art::video::mouth();
      b->x = 260;
      b->y = 200;
      return b;
    });
  }
};

// A player button: a one-frame clip that registers its handler on its frame 1 and reaches the
// clip through the page's main timeline.
class BotonReproductor : public rt::Clip {
 public:
  enum class Papel { Reinicia, Detiene, Sigue };
  BotonReproductor(Papel papel, const char* rotulo) : papel_(papel) {
    place(1, 1, "look", [rotulo] { return art::button(rotulo, 120, 40, art::ButtonStyle::Secondary); });
    frameScript(1, [this] { listen(*this, rt::EventType::Click, &BotonReproductor::presionado); });
  }

 private:
  void presionado() {
    auto& video = movieRoot()->get<rt::Clip>("video1");
    switch (papel_) {
      case Papel::Reinicia:
        video.gotoAndPlay(1);
        break;
      case Papel::Detiene:
        video.stop();
        video.get<rt::Clip>("boca").stop();
        break;
      case Papel::Sigue:
        video.play();
        video.get<rt::Clip>("boca").play();
        break;
    }
  }
  Papel papel_;
};

class PaginaAnimacion6 : public PaginaLeccion {
 public:
  explicit PaginaAnimacion6(const AnimacionDePagina5& a) : PaginaLeccion(a.leccion, 5) {
    const int hasta = marcos().save;
    place(2, hasta, "video1", [d = a.clip] {
      auto v = std::make_shared<AnimacionNarrada>(d);
      v->x = art::centred(520);
      v->y = 70;
      return v;
    });
    struct Boton {
      const char* clase;
      BotonReproductor::Papel papel;
      const char* rotulo;
    };
    const Boton botones[] = {{"btn_musica1b_30", BotonReproductor::Papel::Reinicia, "Reiniciar"},
                             {"btn_musica3_28", BotonReproductor::Papel::Detiene, "Detener"},
                             {"btn_musica4b_26", BotonReproductor::Papel::Sigue, "Reproducir"}};
    double x = art::centred(3 * 120 + 2 * 20);
    for (const Boton& b : botones) {
      place(2, hasta, b.clase, [b, x] {
        auto c = std::make_shared<BotonReproductor>(b.papel, b.rotulo);
        c->x = x;
        c->y = 370;
        return c;
      });
      x += 140;
    }
    parada(a.parada);
  }
};

// ---- lesson 7: the dialogue --------------------------------------------------------------------

class Dialogo7 : public ClipNarrado {
 public:
  explicit Dialogo7(const Definicion& d) : ClipNarrado(d, "narracion") {
    colocaDialogoLeccion7(*this, {.alto = 300, .tamano = 150, .xEstudiante = 40, .y = 40});
  }
};

class PaginaDialogo7 : public PaginaLeccion {
 public:
  explicit PaginaDialogo7(const AnimacionDePagina5& a) : PaginaLeccion(a.leccion, 5) {
    place(2, marcos().save, "video1", [d = a.clip] {
      auto v = std::make_shared<Dialogo7>(d);
      v->x = art::centred(520);
      v->y = 80;
      return v;
    });
    parada(a.parada);
  }
};

}  // namespace

void registrarPaginasVideo(rt::MovieLoader& movies) {
  for (int leccion : kLeccionesConVideo)
    movies.registerMovie("U2/L" + std::to_string(leccion) + "P5",
                         [leccion] { return std::make_shared<PaginaConVideo>(leccion); });
  movies.registerMovie("U2/L6P5", [] { return std::make_shared<PaginaAnimacion6>(animacionL6P5()); });
  movies.registerMovie("U2/L7P5", [] { return std::make_shared<PaginaDialogo7>(animacionL7P5()); });
  registrarPreguntasVideo(movies);
}

}  // namespace curso
