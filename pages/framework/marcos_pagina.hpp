#pragma once
// The closing frames of every lesson page: SAVE (the time report), NEXT (the next page) and
// EXIT (back to the unit menu, the page's last frame).

namespace curso {

struct MarcosCierre {
  int save, next, exit;  // next 0: the page has no next page (page 8)
};

// Page p (1 to 8) of lesson l (1 to 8).
MarcosCierre marcosDePagina(int leccion, int pagina);

// The bar frame of a page: 2, unless the page states another (a game page, where its game
// hands back).
inline constexpr int kMarcoDeBarra = 2;

}  // namespace curso
