#pragma once
// Tic-tac-toe against the computer, page 7 of lesson 1. The game clip plays one match: the
// computer moves first on a free cell drawn at random, the student drags X pieces onto the
// board, and a lost or tied game is played again from the restart button. A won game hands back
// to the page, which moves on to its next match.
#include <array>
#include <string>
#include <vector>

#include "pages/framework/pagina_juego.hpp"
#include "runtime/clip.hpp"
#include "runtime/loader.hpp"

namespace curso::tresenraya {

// The game clip of one match: frame 1 starts it, frame 6 ("playerVsCPU") sets it up and stands.
class JuegoTresEnRaya : public rt::Clip {
 public:
  JuegoTresEnRaya();

  void initPVCPUGame();
  void CPUMakeMove();
  void checkDroppedPosition(rt::Clip& pieza);
  int randRange(int min, int max);
  void repositionXandO();
  void goPVCPU();

  // The waiting clip lifts the drag lock each time it shows its frame 60.
  void sueltaBloqueo() { wait = false; }

 private:
  void inicio();
  void preparaPartida();
  void startDragCurrentObject(rt::Event& e);
  void stopDragCurrentObjectCPU(rt::Event& e);
  void restartHandlerCPU();
  void goTitleBtn();
  void muestraResultado(const std::string& texto, int desde);  // a frame of the result clip
  bool hayResultado();

  std::vector<std::string> locationFilledArray;
  std::array<double, 3> coordXArray{}, coordYArray{};
  int cont_pieza = 1;
  int cpuMoveNum = 0;
  bool wait = false;
  bool flag = false;
};

// The page "U2/L1P7": its row, and the award frames after matches 1 to 4 (the frame after the
// label each of those matches leads to).
const PaginaJuego::Descripcion& paginaTresEnRaya();
std::vector<int> marcosDePremio();
void registrarTresEnRaya(rt::MovieLoader& movies);

}  // namespace curso::tresenraya
