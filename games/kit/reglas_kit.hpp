#pragma once
// The kit's rules on stored values and result texts, apart from any display.
#include <optional>
#include <string>

#include "games/kit/variante_kit.hpp"
#include "runtime/value.hpp"

namespace curso {

// A stored value read as a number: a finite number, or a text that holds one decimal number
// (blanks around it allowed). Anything else, and nothing stored, reads as no number.
std::optional<double> comoNumero(const std::optional<rt::Value>& guardado);

// Whether a result becomes the stored best: the first one does whatever it is (0 and below
// too), a greater one replaces the best, an equal or lower one does not. A stored best that is
// no number counts as none.
bool esNuevoMejor(const std::optional<rt::Value>& guardado, double score);

// The best that a row keeping the best of the page visit in memory stores after a result: the
// greatest of the visit's best so far (0 when the page opens), the stored best (when it reads as a
// number) and the score. So a stored best no higher than the visit's own never lowers it.
double mejorTrasResultado(double mejorDeLaVisita, const std::optional<rt::Value>& guardado, double score);

// Whether the stored sound setting turns the sound off: `volume` 0, or `mute` 1. Missing or no
// number leaves the sound on.
bool sonidoApagado(const VarianteKit& v, const std::optional<rt::Value>& guardado);

// A number as the result texts show it: whole numbers without a decimal point.
std::string comoTexto(double n);

// One result line: the label, the number in the row's colour, and what follows it.
std::string lineaResultado(const VarianteKit& v, const std::string& etiqueta, double n);

}  // namespace curso
