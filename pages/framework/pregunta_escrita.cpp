/*
 * Typed answers are graded by exact comparison against a list of spellings expanded beforehand.
 * grafiasAceptadas builds that list through enForma, and revisarCampo passes it to
 * comprobarRespuesta with the field's text. Nothing is kept here between calls, so the caller
 * holds both the list and the copied text.
 */
#include "pages/framework/pregunta_escrita.hpp"

#include <algorithm>

#include "runtime/stage.hpp"

namespace curso {

namespace {

char mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string enForma(std::string_view s, FormaCaso forma) {
  std::string out(s);
  switch (forma) {
    case FormaCaso::ComoEscrita: break;
    case FormaCaso::Mayusculas: std::transform(out.begin(), out.end(), out.begin(), mayuscula); break;
    case FormaCaso::Minusculas: std::transform(out.begin(), out.end(), out.begin(), minuscula); break;
    case FormaCaso::PrimeraCapital:
      std::transform(out.begin(), out.end(), out.begin(), minuscula);
      if (!out.empty()) out[0] = mayuscula(out[0]);
      break;
    case FormaCaso::CadaPalabraCapital: {
      bool inicio = true;
      for (char& c : out) {
        c = inicio ? mayuscula(c) : minuscula(c);
        // Set after the character is converted, so only a space opens a new word: "ice-cream VAN"
        // becomes "Ice-cream Van".
        inicio = c == ' ';
      }
      break;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> grafiasAceptadas(std::string_view respuesta,
                                          const std::vector<FormaCaso>& formas) {
  std::vector<std::string> out;
  for (;;) {
    const std::size_t barra = respuesta.find('/');
    // With no slash left, `barra` is npos and this takes the whole remainder; "A/" still gives a
    // last, empty piece.
    const std::string_view una = respuesta.substr(0, barra);
    for (FormaCaso forma : formas) {
      std::string g = enForma(una, forma);
      // Forms can coincide: "am" as written and in small letters is stored once.
      if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(std::move(g));
    }
    if (barra == std::string_view::npos) return out;
    respuesta.remove_prefix(barra + 1);
  }
}

ResultadoRespuesta comprobarRespuesta(std::string_view texto,
                                      const std::vector<std::string>& aceptadas) {
  // Tested before the search, so an empty spelling in the list can never count as right.
  if (texto.empty()) return ResultadoRespuesta::Vacia;
  return std::find(aceptadas.begin(), aceptadas.end(), texto) != aceptadas.end()
             ? ResultadoRespuesta::Correcta
             : ResultadoRespuesta::Incorrecta;
}

ResultadoRespuesta revisarCampo(rt::TextField& campo, std::string& copia,
                                const std::vector<std::string>& aceptadas) {
  // Copied before the field may be emptied below, which would lose what was typed.
  copia = campo.text();
  const ResultadoRespuesta r = comprobarRespuesta(copia, aceptadas);
  if (r == ResultadoRespuesta::Incorrecta) campo.setText("");
  return r;
}

void tomaElFoco(rt::TextField& campo) {
  campo.theStage().setFocus(&campo);
  campo.caretEnd();
}

}  // namespace curso
