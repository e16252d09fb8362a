/*
 * Moves the mouse and the creatures through a level in fixed steps of one pixel, so the speed does
 * not depend on the frame rate. carga copies a level in, enable starts the clock, and updateRoom
 * turns the time of each frame into whole steps, the mouse first and then the creatures. Turning
 * and eating happen only at cell centres. What happened is added to the caller's list of events,
 * and the caller decides what follows.
 */
#include "games/maze/mundo.hpp"

#include <algorithm>
#include <cmath>

namespace curso::laberinto {

namespace {

// Column and row changes indexed by direction. Rows grow downwards, so up (3) is (0, -1).
constexpr int kDc[4] = {1, 0, -1, 0};
constexpr int kDr[4] = {0, 1, 0, -1};

bool tocan(const Entidad& a, const Entidad& b) {
  // Both axes must be within half a cell: 24 px apart still touches, 25 px does not.
  return std::abs(a.x - b.x) <= kMitad && std::abs(a.y - b.y) <= kMitad;
}

}  // namespace

// One pixel at a time guarantees that each centre is landed on exactly, which enCentro needs; a
// longer stride could jump over it.
void Entidad::moveForward() {
  x += kDc[Direction];
  y += kDr[Direction];
}

void Mundo::carga(const Nivel& nivel) {
  CurrentScore = 0;
  ItemCount = 0;
  ItemScore = kItemScoreInicial;
  Player.Moving = false;
  // The map is copied because eating rewrites cells, and the level must stay whole for another
  // try.
  RoomTiles = nivel.mapa;
  for (const auto& fila : RoomTiles)
    for (int v : fila)
      if (v > 1) ++ItemCount;
  Enemies.clear();
  for (const auto& [tipo, columna, fila, direccion] : nivel.entidades) {
    if (tipo == 0) {
      Player.enCelda(columna, fila);
      Player.Direction = direccion;
      continue;
    }
    Entidad e;
    e.Type = tipo;
    e.Direction = direccion;
    e.Moving = true;
    e.enCelda(columna, fila);
    Enemies.push_back(e);
  }
}

// Outside the map counts as wall here, whereas getTileType answers -1. Each row is checked against
// its own length.
int Mundo::valor(int columna, int fila) const {
  if (fila < 0 || fila >= RoomVertical() || columna < 0 || columna >= int(RoomTiles[fila].size()))
    return kMuro;
  return RoomTiles[fila][columna];
}

int Mundo::getTileType(int columna, int fila) const {
  if (fila < 0 || fila >= RoomVertical() || columna < 0 || columna >= int(RoomTiles[fila].size()))
    return -1;
  return RoomTiles[fila][columna] == kMuro ? 0 : 1;
}

bool Mundo::checkFloor(int columna, int fila) const { return getTileType(columna, fila) == 1; }

bool Mundo::checkNeighbour(const Entidad& e, int direccion) const {
  // Brings any integer into 0 to 3: 5 becomes 1 and -1 becomes 3. Callers can therefore add a turn
  // without wrapping it.
  const int d = ((direccion % 4) + 4) % 4;
  return checkFloor(e.columna() + kDc[d], e.fila() + kDr[d]);
}

void Mundo::checkCollect(int columna, int fila, std::vector<Suceso>& sucesos) {
  const int v = valor(columna, fila);
  if (v <= 1) return;
  --ItemCount;
  // The score stays whole: the item's present worth is added and the fraction dropped.
  CurrentScore += (v - 1) * ItemScore / 100;
  // The cell becomes floor, so the same item cannot be counted again while the mouse stands on it.
  RoomTiles[fila][columna] = kSuelo;
  sucesos.push_back({Suceso::Tipo::Comido, columna, fila, CurrentScore});
}

void Mundo::step(Entidad& e, const Flechas& flechas, const std::function<double()>& azar,
                 std::vector<Suceso>& sucesos) {
  // Between centres an entity keeps going straight, so keys take effect only at the next centre.
  if (!e.enCentro()) {
    e.moveForward();
    return;
  }
  switch (e.Type) {
    case 0:
      checkCollect(e.columna(), e.fila(), sucesos);
      e.Moving = true;
      // With several directions held, the first in this order wins. The mouse turns even towards a
      // wall, and the check after the switch then keeps it in place.
      if (flechas.up) e.Direction = kArriba;
      else if (flechas.left) e.Direction = kIzquierda;
      else if (flechas.down) e.Direction = kAbajo;
      else if (flechas.right) e.Direction = kDerecha;
      else e.Moving = false;
      break;
    case 1:
      if (!checkNeighbour(e, e.Direction)) e.Direction = (e.Direction + 2) % 4;
      break;
    case 2:
      // One quarter turn is tried per step. If that way is blocked too, the creature stands still
      // and turns again on the next step.
      if (!checkNeighbour(e, e.Direction)) e.Direction = (e.Direction + 1) % 4;
      break;
    case 3:
      if (!checkNeighbour(e, e.Direction)) e.Direction = (e.Direction + 3) % 4;
      break;
    case 4:
      // Chooses anew when blocked or when a side way is open, and the way back is among the
      // choices. With three free ways, a draw of 0.6 gives floor(1.8) = 1, the second; the clamp
      // covers a draw of exactly 1.
      if (!checkNeighbour(e, e.Direction) || checkNeighbour(e, e.Direction + 1) ||
          checkNeighbour(e, e.Direction + 3)) {
        std::vector<int> libres;
        for (int d = 0; d < 4; ++d)
          if (checkNeighbour(e, d)) libres.push_back(d);
        if (!libres.empty()) {
          auto i = static_cast<std::size_t>(std::floor(azar() * double(libres.size())));
          if (i >= libres.size()) i = libres.size() - 1;
          e.Direction = libres[i];
        }
      }
      break;
    default: break;
  }
  if (e.Moving && checkNeighbour(e, e.Direction)) e.moveForward();
}

void Mundo::enable(double ahoraMs) {
  PreviousTime = ahoraMs;
  backlog = 0;
  PauseTime = kPausaInicialMs;
}

bool Mundo::updateRoom(double ahoraMs, const Flechas& flechas, const std::function<double()>& azar,
                       std::vector<Suceso>& sucesos) {
  const double d = ahoraMs - PreviousTime;
  backlog += d;
  PreviousTime += d;
  if (PauseTime > 0) {
    // Time beyond the pause is dropped: with 4 ms left, a frame of 16 ms ends the pause and play
    // starts on the next frame.
    PauseTime -= backlog;
    backlog = 0;
    return false;
  }
  while (backlog >= kPasoMs) {
    // What is left over waits for the next frame: 40 ms make two steps and keep 10 ms.
    backlog -= kPasoMs;
    if (ItemScore > 1) --ItemScore;
    step(Player, flechas, azar, sucesos);
    if (ItemCount <= 0) {
      backlog = 0;  // the winning step is the frame's last; the creatures still take it
      // ItemCount stays at 0, so any further step would report the win again; the caller has to
      // stop play on this event.
      sucesos.push_back({Suceso::Tipo::Ganado, 0, 0, CurrentScore});
    }
    for (auto& enemigo : Enemies) {
      step(enemigo, flechas, azar, sucesos);
      if (tocan(enemigo, Player)) {
        // Caught: no later step may eat on and turn the loss into a win.
        backlog = 0;
        sucesos.push_back({Suceso::Tipo::Atrapado, 0, 0, CurrentScore});
        return true;
      }
    }
  }
  return true;
}

double inicioDeVentana(double ventana, double sala, double raton) {
  // With a window of 500 on a room of 960, a mouse at 400 gives 150, one at 100 gives 0 and one at
  // 900 gives 460.
  if (ventana <= sala) return std::clamp(raton - std::floor(ventana / 2), 0.0, sala - ventana);
  return std::floor((sala - ventana) / 2);
}

void drawTile(rt::BitmapData& sala, const Hojas& hojas, const Mundo& mundo, int columna, int fila) {
  const int t = mundo.getTileType(columna, fila);
  const int fuente = t == 1 ? kCelda : 0;  // row 1 of the sheet draws walkable ground
  const int dx = columna * kCelda, dy = fila * kCelda;
  const auto igual = [&](int c, int r) { return mundo.getTileType(c, r) == t; };
  // Top and bottom join with column 1 (open at top and bottom), left and right with column 0.
  const int lados[4] = {
      igual(columna, fila - 1) ? 1 : 0,
      igual(columna + 1, fila) ? 0 : 1,
      igual(columna, fila + 1) ? 1 : 0,
      igual(columna - 1, fila) ? 0 : 1,
  };
  // The sides run top, right, bottom, left, the same order as the masks in the sheet. Cells
  // outside the map have type -1, which matches nothing, so the room's edge is drawn closed.
  for (int lado = 0; lado < 4; ++lado)
    sala.copyPixels(*hojas.Tiles, lados[lado] * kCelda, fuente, kCelda, kCelda, dx, dy,
                    hojas.TileAlphas.get(), 0, lado * kCelda, true);
  const int v = mundo.valor(columna, fila);
  if (v > 1)
    sala.copyPixels(*hojas.TileItems, 0, (v - 2) * kCelda, kCelda, kCelda, dx, dy,
                    nullptr, 0, 0, true);
}

}  // namespace curso::laberinto
