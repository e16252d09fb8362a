/*
 * Builds the table of question pages on first use and hands the same rows to every caller. A row
 * is only data: the narrator's cue frames, the frames where the page waits, the feedback clips,
 * the answer areas with their click steps, and the questions. paradas and items run in parallel,
 * one stop per item, so both lists must keep the same length. In each row the frames rise from the
 * opening through the stops to the closing. Clip names tie the parts together: the clip that a
 * wrong area starts must be the one named in nombreMal.
 */
#include "activities/choice/preguntas_eleccion.hpp"

namespace curso {

namespace {

// Makes a two-option item with "True" on the left. The index follows the order of the list: true
// gives 0 and false gives 1, so "A person from Japan is Chinese." with false makes "False" the
// right option. Swapping the two words without the indices would turn every answer round.
ItemPregunta vf(const char* texto, bool verdadera) { return {texto, {"True", "False"}, verdadera ? 0 : 1}; }

}  // namespace

// The rows live until the program ends, so a caller may keep a reference to one instead of copying
// it.
const std::vector<DescripcionPreguntas>& paginasPregunta() {
  // Filled on the first call only. The designated fields have to stay in the order their struct
  // declares them, and a field left out takes its default value.
  static const std::vector<DescripcionPreguntas> t = {
      {.leccion = 2, .pagina = 3, .narrador = "girl", .narradorSeMueve = false,
       .apertura = {{25, 164}}, .cierre = {{605, 2}, {670, 1}},
       .paradas = {235, 301, 367, 433, 499, 565},
       .bien = {.ultimo = 120}, .mal = {}, .nombreMal = "respuestaMal_mc",
       .areaBien = claseBien("true1_76"), .areaMal = claseMal("false1_72"), .conPelota = false,
       .instruccion = "Read each sentence. Is it true or false?", .encabezado = "Statement",
       .items = {vf("People in Brazil speak Portuguese.", true),
                 vf("A person from Japan is Chinese.", false),
                 vf("French is the language of France.", true),
                 vf("In Germany, people speak Italian.", false),
                 vf("A person from Peru is Peruvian.", true),
                 vf("Mexican people speak Greek at home.", false)}},
      {.leccion = 2, .pagina = 4, .narrador = "boy", .narradorSeMueve = true,
       .apertura = {{29, 185}}, .cierre = {{431, 2}, {468, 1}},
       .paradas = {228, 257, 287, 317, 346, 376},
       .bien = {}, .mal = {}, .nombreMal = "mal_mc",
       // Each area marks itself chosen, once, and starts its feedback.
       .areaBien = {"medallagra01_bolivia1_124", true, true, {juegaDesde("respuestaBien_mc", 2), avanza(kPropio)}},
       .areaMal = {"medallagra01_112", false, true, {juegaDesde("mal_mc", 2), avanza(kPropio)}},
       .conPelota = false,
       .instruccion = "Choose the right answer.", .encabezado = "Question",
       .items = {{"She is from Italy. What language does she speak?", {"Spanish", "Italian", "Greek"}, 1},
                 {"He lives in Canada. He is...", {"Canadian", "Mexican", "Chilean"}, 0},
                 {"What language do people speak in Egypt?", {"English", "Arabic"}, 1},
                 {"They are from China. They are...", {"Japanese", "Korean", "Chinese"}, 2},
                 {"Paulo is from Brazil. He is...", {"Brazilian", "Bolivian"}, 0},
                 {"Where are you from if you are Australian?", {"Austria", "Australia", "Argentina"}, 1}}},
      {.leccion = 7, .pagina = 3, .narrador = "boy", .narradorSeMueve = false,
       .apertura = {{34, 161}, {180, 232}}, .cierre = {{667, 2}, {706, 1}},
       .paradas = {275, 324, 373, 422, 471, 520, 569, 617},
       .bien = {.ultimo = 72},
       // Its end puts the ball back on the spot and the resting stand-in in the wrong area's place.
       .mal = {.ultimo = 75,
               .alTerminar =
                   [](rt::Clip& p) {
                     // A click on either area sent the ball to frame 2; unless it goes back to
                     // frame 1, the next kick would find it there already and show no change.
                     p.get<rt::Clip>("pelota_mc").gotoAndStop(1);
                     // Found by name like the ball, so this callback suits only a page that holds
                     // both clips.
                     p.get<rt::Clip>("mala").gotoAndStop(1);
                   }},
       .nombreMal = "respuestaMal_mc",
       // Each area shows itself chosen, starts its feedback and kicks the ball.
       .areaBien = {"true1_59", true, true,
                    {detenEn(kPropio, 2), juegaDesde("respuestaBien_mc", 2), detenEn("pelota_mc", 2)}},
       .areaMal = {"false1_57", false, true,
                   {detenEn(kPropio, 2), juegaDesde("respuestaMal_mc", 2), detenEn("pelota_mc", 2)}},
       .conPelota = true,
       .instruccion = "Make or do? Is the sentence true or false?", .encabezado = "Statement",
       .items = {vf("We say \"do your homework\".", true), vf("We say \"make the dishes\".", false),
                 vf("We say \"make a mistake\".", true), vf("We say \"do a cake\".", false),
                 vf("We say \"make a phone call\".", true), vf("We say \"make some exercise\".", false),
                 vf("We say \"do the shopping\".", true), vf("We say \"do a decision\".", false)}},
      {.leccion = 7, .pagina = 4, .narrador = "girl", .narradorSeMueve = false,
       .apertura = {{33, 163}}, .cierre = {{420, 2}, {439, 1}},
       .paradas = {208, 226, 244, 262, 280, 298, 316, 334, 352, 370},
       .bien = {}, .mal = {}, .nombreMal = "respuestaMal_mc",
       .areaBien = claseBien("true1_76"), .areaMal = claseMal("false1_162"), .conPelota = false,
       .instruccion = "Make or do? Choose the word that goes with the phrase.", .encabezado = "Phrase",
       .items = {{"___ a noise", {"make", "do"}, 0},     {"___ the housework", {"make", "do"}, 1},
                 {"___ your bed", {"make", "do"}, 0},    {"___ an exam", {"make", "do"}, 1},
                 {"___ a plan", {"make", "do"}, 0},      {"___ me a favour", {"make", "do"}, 1},
                 {"___ friends", {"make", "do"}, 0},     {"___ the washing", {"make", "do"}, 1},
                 {"___ a wish", {"make", "do"}, 0},      {"___ your best", {"make", "do"}, 1}}},
  };
  return t;
}

}  // namespace curso
