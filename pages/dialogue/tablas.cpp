// The dialogue pages' own data: the cues of every page 2, lesson 1's stop frames and where its
// segments stand, and the segments' characters.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "pages/dialogue/dialogos.hpp"

namespace curso {

namespace {

using Cue = PaginaLeccion::Cue;
// A short name for the table rows; the static builder behind it makes each clip 10 frames longer
// than its R.
constexpr auto segmento = &ClipReanuda::segmento;

// Cues written as the dialogue runs: a speaking span (speaks at `desde`, silent at `hasta`),
// or one pose from a frame on.
struct Entrada {
  std::vector<Cue> cues;
};
// habla("boy", 33, 115) becomes {33, "boy", 2} and {115, "boy", 1}, so the figure is already
// silent on frame `hasta` itself.
Entrada habla(const char* quien, int desde, int hasta) { return {{{desde, quien, 2}, {hasta, quien, 1}}}; }
// The pose comes before the frame here, the reverse of a Cue: pose("boy", 3, 458) gives {458,
// "boy", 3}. Nothing ends it, so the pose holds until a later cue for the same figure.
Entrada pose(const char* quien, int cual, int marco) { return {{{marco, quien, cual}}}; }

// The entries are joined as written and not sorted, so frame order rests on the order of the
// arguments, and two overlapping spans would put a later frame before an earlier one.
std::vector<Cue> enOrden(std::initializer_list<Entrada> entradas) {
  std::vector<Cue> cues;
  for (const Entrada& e : entradas) cues.insert(cues.end(), e.cues.begin(), e.cues.end());
  return cues;
}

}  // namespace

// Built once, on the first call; the page factories hold references to its rows, so they must stay
// where they are. A segment's `desde` and `hasta` must both be among the row's stop frames. The
// first segment has R 399 and length 409: at 399 it releases the page from 930 to 931, runs on to
// 409, wraps to 1, and at its next 399 releases 931, after which the page leaves the segment's
// span.
const std::vector<Dialogo>& dialogos() {
  static const std::vector<Dialogo> t = {
      {1,
       enOrden({habla("boy", 33, 115), habla("girl", 123, 246), habla("boy", 254, 323),
                habla("boy", 333, 410), habla("girl", 418, 504), habla("girl", 523, 574),
                habla("girl", 877, 921),
                // after the segments
                habla("boy", 1074, 1158), habla("girl", 1166, 1283), habla("boy", 1305, 1306)}),
       {930, 931, 955, 956, 967, 968, 979, 980, 991, 992, 1003, 1004, 1044, 1045, 1055, 1056},
       // Each segment stands on one pair of stops: its first pass releases the first stop,
       // its second pass the second.
       {{"place1_96", 930, 931, segmento(399, "nino_estadounidense", {41, 153, 165, 273, 285, 369})},
        {"place2_102", 955, 956, segmento(354, "britanico", {41, 97, 109, 259, 270, 325})},
        {"place3_112", 967, 968, segmento(346, "italiana", {41, 132, 144, 250, 261, 317})},
        {"place4_115", 979, 980, segmento(433, "italiana", {41, 135, 149, 264, 275, 404})},
        {"place5_120", 991, 992, segmento(378, "indio", {41, 171, 185, 264, 275, 349})},
        {"place6_134", 1003, 1004, segmento(396, "china", {41, 112, 126, 264, 275, 367})},
        {"place7_160", 1044, 1045, segmento(326, "boy", {41, 73, 81, 202, 213, 297})},
        {"place8_165", 1055, 1056, segmento(367, "boy", {41, 115, 127, 261, 272, 338})}}},
      {2, enOrden({habla("girl", 32, 166), habla("boy", 194, 372), habla("girl", 754, 946),
                   habla("boy", 1037, 1168), habla("girl", 1237, 1423), habla("boy", 1500, 1699),
                   habla("girl", 1781, 2017)})},
      {3, enOrden({habla("boy", 23, 124), pose("boy", 3, 458), pose("boy", 4, 466),
                   pose("boy", 3, 564)})},
      {4, enOrden({habla("girl", 30, 82), habla("boy", 95, 147), habla("boy", 772, 888),
                   habla("girl", 916, 1031)})},
      {5, enOrden({habla("girl", 39, 85), habla("boy", 119, 282), habla("girl", 321, 410),
                   habla("boy", 433, 465), habla("girl", 917, 966), habla("girl", 975, 1041),
                   habla("boy", 1054, 1102)})},
      {6, enOrden({habla("boy", 34, 87), habla("girl", 101, 297), habla("boy", 310, 343),
                   habla("girl", 2424, 2537)})},
      {7, enOrden({habla("girl", 46, 87),     habla("boy", 99, 193),      habla("girl", 207, 244),
                   habla("boy", 274, 558),    habla("girl", 589, 817),    habla("boy", 847, 1023),
                   habla("girl", 1057, 1143), habla("boy", 1171, 1218),   pose("girl", 3, 1234),
                   pose("girl", 1, 1333),     habla("girl", 1345, 1407),  habla("boy", 1421, 1464),
                   pose("girl", 3, 1494),     pose("girl", 1, 1573),      habla("boy", 1586, 1608),
                   habla("boy", 1616, 1687),  habla("girl", 1752, 1773),  habla("girl", 1786, 1830),
                   habla("boy", 1860, 1908),  habla("boy", 1916, 2016),   habla("girl", 2045, 2126),
                   pose("boy", 2, 2143),      pose("boy", 3, 2196)})},
      {8, enOrden({habla("boy", 25, 50), habla("boy", 58, 143), habla("girl", 157, 234),
                   habla("boy", 1613, 1691), habla("girl", 1719, 1806), habla("boy", 1819, 1890),
                   habla("girl", 1917, 1943), habla("boy", 1965, 2031), habla("girl", 2055, 2187),
                   habla("boy", 2200, 2231)})},
  };
  return t;
}

// Rows are matched on their lesson number, not on their position, so 0 or 9 finds no row and
// throws.
const Dialogo& dialogo(int leccion) {
  for (const Dialogo& d : dialogos())
    if (d.leccion == leccion) return d;
  throw std::out_of_range("no dialogue page in lesson " + std::to_string(leccion));
}

const Personaje& personaje(std::string_view nombre) {
  // The name is the key that a segment's definition gives and also the figure's instance name
  // inside the clip. A segment with a new speaker needs a row here first, even "girl", which has
  // none.
  static constexpr Personaje kPersonajes[] = {
      {"nino_estadounidense", false, "American boy"},
      {"britanico", false, "British"},
      {"italiana", true, "Italian"},
      {"indio", false, "Indian"},
      {"china", true, "Chinese"},
      {"boy", false, "Boy"},
  };
  // One side is a string_view, so the characters are compared and not the pointers.
  for (const Personaje& p : kPersonajes)
    if (p.nombre == nombre) return p;
  throw std::out_of_range("no segment character '" + std::string(nombre) + "'");
}

}  // namespace curso
