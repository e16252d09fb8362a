#pragma once
// The closing frames of every lesson page: SAVE (the time report), NEXT (the next page) and
// EXIT (back to the unit menu, the page's last frame).

namespace curso {

struct MarcosCierre {
  int save, next, exit;  // next 0: the page has no next page (page 8)
};

// Page p (1 to 8) of lesson l (1 to 8).
MarcosCierre marcosDePagina(int leccion, int pagina);

// The bar frame: 2, but on page 7 where the game hands back.
int marcoDeBarra(int leccion, int pagina);

}  // namespace curso
