#pragma once

namespace curso {

// Frames of a screen's message pop-up that a counted failure leads to.
inline constexpr int kMarcoErrorConexion = 4;  // connection error, with a retry
inline constexpr int kMarcoErrorFinal = 5;     // past the retry limit

// The retry counter `reintentos`: set to 1 when a screen starts its requests; each counted
// input/output failure shows frame 4 while the counter is at most 3, frame 5 after that, and
// then adds 1. A successful reply does not reset it.
class Reintentos {
 public:
  void iniciar() { reintentos_ = 1; }
  // Counts one failure and returns the pop-up frame to show for it.
  int registrarFallo() {
    const int marco = reintentos_ > 3 ? kMarcoErrorFinal : kMarcoErrorConexion;
    ++reintentos_;
    return marco;
  }
  unsigned valor() const { return reintentos_; }

 private:
  unsigned reintentos_ = 1;
};

}  // namespace curso
