#pragma once
// `PreguntaEscrita`: the check of a typed answer against a closed list of accepted spellings,
// shared by the quizzes and the typed-answer pages.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text_field.hpp"

namespace curso {

// The case forms a question accepts of its expected answer.
enum class FormaCaso {
  ComoEscrita,         // exactly as the bank stores it
  Mayusculas,          // wholly in capitals
  Minusculas,          // wholly in small letters
  CadaPalabraCapital,  // every word with a capital initial, the rest small
  PrimeraCapital,      // a capital initial on the first word only, the rest small
};

// The accepted spellings of an expected answer: each listed case form of it, in that order,
// without repeats. A two-answer item "A/B" accepts the forms of A and then those of B; the
// joined text itself is not accepted. Case changes touch ASCII letters only.
std::vector<std::string> grafiasAceptadas(std::string_view respuesta,
                                          const std::vector<FormaCaso>& formas);

enum class ResultadoRespuesta { Vacia, Correcta, Incorrecta };

// The check: an empty text is no answer; otherwise right only when it equals an accepted
// spelling character for character (case-sensitive, nothing trimmed or normalised).
ResultadoRespuesta comprobarRespuesta(std::string_view texto,
                                      const std::vector<std::string>& aceptadas);

// The check of a question's input field: its text is copied unchanged into `copia` and checked;
// a wrong answer empties the field (the copy keeps what was typed). What each outcome leads to
// is the caller's.
ResultadoRespuesta revisarCampo(rt::TextField& campo, std::string& copia,
                                const std::vector<std::string>& aceptadas);

// The field the student types in next: it takes the keyboard focus, the caret at its end.
void tomaElFoco(rt::TextField& campo);

}  // namespace curso
