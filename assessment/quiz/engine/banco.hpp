#pragma once
// A quiz's question bank: the texts its timeline shows and the answers it expects.
#include <array>
#include <cstddef>

namespace curso {

// A typed question: its sentence, the gap drawn as a run of underscores, and the expected answer
// as the bank writes it ("A/B" for an item with two acceptable answers).
struct PreguntaBanco {
  const char* titulo;
  const char* respuesta;
};

inline constexpr std::size_t kPreguntasQuiz = 14;
using BancoEscrito = std::array<PreguntaBanco, kPreguntasQuiz>;

// A choice question: its sentence (with its gap) and its four options in screen order.
struct PreguntaOpciones {
  const char* titulo;
  std::array<const char*, 4> opciones;
};
using BancoOpciones = std::array<PreguntaOpciones, kPreguntasQuiz>;

}  // namespace curso
