// Page 8 of every lesson: the two narrators' closing dialogue, a stop frame that the closing
// clip releases, the time report and the way back to the unit menu.
#include "pages/closing/cierres.hpp"

#include <string>
#include <vector>

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_leccion.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

// The argument is the clip frame that resumes the page, counted from 1, so the delay is one less:
// plano(60) resumes 59 frames after the clip's first.
constexpr auto plano = &ClipReanuda::plano;

}  // namespace

// Lesson 1's closing clip resumes the page 99 frames after it is put on stage; ours of lessons
// 2 to 8 after 59, put on stage 40 frames before the stop frame.
const std::vector<Cierre>& cierres() {
  // Built on the first call and kept for the rest of the program, so references to its rows stay
  // valid. Within a row the cues run in frame order, two may share a frame (1154 in lesson 1), and
  // the last one comes before the stop frame.
  static const std::vector<Cierre> t = {
      {1, 1180, plano(100), 1090,
       {{43, "girl", 2}, {112, "girl", 1}, {120, "boy", 2}, {266, "boy", 1}, {276, "boy", 2},
        {364, "boy", 1}, {374, "boy", 2}, {460, "boy", 1}, {472, "girl", 2}, {531, "girl", 1},
        {540, "girl", 2}, {673, "girl", 1}, {680, "girl", 2}, {797, "girl", 1}, {806, "girl", 2},
        {862, "girl", 1}, {871, "boy", 2}, {958, "boy", 1}, {982, "boy", 2}, {1040, "boy", 1},
        {1047, "girl", 2}, {1118, "girl", 1}, {1127, "boy", 2}, {1154, "boy", 3}, {1154, "girl", 3}}},
      {2, 448, plano(60), 408,
       {{25, "boy", 2}, {62, "boy", 1}, {77, "girl", 2}, {193, "girl", 1}, {206, "boy", 2},
        {306, "boy", 1}, {319, "girl", 2}, {367, "girl", 1}, {379, "boy", 2}, {413, "boy", 1},
        {437, "girl", 1}}},
      {3, 1430, plano(60), 1390,
       {{23, "girl", 2}, {207, "girl", 1}, {651, "boy", 3}, {659, "boy", 4}, {760, "boy", 3},
        {1147, "boy", 2}, {1213, "boy", 1}, {1226, "girl", 2}, {1363, "girl", 1}, {1376, "boy", 2},
        {1403, "boy", 1}, {1419, "girl", 1}}},
      {4, 484, plano(60), 444,
       {{25, "girl", 2}, {69, "girl", 1}, {82, "boy", 2}, {189, "boy", 1}, {201, "girl", 2},
        {235, "girl", 1}, {248, "boy", 2}, {311, "boy", 1}, {324, "girl", 2}, {400, "girl", 1},
        {412, "boy", 2}, {446, "boy", 1}, {473, "girl", 1}}},
      {5, 475, plano(60), 435,
       {{28, "girl", 2}, {104, "girl", 1}, {117, "boy", 2}, {209, "boy", 1}, {250, "girl", 3},
        {313, "girl", 1}, {335, "girl", 2}, {385, "girl", 1}, {399, "boy", 2}, {432, "boy", 3},
        {453, "boy", 3}}},
      {6, 534, plano(60), 494,
       {{23, "boy", 2}, {160, "boy", 1}, {185, "girl", 2}, {306, "girl", 1}, {320, "girl", 2},
        {382, "girl", 1}, {395, "boy", 2}, {433, "boy", 1}, {446, "girl", 2}, {487, "girl", 1}}},
      {7, 678, plano(60), 638,
       {{22, "boy", 2}, {72, "boy", 1}, {86, "girl", 2}, {166, "girl", 1}, {183, "boy", 2},
        {216, "boy", 1}, {246, "girl", 3}, {310, "girl", 4}, {326, "boy", 2}, {415, "boy", 1},
        {446, "boy", 4}, {639, "boy", 3}}},
      {8, 773, plano(60), 733,
       {{25, "boy", 2}, {66, "boy", 1}, {77, "boy", 2}, {218, "boy", 1}, {232, "girl", 2},
        {355, "girl", 1}, {369, "boy", 2}, {532, "boy", 1}, {545, "girl", 2}, {627, "girl", 1},
        {640, "boy", 2}, {688, "boy", 1}, {702, "girl", 2}, {729, "girl", 1}}},
  };
  return t;
}

namespace {

// One closing page, built wholly from its row: the constructor lays out the spans, then hands the
// stop frame and the cues to the base page.
class PaginaCierre : public PaginaLeccion {
 public:
  explicit PaginaCierre(const Cierre& c) : PaginaLeccion(c.leccion, 8) {
    const int hasta = marcos().exit;
    narradorEn("boy", 2, marcos().exit);
    narradorEn("girl", 2, marcos().exit);
    const int leccion = c.leccion;
    // The lesson number is captured by value, so the factory does not depend on the constructor's
    // parameter once that has returned.
    place(2, hasta, "escena", [leccion] {
      auto s = art::slide("Lesson " + std::to_string(leccion), "Closing dialogue", leccion, 560, 380);
      s->x = art::centred(560);
      s->y = 70;
      return s;
    });
    // The span runs on past the stop frame to the exit, because the clip has to be on stage during
    // the halt to end it. Its caption therefore also stays up after the page resumes.
    place(c.clipDesde, hasta, "cierre", [d = c.clip] {
      return std::make_shared<ClipReanuda>(d, [] {
        auto t = art::caption("See you in the next lesson!", 320, art::color::success);
        t->x = art::centred(320);
        t->y = 400;
        return t;
      });
    });
    // The clip must still be short of its resume frame here, since a resume that came before the
    // halt could not release it. In lesson 2 the clip enters at 408 and is on its frame 41 when
    // the page halts at 448, which leaves 19 frames of waiting until frame 60.
    parada(c.parada);
    cues(c.cues);
  }
};

}  // namespace

void registrarCierres(rt::MovieLoader& movies) {
  // The loop variable has to stay a reference: each factory keeps the address of its row and reads
  // it whenever a page is made, which a copy local to the loop would not outlive.
  for (const Cierre& c : cierres())
    movies.registerMovie("U2/L" + std::to_string(c.leccion) + "P8",
                         [&c] { return std::make_shared<PaginaCierre>(c); });
}

}  // namespace curso
