/*
 * Drives several question pages from one table of descriptions, so that a page differs from
 * another by its data and not by its code. For a description, acciones() turns the narrator's cues
 * and the stops into the base class's frame actions, and the constructor then places the cards,
 * answer areas and feedback clips around those same stops. Stops and items are parallel lists,
 * paired by index. A page with a ball takes a separate path, because its try-again clip looks up
 * the ball and the wrong area by fixed names when it ends.
 */
#include "activities/choice/paginas_pregunta.hpp"

#include "art/choice.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;
constexpr double kFilaOpciones = 320;

// A resting stand-in for the try-again clip between the statements' stops.
std::shared_ptr<rt::Clip> reposoMalo() {
  // One resting frame is enough: the try-again clip's ending only sends the clip named "mala" to
  // frame 1, and this gives that call something to land on.
  auto c = std::make_shared<rt::Clip>(1);
  c->restOnEveryFrame();
  return c;
}

// The right index follows the order {"True", "False"}: a true statement gives 0, a false one 1.
ItemPregunta vf(const char* texto, bool verdadera) { return {texto, {"True", "False"}, verdadera ? 0 : 1}; }

}  // namespace

// Each entry needs as many stops as items, with the stops rising and lying between the opening and
// closing cues. The right answer of an item is a zero-based index into its options. The table is
// static, so the text pointers and references taken from it stay valid.
const std::vector<DescripcionPreguntas>& paginasPregunta() {
  static const std::vector<DescripcionPreguntas> t = {
      {.leccion = 2, .pagina = 3, .narrador = "girl", .narradorSeMueve = false,
       .apertura = {{25, 164}}, .cierre = {605, 670},
       .paradas = {235, 301, 367, 433, 499, 565},
       .bien = "gol_81", .mal = {}, .nombreMal = "respuestaMal_mc",
       .claseBien = "true1_76", .claseMal = "false1_72", .conPelota = false,
       .instruccion = "Read each sentence. Is it true or false?", .encabezado = "Statement",
       .items = {vf("People in Brazil speak Portuguese.", true),
                 vf("A person from Japan is Chinese.", false),
                 vf("French is the language of France.", true),
                 vf("In Germany, people speak Italian.", false),
                 vf("A person from Peru is Peruvian.", true),
                 vf("Mexican people speak Greek at home.", false)}},
      {.leccion = 2, .pagina = 4, .narrador = "boy", .narradorSeMueve = true,
       .apertura = {{29, 185}}, .cierre = {431, 468},
       .paradas = {228, 257, 287, 317, 346, 376},
       .bien = "feedbackBien", .mal = {}, .nombreMal = "mal_mc",
       .claseBien = "medallagra01_bolivia1_124", .claseMal = "medallagra01_112", .conPelota = false,
       .instruccion = "Choose the right answer.", .encabezado = "Question",
       .items = {{"She is from Italy. What language does she speak?", {"Spanish", "Italian", "Greek"}, 1},
                 {"He lives in Canada. He is...", {"Canadian", "Mexican", "Chilean"}, 0},
                 {"What language do people speak in Egypt?", {"English", "Arabic"}, 1},
                 {"They are from China. They are...", {"Japanese", "Korean", "Chinese"}, 2},
                 {"Paulo is from Brazil. He is...", {"Brazilian", "Bolivian"}, 0},
                 {"Where are you from if you are Australian?", {"Austria", "Australia", "Argentina"}, 1}}},
      {.leccion = 7, .pagina = 3, .narrador = "boy", .narradorSeMueve = false,
       .apertura = {{34, 161}, {180, 232}}, .cierre = {667, 706},
       .paradas = {275, 324, 373, 422, 471, 520, 569, 617},
       .bien = "bien_der_65",
       // Its end puts the ball back on the spot and the resting stand-in in the wrong area's place.
       .mal = {.ultimo = 75,
               .alTerminar =
                   [](rt::Clip& p) {
                     // Both clips are found by instance name on the frame where the page then
                     // stands, so the constructor has to keep a "pelota_mc" and a "mala" there.
                     p.get<rt::Clip>("pelota_mc").gotoAndStop(1);
                     p.get<rt::Clip>("mala").gotoAndStop(1);
                   }},
       .nombreMal = "respuestaMal_mc",
       .claseBien = "true1_59", .claseMal = "false1_57", .conPelota = true,
       .instruccion = "Make or do? Is the sentence true or false?", .encabezado = "Statement",
       .items = {vf("We say \"do your homework\".", true), vf("We say \"make the dishes\".", false),
                 vf("We say \"make a mistake\".", true), vf("We say \"do a cake\".", false),
                 vf("We say \"make a phone call\".", true), vf("We say \"make some exercise\".", false),
                 vf("We say \"do the shopping\".", true), vf("We say \"do a decision\".", false)}},
      {.leccion = 7, .pagina = 4, .narrador = "girl", .narradorSeMueve = false,
       .apertura = {{33, 163}}, .cierre = {420, 439},
       .paradas = {208, 226, 244, 262, 280, 298, 316, 334, 352, 370},
       .bien = "feedbackBien", .mal = {}, .nombreMal = "respuestaMal_mc",
       .claseBien = "true1_76", .claseMal = "false1_162", .conPelota = false,
       .instruccion = "Make or do? Choose the word that goes with the phrase.", .encabezado = "Phrase",
       .items = {{"___ a noise", {"make", "do"}, 0},     {"___ the housework", {"make", "do"}, 1},
                 {"___ your bed", {"make", "do"}, 0},    {"___ an exam", {"make", "do"}, 1},
                 {"___ a plan", {"make", "do"}, 0},      {"___ me a favour", {"make", "do"}, 1},
                 {"___ friends", {"make", "do"}, 0},     {"___ the washing", {"make", "do"}, 1},
                 {"___ a wish", {"make", "do"}, 0},      {"___ your best", {"make", "do"}, 1}}},
  };
  return t;
}

