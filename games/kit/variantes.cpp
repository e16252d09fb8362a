/*
 * Holds the settings table of the arcade games, one constant row per game, and the lookup that
 * picks a row by lesson number. The rows pair up: lessons 2 and 8 run on the page's timeline,
 * store the sound under volume and play against a countdown of 90 and 180 seconds, while lessons 5
 * and 7 run in their own clip, store it under mute and have no kit countdown. Members a row leaves
 * out, such as segundos in lessons 5 and 7, take the default from VarianteKit. Designated
 * initialisers must follow the order in which the struct declares its members.
 */
#include <stdexcept>
#include <string>

#include "games/kit/variante_kit.hpp"

namespace curso {

namespace {

// clang-format off
const VarianteKit kVariantes[] = {
    // Lesson 2, the ski run: on the page's timeline.
    {.leccion = 2, .disposicion = Disposicion::LineaDePagina,
     .claveSonido = ClaveSonido::Volume, .conBotonSonido = true, .fundidoSonidoMs = 500,
     .botonInicio = "btn_start", .enterEnMensaje = true, .avisoInicio = "",
     .conBotonPantalla = true, .conBotonPausa = false,
     .estiloAviso = EstiloAviso::Salto, .sonidoAviso = {"snd_infoL2P7", 60, 0.3},
     .reloj = Reloj::CuentaAtras, .segundos = 90, .relojQuietoEnPausa = true,
     .finAResultadoMs = 3000, .ultimoMarcoResultado = 2, .vuelveAlInicioDesdeResultado = true,
     .textoPuntaje = "Score: ", .textoMejor = "High score: ", .colorNumero = "#D2F3FF", .trasNumero = "",
     .claseTextosResultado = "score_text_47", .sonidoResultado = {"snd_finishL2P7", 140, 1},
     .marcoSonidoResultado = 2, .mejorEnMemoria = false, .marcoDevolucion = 0,
     .musica = {"snd_bgL2P7", 0, 0.2},
     .tacto = TactoBotones::Opacidad, .sonidoTacto = {"snd_soundL2P7", 100, 0.1},
     .sonidoTactoInicio = {"snd_startL2P7", 40, 1}, .hijoTactoInicio = "txt",
     .tinteInicio = 0xB1EBFF, .cantidadTinteInicio = 1, .duracionTinteInicioMs = 100},
    // Lesson 5, the runner: a game clip.
    {.leccion = 5, .disposicion = Disposicion::ClipDeJuego,
     .claveSonido = ClaveSonido::Mute, .conBotonSonido = true, .fundidoSonidoMs = 200,
     .botonInicio = "btn_play_41", .enterEnMensaje = false, .avisoInicio = "",
     .conBotonPantalla = false, .conBotonPausa = true,
     .estiloAviso = EstiloAviso::Fundido, .sonidoAviso = {"snd_infoL5P7", 120, 2},
     .reloj = Reloj::Ninguno, .relojQuietoEnPausa = false,
     .finAResultadoMs = 3000, .ultimoMarcoResultado = 69, .vuelveAlInicioDesdeResultado = false,
     .textoPuntaje = "Your Score: ", .textoMejor = "Your High Score: ", .colorNumero = "#E93B6B",
     .trasNumero = " Points", .claseTextosResultado = "",
     .sonidoResultado = {"snd_resultL5P7", 220, 0.2},
     .marcoSonidoResultado = 69, .mejorEnMemoria = true, .marcoDevolucion = 69,
     .musica = {"snd_bgL5P7", 60, 0.2},
     .tacto = TactoBotones::Pulsacion, .sonidoTacto = {"snd_controlsL5P7", 50, 1},
     .sonidoTactoInicio = {"snd_controlsL5P7", 50, 1}, .hijoTactoInicio = "",
     .tinteInicio = 0, .cantidadTinteInicio = 0, .duracionTinteInicioMs = 0},
    // Lesson 7, the side-scroller: a game clip; its own per-frame clock, "Ready" before play.
    {.leccion = 7, .disposicion = Disposicion::ClipDeJuego,
     .claveSonido = ClaveSonido::Mute, .conBotonSonido = false, .fundidoSonidoMs = 100,
     .botonInicio = "btn_play_27", .enterEnMensaje = false, .avisoInicio = "Ready",
     .esperaInicioMs = 2500, .conBotonPantalla = false, .conBotonPausa = true,
     .estiloAviso = EstiloAviso::Fundido, .sonidoAviso = {"snd_infoL7P7", 120, 1},
     .reloj = Reloj::Ninguno, .relojQuietoEnPausa = false,
     .finAResultadoMs = 3500, .ultimoMarcoResultado = 2, .vuelveAlInicioDesdeResultado = true,
     .textoPuntaje = "Score: ", .textoMejor = "High score: ", .colorNumero = "#FF452E", .trasNumero = "",
     .claseTextosResultado = "", .sonidoResultado = {"snd_finishL7P7", 250, 1},
     .marcoSonidoResultado = 2, .mejorEnMemoria = false, .marcoDevolucion = 2,
     .musica = {"snd_bgL7P7", 30, 0.1},
     .tacto = TactoBotones::Pulsacion, .sonidoTacto = {"snd_controlsL7P7", 50, 1},
     .sonidoTactoInicio = {"snd_controlsL7P7", 50, 1}, .hijoTactoInicio = "",
     .tinteInicio = 0, .cantidadTinteInicio = 0, .duracionTinteInicioMs = 0},
    // Lesson 8, the falling blocks: on the page's timeline.
    {.leccion = 8, .disposicion = Disposicion::LineaDePagina,
     .claveSonido = ClaveSonido::Volume, .conBotonSonido = true, .fundidoSonidoMs = 500,
     .botonInicio = "btn_start", .enterEnMensaje = true, .avisoInicio = "",
     .conBotonPantalla = true, .conBotonPausa = false,
     .estiloAviso = EstiloAviso::Salto, .sonidoAviso = {"snd_infoL8P7", 60, 0.3},
     .reloj = Reloj::CuentaAtras, .segundos = 180, .relojQuietoEnPausa = false,
     .finAResultadoMs = 2500, .ultimoMarcoResultado = 40, .vuelveAlInicioDesdeResultado = true,
     .textoPuntaje = "Score: ", .textoMejor = "High score: ", .colorNumero = "#CBFE65", .trasNumero = "",
     .claseTextosResultado = "score_text_20", .sonidoResultado = {"snd_resultL8P7", 220, 0.1},
     .marcoSonidoResultado = 2, .mejorEnMemoria = false, .marcoDevolucion = 40,
     .musica = {"snd_bgL8P7", 30, 0.1},
     .tacto = TactoBotones::Tinte, .sonidoTacto = {"snd_soundL8P7", 100, 0.1},
     .sonidoTactoInicio = {"over_startL8P7", 120, 0.7}, .hijoTactoInicio = "bg_mc",
     .tinteInicio = 0xFF0000, .cantidadTinteInicio = 0.5, .duracionTinteInicioMs = 200},
};
// clang-format on

}  // namespace

// Returns a reference into the constant table, so callers may keep it for as long as the program
// runs and two calls for the same lesson give the same object. The rows hold std::string members,
// so a static initialiser in another translation unit cannot count on the table being filled yet;
// call this once main has started.
const VarianteKit& varianteKit(int leccion) {
  // The match is on the leccion member and not on the position in the table, so rows can be
  // reordered freely. The first match wins, which means a second row with the same lesson number
  // would never be reached.
  for (const auto& v : kVariantes)
    if (v.leccion == leccion) return v;
  // Reached only when no row matched: for lesson 3 the message reads "no arcade game in lesson 3".
  // A caller that takes the number from outside has to be ready for this exception, as there is no
  // default row.
  throw std::out_of_range("no arcade game in lesson " + std::to_string(leccion));
}

}  // namespace curso
