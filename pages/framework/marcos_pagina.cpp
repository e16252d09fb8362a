/*
 * Answers by lesson and page where a page's closing steps fall, from a fixed table whose indices
 * are checked for range first. The exit frame is 3 after save throughout; next, where there is
 * one, is 2 after save.
 */
#include "pages/framework/marcos_pagina.hpp"

#include <stdexcept>
#include <string>

#include "pages/framework/pagina_juego.hpp"

namespace curso {

namespace {

// Rows: pages 1 to 8; columns: lessons 1 to 8.
constexpr MarcosCierre kMarcos[8][8] = {
    {{54, 56, 57}, {69, 71, 72}, {54, 56, 57}, {394, 396, 397}, {474, 476, 477}, {79, 81, 82}, {422, 424, 425}, {504, 506, 507}},
    {{1318, 1320, 1321}, {2808, 2810, 2811}, {1528, 1530, 1531}, {1413, 1415, 1416}, {1178, 1180, 1181}, {2573, 2575, 2576}, {2263, 2265, 2266}, {2293, 2295, 2296}},
    {{965, 967, 968}, {735, 737, 738}, {450, 452, 453}, {670, 672, 673}, {1245, 1247, 1248}, {475, 477, 478}, {770, 772, 773}, {525, 527, 528}},
    {{649, 651, 652}, {539, 541, 542}, {919, 921, 922}, {389, 391, 392}, {444, 446, 447}, {454, 456, 457}, {484, 486, 487}, {364, 366, 367}},
    {{1244, 1246, 1247}, {809, 811, 812}, {1144, 1146, 1147}, {1709, 1711, 1712}, {1289, 1291, 1292}, {84, 86, 87}, {68, 70, 71}, {1784, 1786, 1787}},
    {{464, 466, 467}, {339, 341, 342}, {504, 506, 507}, {349, 351, 352}, {314, 316, 317}, {399, 401, 402}, {350, 352, 353}, {309, 311, 312}},
    {{309, 311, 312}, {89, 91, 92}, {54, 56, 57}, {54, 56, 57}, {49, 51, 52}, {74, 76, 77}, {54, 56, 57}, {64, 66, 67}},
    {{1197, 0, 1200}, {504, 0, 507}, {1459, 0, 1462}, {521, 0, 524}, {494, 0, 497}, {559, 0, 562}, {704, 0, 707}, {791, 0, 794}},
};

// Both lookups call this first, as lessons and pages count from 1 and a 0 or 9 would index outside
// the 8 by 8 table.
void comprobar(int leccion, int pagina) {
  if (leccion < 1 || leccion > 8 || pagina < 1 || pagina > 8)
    throw std::out_of_range("no lesson page L" + std::to_string(leccion) + "P" + std::to_string(pagina));
}

}  // namespace

MarcosCierre marcosDePagina(int leccion, int pagina) {
  comprobar(leccion, pagina);
  // The page picks the row and the lesson the column: lesson 3, page 2 reads kMarcos[1][2], which
  // is {1528, 1530, 1531}.
  return kMarcos[pagina - 1][leccion - 1];
}

int marcoDeBarra(int leccion, int pagina) {
  comprobar(leccion, pagina);
  return pagina == 7 ? PaginaJuego::descripcion(leccion).barra : 2;
}

}  // namespace curso
