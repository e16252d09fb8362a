// The arcade kit's test movies: "TEST/kit", a game on the page's own timeline (the row of
// lesson 2), and "TEST/kit_clip", a game clip on the page (the row of lesson 5). Each stand-in
// game has only buttons that score, end the game or show banners, and shows the driver what a
// script cannot ask for otherwise (the banner's scale and opacity, full screen).
#include <string>

#include "art/art.hpp"
#include "games/kit/kit_juego.hpp"
#include "runtime/services.hpp"
#include "tools/course-driver/test_movie.hpp"

namespace driver {

namespace {

const curso::PantallasKit kPantallas{"Kit test", {"Score with the buttons below."},
                                     "Click or press ENTER to go on"};

// The pages stand where the game pages of lessons 2 and 5 stand: the first plays on to its game
// frame 12, "final" on 13 and the bar on 38; the second waits on frame 2, the bar on 3.
const curso::PaginaJuego::Descripcion kPaginaDeLinea{.leccion = 2,
                                                     .paraEnMarco2 = false,
                                                     .esperas = {12},
                                                     .etiquetas = {{"final", 13}},
                                                     .etiquetaFin = "final",
                                                     .barra = 38};
const curso::PaginaJuego::Descripcion kPaginaDeClip{.leccion = 5, .paraEnMarco2 = true, .barra = 3};

// The stand-in game's buttons along the foot of the play area, clear of the message clip.
template <class Host>
void botonesDePrueba(Host& h, int desde, int hasta) {
  const char* nombres[] = {"sumar", "terminar", "aviso", "pausa"};
  const char* textos[] = {"+10", "End", "Banner", "Pause"};
  for (int i = 0; i < 4; ++i)
    h.place(desde, hasta, nombres[i], [i, texto = textos[i]] {
      auto b = art::button(texto, 110, 40);
      b->x = 20 + i * 130;
      b->y = 446;
      return b;
    });
}

template <class Kit>
class JuegoKitDePrueba : public Kit {
 public:
  using Kit::Kit;

 protected:
  // The stand-in game's part of the set-up: its buttons and what the driver reads.
  void preparaPrueba() {
    this->preparaKit();
    this->listen(this->get("sumar"), rt::EventType::Click, &JuegoKitDePrueba::sumar);
    this->listen(this->get("terminar"), rt::EventType::Click, &JuegoKitDePrueba::terminar);
    this->listen(this->get("aviso"), rt::EventType::Click, &JuegoKitDePrueba::aviso);
    this->listen(this->get("pausa"), rt::EventType::Click, &JuegoKitDePrueba::pausa);
    this->exposeGetter("escalaAviso", [this] { return rt::Value(this->get("info_mc").scaleX); });
    this->exposeGetter("alfaAviso", [this] { return rt::Value(this->get("info_mc").alpha); });
    this->exposeGetter("pantallaCompleta", [this] { return rt::Value(this->settings().fullScreen()); });
    this->expose("comienzos", comienzos_);
  }
  void alComenzarJuego() override { ++comienzos_; }

 private:
  void sumar() { this->score += 10; }
  void terminar() { this->terminaJuego("Game over"); }
  void aviso() { this->show_info("Banner " + std::to_string(++avisos_)); }
  void pausa() { this->alternaPausa(); }

  int avisos_ = 0;
  int comienzos_ = 0;
};

// Page-timeline layout: set up on frame 3, waiting on frame 12; the countdown at 0 resumes the
// page, the exit-game button jumps to "final".
class KitDePrueba : public JuegoKitDePrueba<curso::KitJuego<curso::PaginaJuego>> {
 public:
  KitDePrueba() : JuegoKitDePrueba(curso::varianteKit(2), kPaginaDeLinea) {
    const int fin = marcos().exit;
    botonesDePrueba(*this, 3, fin);
    colocaKit(3, fin, kPantallas);
    guion(3, [this] { preparaPrueba(); });
  }
  void chaoGame() override {
    paraReloj();
    saltaA("final");
  }

 protected:
  void alAcabarTiempo() override { devuelvePagina(); }
};

// Game-clip layout: the game clip `juego` prepares itself on its frame 1; its result screen
// hands back at its last frame, the exit-game button at once.
class JuegoClipDePrueba : public JuegoKitDePrueba<curso::KitJuego<rt::Clip>> {
 public:
  JuegoClipDePrueba() : JuegoKitDePrueba(curso::varianteKit(5), 1) {
    botonesDePrueba(*this, 1, 1);
    colocaKit(1, 1, kPantallas);
    frameScript(1, [this] { preparaPrueba(); });
  }
  void chaoGame() override { devuelvePagina(); }
};

class KitClipDePrueba : public curso::PaginaJuego {
 public:
  KitClipDePrueba() : curso::PaginaJuego(kPaginaDeClip) {
    place<JuegoClipDePrueba>(2, marcos().exit, "juego");
    // As on lesson 5's page, the bar frame silences the page and plays on.
    guion(kPaginaDeClip.barra, [this] {
      saleConSilencio();
      play();
    });
  }
};

}  // namespace

void registerKitTestMovies(rt::MovieLoader& movies) {
  movies.registerMovie("TEST/kit", [] { return std::make_shared<KitDePrueba>(); });
  movies.registerMovie("TEST/kit_clip", [] { return std::make_shared<KitClipDePrueba>(); });
}

}  // namespace driver
