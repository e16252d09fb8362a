#pragma once
// The rules of the maze, apart from any display: the live map of a level, the mouse and the
// creatures, the fixed 15-ms steps taken from the clock, eating, winning and being caught, and
// how a cell of the room is built from the tile sheets.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/bitmap.hpp"

namespace curso::laberinto {

constexpr int kCelda = 48;          // px of a cell
constexpr int kMitad = kCelda / 2;  // an entity at a cell centre stands at column × 48 + 24
constexpr double kPasoMs = 15;      // one pixel of travel
constexpr double kPausaInicialMs = 500;
constexpr int kItemScoreInicial = 10000;

// Tile values of a map.
constexpr int kMuro = 0, kSuelo = 1;

// Directions: 0 right, 1 down, 2 left, 3 up.
constexpr int kDerecha = 0, kAbajo = 1, kIzquierda = 2, kArriba = 3;

using Mapa = std::vector<std::vector<int>>;  // rows from the top, each from the left

// One level: its entity list ([type, column, row, direction]; type 0 the mouse) and its map.
struct Nivel {
  std::vector<std::array<int, 4>> entidades;
  Mapa mapa;
};

struct Entidad {
  int Type = 0;
  int Direction = kDerecha;
  bool Moving = false;
  int x = kMitad, y = kMitad;  // the centre, in room pixels

  void enCelda(int columna, int fila) {
    x = columna * kCelda + kMitad;
    y = fila * kCelda + kMitad;
  }
  bool enCentro() const { return (x - kMitad) % kCelda == 0 && (y - kMitad) % kCelda == 0; }
  int columna() const { return (x - kMitad) / kCelda; }
  int fila() const { return (y - kMitad) / kCelda; }
  int pose() const { return ((x + y) / kMitad) % 4; }  // changes every 24 px of travel
  double rotacion() const { return Direction * 90.0; }
  void moveForward();
};

// The directions held at the moment, as the game clip's flags.
struct Flechas {
  bool up = false, left = false, down = false, right = false;
};

// What a frame of play brought about, in the order it happened.
struct Suceso {
  enum class Tipo { Comido, Ganado, Atrapado } tipo;
  int columna = 0, fila = 0;  // Comido: the cell eaten
  int puntaje = 0;            // Ganado, Atrapado: the score at that moment
};

class Mundo {
 public:
  // Builds the live copy of a level: score 0, items counted, the mouse still, fresh creatures.
  void carga(const Nivel& nivel);

  int getTileType(int columna, int fila) const;  // -1 outside, 0 wall, 1 walkable
  bool checkFloor(int columna, int fila) const;  // floor or item, inside the map
  int valor(int columna, int fila) const;        // the tile value, 0 outside
  int RoomHorizontal() const { return RoomTiles.empty() ? 0 : int(RoomTiles[0].size()); }
  int RoomVertical() const { return int(RoomTiles.size()); }

  // The scene has faded in: play starts after the start pause, counted from now.
  void enable(double ahoraMs);

  // One frame of play at `ahoraMs`: the time since the last frame is stepped in 15-ms steps.
  // False while the start pause still runs (nothing else happens in that frame).
  bool updateRoom(double ahoraMs, const Flechas& flechas, const std::function<double()>& azar,
                  std::vector<Suceso>& sucesos);

  // One fixed step of one entity.
  void step(Entidad& e, const Flechas& flechas, const std::function<double()>& azar,
            std::vector<Suceso>& sucesos);
  bool checkNeighbour(const Entidad& e, int direccion) const;
  void checkCollect(int columna, int fila, std::vector<Suceso>& sucesos);

  Mapa RoomTiles;
  Entidad Player;
  std::vector<Entidad> Enemies;
  int CurrentScore = 0;
  int ItemCount = 0;
  int ItemScore = kItemScoreInicial;
  double PreviousTime = 0, backlog = 0, PauseTime = 0;
};

// Where a window of `ventana` pixels starts on a room of `sala` pixels, along one axis: after
// the mouse at `raton` and within the room, or centring a room smaller than the window (a
// negative start).
double inicioDeVentana(double ventana, double sala, double raton);

// The art sheets a room is drawn from, all of 48-pixel cells: `Tiles` two columns (0 closed at
// top and bottom, 1 closed left and right) by two rows (0 wall, 1 walkable); `TileAlphas` the
// masks of a cell's top, right, bottom and left share, one below the other; `TileItems` the
// item pictures of tile values 2 and 3, one below the other.
struct Hojas {
  std::shared_ptr<rt::BitmapData> Tiles, TileAlphas, TileItems;
};

// Builds one cell of the room's bitmap from its four sides, each joined to a neighbour of the
// same type, and lays its item over it.
void drawTile(rt::BitmapData& sala, const Hojas& hojas, const Mundo& mundo, int columna, int fila);

}  // namespace curso::laberinto
