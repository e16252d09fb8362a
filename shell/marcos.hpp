#pragma once
// The frames of the shell's main timeline. Frame numbers run on across its scenes.

namespace curso::marco {

inline constexpr int kIntroFin = 256;  // the opening sequence: frames 1 to 256
inline constexpr int kLogin = 257;     // the login screen, last frame of the scene "login"
inline constexpr int kPrincipal = 258;  // the scene "main"
inline constexpr int kMenu = 259;       // the scene "unidad1": entry, waits for the lesson data
inline constexpr int kAsignacion = 273;  // assignment and the final-test request
inline constexpr int kMenuFin = 373;     // medal and the end of the menu build
inline constexpr int kCarga = 374;       // the scene "LOAD"
inline constexpr int kTotal = 374;

// Lesson k (1 to 8): its page marks and the buttons of the lesson and of its quiz.
constexpr int leccion(int k) { return 278 + 5 * k; }

inline constexpr const char* kEscenaLogin = "login";
inline constexpr const char* kEscenaPrincipal = "main";
inline constexpr const char* kEscenaMenu = "unidad1";
inline constexpr const char* kEscenaCarga = "LOAD";

}  // namespace curso::marco
