#pragma once
// Page 7 of lesson 8: the falling-blocks game, on the arcade kit in the page-timeline layout.
// The page waits on its frame 2 while the game runs; the result screen's frame 40 hands back.
#include <string>
#include <vector>

#include "games/blocks/reglas_bloques.hpp"
#include "games/kit/kit_juego.hpp"
#include "runtime/loader.hpp"

namespace curso {

class JuegoBloques : public KitJuego<PaginaJuego> {
 public:
  JuegoBloques();
  // The library sounds it plays of its own; its kit row names the kit's.
  static std::vector<std::string> sonidos();

  // ---- the game's operations ----
  bool MOVE();  // one step of the falling figure; false when it ended the game
  bool check_position(rt::Point ancla, int rotacion) const;
  void change_position();
  void add_figure();
  void show_glow();
  void hide_glow();
  void remove_cubes();
  void DIE();
  void GameOver();
  void chaoGame() override;

 private:
  // ---- the kit's hooks ----
  void alEmpezar() override;
  void alTic() override;
  void alAcabarTiempo() override;
  void alPausar(bool pausado) override;

  void preparaJuego();
  void KEY_DOWN(rt::Event& e);
  void KEY_UP(rt::Event& e);
  void fIzquierda();
  void fDerecha();
  void fArriba();
  void fAbajo();
  void mueveLado(int columnas);
  void gira();
  void bajaRapido();
  bool enJuego() const { return jugando_ && !game_paused && num_glows == -1; }

  void sorteaSiguiente();
  void muestraSiguiente();
  void programaPaso(double ms);
  void cancelaPaso();
  void termina(const std::string& aviso);
  void quitaCubos();
  void puntosFlotantes(int puntos);
  void muestraControles(bool mostrados);
  void brilla(double hacia);
  void pasoBrillo();

  bloques::Pozo pozo() const;
  std::vector<rt::Clip*> cubosAsentados() const;
  std::vector<rt::Point> esquinasAsentadas() const;
  std::size_t profundidadCubos() const;  // directly above the well

  // ---- game fields ----
  int speed = bloques::kPasoInicialMs;
  bool key_down = false;
  int num_glows = -1;
  int current_figure = 0, current_rotation = 0, current_color = 1;
  int next_figure = 0, next_rotation = 0, next_color = 1;
  rt::Point move_point{};
  std::vector<rt::Ref<rt::Clip>> current_cubes;
  std::vector<rt::Ref<rt::Clip>> destroy_cubes;
  std::vector<std::pair<rt::Ref<rt::Clip>, int>> cubes_down;
  rt::TimerId move_timeout = 0, glow_timeout = 0;
  bool jugando_ = false;  // a game runs: between START and its end
  // The blink's brightness (the factor of the cubes' colours): from, to, since when, now.
  struct Brillo {
    double desde = 1, hacia = 1, inicioMs = 0, ahora = 1;
  } brillo_;
};

// "U2/L8P7": the page's row, and its registration.
const PaginaJuego::Descripcion& paginaBloques();
void registrarBloques(rt::MovieLoader& movies);

}  // namespace curso
