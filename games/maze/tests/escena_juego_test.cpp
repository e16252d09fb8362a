// The room as the game scene shows it: wherever the mouse stands, in every level, its cell and
// the cells around it are seen whole above the panel, and a room that fits there is seen whole.
#include <gtest/gtest.h>

#include <string>

#include "games/maze/escena_juego.hpp"
#include "games/maze/juego.hpp"
#include "games/maze/niveles.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso::laberinto {
namespace {

class SalaALaVista : public rt::test::RuntimeTest {
 protected:
  void SetUp() override {
    auto pagina = std::make_shared<rt::Clip>(1);
    pagina->markMovieRoot();
    pagina->library = "TEST/laberinto";
    auto main = std::make_shared<MAIN_1>();
    main->name = "Main";
    main_ = main;
    pagina->addChild(main);
    stage().addChild(pagina);
    tick(15);
  }
  std::shared_ptr<MAIN_1> main_;
};

// Whether the box lies within `outer` (stage pixels).
bool dentro(const rt::Rect& box, const rt::Rect& outer) {
  return box.x >= outer.x && box.y >= outer.y && box.right() <= outer.right() &&
         box.bottom() <= outer.bottom();
}

TEST_F(SalaALaVista, EveryCellTheMouseReachesIsSeenWithTheCellsAroundIt) {
  auto& juego = main_->get<GAME_31>("GAME");
  auto& sala = main_->get<Room_32>("GAME.Room");
  const auto& niveles = LevelData();
  for (std::size_t n = 0; n < niveles.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    juego.loadLevel(int(n));
    const rt::Rect ventana = main_->get<rt::Container>("GAME.RoomRectangle").stageBounds();
    const rt::Rect panel = main_->get<rt::Container>("GAME.Panel").stageBounds();
    ASSERT_LE(ventana.bottom(), panel.y) << "the window ends above the panel";
    ASSERT_GE(ventana.y, 0);
    Mundo mundo;
    mundo.carga(niveles[n]);
    const int alto = mundo.RoomVertical() * kCelda, ancho = mundo.RoomHorizontal() * kCelda;
    // The room's box on the stage where the window stands now.
    const auto enPantalla = [&](double x, double y, double w, double h) {
      const rt::Point a = sala.localToGlobal({x, y});
      return rt::Rect{a.x, a.y, w, h};
    };
    for (int fila = 0; fila < mundo.RoomVertical(); ++fila)
      for (int columna = 0; columna < mundo.RoomHorizontal(); ++columna) {
        if (!mundo.checkFloor(columna, fila)) continue;
        Entidad raton;
        raton.enCelda(columna, fila);
        sala.setScroll(raton);
        SCOPED_TRACE("mouse at " + std::to_string(columna) + ", " + std::to_string(fila));
        EXPECT_TRUE(dentro(enPantalla((columna - 1) * kCelda, (fila - 1) * kCelda, 3 * kCelda, 3 * kCelda),
                           ventana));
        if (alto <= ventana.h && ancho <= ventana.w) {
          EXPECT_TRUE(dentro(enPantalla(0, 0, ancho, alto), ventana));
        }
      }
  }
}

}  // namespace
}  // namespace curso::laberinto
