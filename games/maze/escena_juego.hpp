#pragma once
// The game scene `GAME_31`: its room, drawn once into one bitmap and seen through a window that
// follows the mouse, the entities that show the world's mouse and creatures, and the panel.
#include <memory>
#include <string>
#include <vector>

#include "games/maze/juego.hpp"
#include "runtime/bitmap.hpp"

namespace curso::laberinto {

// An entity's look: its type's strip of poses seen through a 48 x 48 window, turned to its way.
class MC_EntityL6P7 : public rt::Container {
 public:
  MC_EntityL6P7();
  void init(std::shared_ptr<rt::BitmapData> look);
  void muestra(const Entidad& e);  // position, pose and rotation of the world's entity

 private:
  Entidad estado_;
  rt::Ref<rt::Bitmap> PoseBitmap;
};

class Room_32 : public rt::Container {
 public:
  void init();
  void draw(const Mundo& mundo, const Hojas& hojas);
  void drawTile(const Mundo& mundo, const Hojas& hojas, int columna, int fila);
  // The window follows the mouse, or centres a room smaller than it.
  void setScroll(const Entidad& raton);

 private:
  std::shared_ptr<rt::BitmapData> RoomData;
  rt::Ref<rt::Bitmap> RoomBitmap;
  int RoomWidth = 0, RoomHeight = 0;
  double left_ = 0, top_ = 0;
  bool colocada_ = false;
};

class Panel_33 : public rt::Container {
 public:
  void init();
  void setMute(bool muted);
  void muestraPuntaje(int puntaje);
  void muestraTiempo(const std::string& tiempo);

 private:
  void alClic(rt::Event& e);
};

class GAME_31 : public Escena {
 public:
  void init() override;
  void enable() override;
  void disable() override;
  void loadLevel(int index);
  int CurrentLevel = 0;

 private:
  void clickButton(const std::string&) override {}
  void updateRoom();
  void stageResized();
  void updateScore(int puntaje);

  Mundo mundo_;
  rt::Ref<Room_32> Room;
  rt::Ref<Panel_33> Panel;
  rt::Ref<MC_EntityL6P7> Player;
  std::vector<rt::Ref<MC_EntityL6P7>> Enemies;
};

}  // namespace curso::laberinto
