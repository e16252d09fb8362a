/*
 * Builds the parts that the page tables put together: word pairs, grid places, feedback clips and
 * two kinds of set. A page calls dosOpciones or conSalto for each set and pushes the result into
 * its DescripcionPagina. Clips are stored as factories, so nothing is drawn while a table is being
 * built.
 */
#include "activities/drag/paginas/comun.hpp"

#include "art/drag.hpp"
#include "pages/framework/clips_compartidos.hpp"

namespace curso::arrastre {

const std::vector<Par>& pares() {
  // Pages pick pairs by position, so the order matters: L3P4 uses indexes 14 to 29 and L8P3 uses
  // 20 to 29. A new pair in the middle would change their words.
  static const std::vector<Par> t = {
      {"Mexico", "Mexican"},     {"Chile", "Chilean"},       {"Peru", "Peruvian"},
      {"Brazil", "Brazilian"},   {"Argentina", "Argentinian"}, {"Colombia", "Colombian"},
      {"Spain", "Spanish"},      {"France", "French"},       {"Italy", "Italian"},
      {"Germany", "German"},     {"England", "English"},     {"Ireland", "Irish"},
      {"Portugal", "Portuguese"}, {"China", "Chinese"},      {"Japan", "Japanese"},
      {"India", "Indian"},       {"Canada", "Canadian"},     {"the USA", "American"},
      {"Australia", "Australian"}, {"Russia", "Russian"},    {"Egypt", "Egyptian"},
      {"Greece", "Greek"},       {"Turkey", "Turkish"},      {"Korea", "Korean"},
      {"Poland", "Polish"},      {"Sweden", "Swedish"},      {"Scotland", "Scottish"},
      {"Wales", "Welsh"},        {"Thailand", "Thai"},       {"Vietnam", "Vietnamese"},
  };
  return t;
}

rt::Point enRejilla(int i, int columnas, double x0, double y0, double dx, double dy) {
  // With 3 columns, cell 4 is column 1, row 1: from (230, 70) with steps 180 and 36 it lands at
  // (410, 106).
  return {x0 + (i % columnas) * dx, y0 + (i / columnas) * dy};
}

ClipDePagina clipMal(const std::string& nombre, const std::string& clase, int desde, int hasta) {
  return {nombre, desde, hasta, [clase] { return feedbackMal(clase); }};
}

ClipDePagina clipBien(const std::string& nombre, int desde, int hasta) {
  return {nombre, desde, hasta, [] { return feedbackBien("feedbackBien"); }};
}

std::vector<AccionClip> alMarco2(const std::vector<std::string>& clips) {
  std::vector<AccionClip> a;
  for (const auto& c : clips) a.push_back(detenEn(c, 2));
  return a;
}

std::pair<GrupoDePagina, ClipDePagina> dosOpciones(int k, int marco, int hasta, const Oracion& o) {
  GrupoDePagina g;
  g.grupo = {.digito = k + 1, .letra = static_cast<char>('a' + k), .marco = marco, .items = 2,
             .forma = Forma::DosOpciones};
  g.hasta = hasta;
  g.ancho = 150;
  g.anchoRotulo = 120;
  // The two items swap places from one set to the next.
  const rt::Point izquierda{330, 330}, derecha{530, 330};
  // Only the start places swap, so the right item is on the left for k = 0 and on the right for k
  // = 1. The targets stay put.
  const bool alReves = k % 2 == 1;
  g.items = {{o.correcta, o.sujeto, alReves ? derecha : izquierda, {360, 190}},
             {o.otra, "Other word:", alReves ? izquierda : derecha, {360, 250}}};
  ClipDePagina texto{"", marco, hasta, [t = std::string(o.antes)] {
                       auto f = art::drag::line(t, 520);
                       f->x = 240;
                       f->y = 150;
                       return f;
                     }};
  return {g, texto};
}

GrupoDePagina conSalto(int k, int marco, int hasta, int n, int primerPar) {
  GrupoDePagina g;
  g.grupo = {.digito = k + 1, .letra = static_cast<char>('a' + k), .marco = marco, .items = n,
             .final = Final::Salta, .destino = "buena" + std::to_string(k + 1), .fallo = "audioMal_mc"};
  g.hasta = hasta;
  // Item i starts in cell i - 1 of a 3 x 2 grid; its target in cell (5 (i - 1)) mod n of 2 x 3.
  for (int i = 1; i <= n; ++i) {
    // The 30 is the length of the table in pares(), so a set that runs past the end takes its
    // words from the start again.
    const Par& p = pares()[static_cast<std::size_t>((primerPar + i - 1) % 30)];
    // For n = 6 the target cells run 0, 5, 4, 3, 2, 1, and for n = 3 they run 0, 2, 1. An n
    // divisible by 5 would put several targets in one cell.
    g.items.push_back({p.nacionalidad, p.pais, enRejilla(i - 1, 3, 230, 70, 180, 36),
                       enRejilla((5 * (i - 1)) % n, 2, 336, 180, 270, 40)});
    // No sound or tick of its own: a placed item and its target only show the placed look.
    const std::string item = "btn" + std::to_string(i) + g.grupo.letra;
    g.grupo.alAcertarItem.push_back(alMarco2({item, item + "Target"}));
  }
  return g;
}

}  // namespace curso::arrastre