namespace {

std::vector<AccionPagina> acciones(const DescripcionPreguntas& d) {
  std::vector<AccionPagina> a;
  // One switch for the whole page: the narrator is either moved or shown at a cue, as
  // narradorSeMueve says. Pose 2 opens a stretch of speech and pose 1 closes it.
  auto cue = [&](int marco, int pose) {
    a.push_back(d.narradorSeMueve ? mueve(marco, d.narrador, pose) : muestra(marco, d.narrador, pose));
  };
  // An opening may have several stretches: {34, 161} and {180, 232} give pose 2 at 34, pose 1 at
  // 161, pose 2 at 180 and pose 1 at 232.
  for (const auto& [habla, calla] : d.apertura) {
    cue(habla, 2);
    cue(calla, 1);
  }
  for (int f : d.paradas) a.push_back(parada(f));
  cue(d.cierre.first, 2);
  cue(d.cierre.second, 1);
  return a;
}

}  // namespace

PaginaPreguntas::PaginaPreguntas(const DescripcionPreguntas& d)
    : PaginaParadas(d.leccion, d.pagina, acciones(d)) {
  const int N = marcos().exit;
  const int primera = d.paradas.front();
  const int total = static_cast<int>(d.items.size());
  narradorEn(d.narrador, 2, N);
  // Leaves one frame before the first stop, where the first item's card takes the same place: with
  // a first stop of 235 it stands on 2 to 234.
  place(2, primera - 1, "instruccion", [texto = std::string(d.instruccion)] {
    return art::at(art::itemCard("Activity", texto), art::centred(560), 40);
  });
  for (int k = 1; k <= total; ++k) {
    const ItemPregunta& item = d.items[k - 1];
    // The loop counts items but reads the stop by the same index, so a list of stops shorter than
    // the items would be read past its end.
    const int stop = d.paradas[k - 1];
    // The item stays shown, answered, until the next one comes; its areas stand on its stop
    // frame only, so an answered item cannot release the next one.
    const int hasta = k < total ? d.paradas[k] - 1 : d.cierre.first - 1;
    // With stops 235 and 301, item 1 stands on 235 to 300; the last item, at 565, stays to 604,
    // the frame before the closing cue at 605. The texts are copied into the factory, as k and the
    // joined heading do not outlive this pass.
    place(stop, hasta, "item" + std::to_string(k),
          [encabezado = std::string(d.encabezado) + " " + std::to_string(k) + " of " + std::to_string(total),
           texto = std::string(item.texto)] { return art::at(art::itemCard(encabezado, texto), art::centred(560), 40); });
    const int n = static_cast<int>(item.opciones.size());
    int malas = 0;
    for (int i = 0; i < n; ++i) {
      const bool correcta = i == item.correcta;
      const std::string clase = correcta ? d.claseBien : d.claseMal;
      // The ball page needs the plain name "mala" because the end of its try-again clip asks for
      // it. That name carries no counter, so such a page must have one wrong option per item, as
      // its true-or-false statements do. Elsewhere the wrong areas are numbered from 1 within each
      // item.
      const std::string nombre = d.conPelota ? (correcta ? "buena" : "mala")
                                             : nombreDeArea(clase, k, correcta ? 1 : ++malas);
      const double x = art::xInRow(n, i);
      // The option's look is made afresh for the frame number the area asks for, so the same text
      // and right-or-wrong flag serve its different states.
      place(stop, stop, nombre, [clase, correcta, x, texto = std::string(item.opciones[i])] {
        return art::at(std::make_shared<OpcionRespuesta>(
                            clase, [texto, correcta](int marco) { return art::option(texto, marco, correcta); }),
                        x, kFilaOpciones);
      });
    }
    if (d.conPelota) {
      // The ball of each statement stays kicked until the next; the try-again clip may end
      // on any later frame, so a ball is always there and, between the statements' stops, a
      // resting stand-in takes the wrong area's name.
      // (The play button starts a resting try-again clip too, from frame 2 on.)
      const int desde = k == 1 ? 2 : stop, bola = k < total ? d.paradas[k] - 1 : N;
      // With stops 275 and 324, the first ball stands on 2 to 323 and the second takes over on
      // 324; the last one stays to the page's exit.
      place(desde, bola, "pelota_mc", [] { return art::at(art::ball(), art::centred(240), 400); });
      if (k == 1) place(2, stop - 1, "mala", reposoMalo);
      place(stop + 1, bola, "mala", reposoMalo);
    }
  }
  // The praise keeps one instance name on these pages and only its class changes, while the
  // try-again clip's name comes from the description.
  place(2, N, "respuestaBien_mc", [clase = std::string(d.bien)] { return feedbackBien(clase); });
  // The definition is copied into the factory. Where the description leaves it as {}, the clip is
  // built from the definition's default values.
  place(2, N, d.nombreMal, [mal = d.mal] { return std::make_shared<FeedbackMal>(mal); });
}

}  // namespace curso
