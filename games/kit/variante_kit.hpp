#pragma once
// What the four arcade games of page 7 (lessons 2, 5, 7 and 8) do differently with the one kit
// they share: one row per game, read by `KitJuego` (kit_juego.hpp).
#include <cstdint>
#include <string>

namespace curso {

// The game runs on the page's own timeline, or in a clip of its own placed on the page.
enum class Disposicion { LineaDePagina, ClipDeJuego };
// The stored sound setting: the key "volume" (0 off, 1 on) or "mute" (1 off, 0 on).
enum class ClaveSonido { Volume, Mute };
// Its key in the store "game".
constexpr const char* nombreDeClave(ClaveSonido c) { return c == ClaveSonido::Mute ? "mute" : "volume"; }
// The banner pops in from nothing (scale 0) or only fades in.
enum class EstiloAviso { Salto, Fundido };
// The kit's countdown: none, or `TIMER` once a second from `segundos` down.
enum class Reloj { Ninguno, CuentaAtras };
// How the buttons answer the pointer (no effect on play).
enum class TactoBotones {
  Opacidad,   // roll-over to alpha 1, roll-out to 0.7
  Tinte,      // roll-over tinted white, roll-out tinted black
  Pulsacion,  // press to alpha 1 (or the background darkened), release anywhere back
};

// A library sound, the offset into it at which it starts and its channel's volume.
struct SonidoKit {
  std::string nombre;
  double desdeMs = 0;
  double volumen = 1;
};

struct VarianteKit {
  int leccion;
  Disposicion disposicion;

  ClaveSonido claveSonido;
  bool conBotonSonido;  // `btn_sound`; lesson 7 switches sound on its settings screen
  double fundidoSonidoMs;

  std::string botonInicio;    // the start button's name inside the message clip
  bool enterEnMensaje;        // ENTER acts on the message clip's screens
  std::string avisoInicio;    // a banner at the start, play beginning `esperaInicioMs` later
  double esperaInicioMs = 0;
  bool conBotonPantalla;      // `btn_screen`, the full-screen toggle
  bool conBotonPausa;         // `btn_pause`, the pause toggle

  EstiloAviso estiloAviso;
  SonidoKit sonidoAviso;

  Reloj reloj;
  int segundos = 0;          // the length of a game on the countdown
  bool relojQuietoEnPausa;   // the countdown skips its seconds while the game is paused

  double finAResultadoMs;    // from the end of a game to the result screen
  // The result screen: the message clip's frame 2, which stays (`ultimoMarcoResultado` 2) or
  // plays on to its last frame. A click (or ENTER) while it shows frame 2 shows the start screen.
  int ultimoMarcoResultado;
  bool vuelveAlInicioDesdeResultado;
  // The result texts: label, the number in its colour, and what follows it.
  std::string textoPuntaje, textoMejor, colorNumero, trasNumero;
  std::string claseTextosResultado;  // the clip in `score_mc` with the two result fields
  SonidoKit sonidoResultado;
  int marcoSonidoResultado;          // the message clip's frame where it plays
  bool mejorEnMemoria;               // a best kept in memory over the page visit as well
  // The message clip's frame where the game hands back to the page; 0: the game itself does.
  int marcoDevolucion;

  SonidoKit musica;

  TactoBotones tacto;
  SonidoKit sonidoTacto;         // toggles (and, pressed, every button of the game-clip layout)
  SonidoKit sonidoTactoInicio;   // the start button, page-timeline layout
  std::string hijoTactoInicio;   // the start button's part that is tinted on roll-over
  std::uint32_t tinteInicio;
  double cantidadTinteInicio;
  double duracionTinteInicioMs;
};

// The row of lesson 2, 5, 7 or 8; any other lesson throws std::out_of_range.
const VarianteKit& varianteKit(int leccion);

}  // namespace curso
