#include "activities/drag/paginas/comun.hpp"

#include "activities/drag/piezas.hpp"
#include "pages/framework/clips_compartidos.hpp"

namespace curso::arrastre {

const std::vector<Par>& pares() {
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
  return {x0 + (i % columnas) * dx, y0 + (i / columnas) * dy};
}

ClipDePagina clipMal(const std::string& nombre, const std::string& clase, int desde, int hasta) {
  return {nombre, desde, hasta, [clase] { return feedbackMal(clase); }};
}

ClipDePagina clipBien(const std::string& nombre, int desde, int hasta) {
  return {nombre, desde, hasta, [] { return feedbackBien("feedbackBien"); }};
}

std::vector<Accion> alMarco2(const std::vector<std::string>& clips) {
  std::vector<Accion> a;
  for (const auto& c : clips) a.push_back({Paso::Marco2, c});
  return a;
}

}  // namespace curso::arrastre

namespace curso::arrastre {

std::pair<GrupoDePagina, ClipDePagina> dosOpciones(int k, int marco, int hasta, const Oracion& o) {
  GrupoDePagina g;
  g.grupo = {.digito = k + 1, .letra = static_cast<char>('a' + k), .marco = marco, .items = 2,
             .forma = Forma::DosOpciones};
  g.hasta = hasta;
  g.ancho = 150;
  g.anchoRotulo = 120;
  // The two items swap places from one set to the next.
  const rt::Point izquierda{330, 330}, derecha{530, 330};
  const bool alReves = k % 2 == 1;
  g.items = {{o.correcta, o.sujeto, alReves ? derecha : izquierda, {360, 190}},
             {o.otra, "Other word:", alReves ? izquierda : derecha, {360, 250}}};
  ClipDePagina texto{"", marco, hasta, [t = std::string(o.antes)] {
                       auto f = frase(t, 520);
                       f->x = 240;
                       f->y = 150;
                       return f;
                     }};
  return {g, texto};
}

}  // namespace curso::arrastre
