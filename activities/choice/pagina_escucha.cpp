#include "activities/choice/pagina_escucha.hpp"

#include <string>

#include "art/choice.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/pagina_paradas.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/loader.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

// The praise: 54 frames, started at its label "in".
constexpr FeedbackBien::Definicion kBien{.ultimo = 54, .conEtiquetaIn = true};

}  // namespace

// Hands back one of two objects built on first use and kept for the program's life. Their targets
// are instance names, so "audioBien_mc" and "audioMal_mc" must match the names placed at the end
// of the page's constructor.
const ClaseOpcion& claseEscucha(bool correcta) {
  static const ClaseOpcion bien{"S_107", true, false, {juegaDesde("sonidoboton", "in"), juegaDesde("audioBien_mc", "in")}};
  static const ClaseOpcion mal{"S_105", false, false, {juegaDesde("sonidoboton", "in"), juegaDesde("audioMal_mc", "in")}};
  return correcta ? bien : mal;
}

const std::vector<TurnoEscucha>& turnosEscucha() {
  // The number after the options is the zero-based index of the right one: Tom's 2 picks
  // "American".
  static const std::vector<TurnoEscucha> t = {
      {"indio", "S_104", 63, 261, 265, "Raj", "Hello! My name is Raj. I'm from India.",
       {"Indian", "Italian", "Chilean"}, 0, 0xE08A2E, 0x1F1A17, 0xB9825A, false},
      {"italiana", "S_112", 103, 335, 341, "Giulia", "Ciao! I'm Giulia. I'm from Rome, in Italy.",
       {"French", "Italian", "British"}, 1, 0x3AA55D, 0x6B3E21, 0xF1C9A5, true},
      {"china", "S_139", 80, 413, 418, "Mei", "Hi! I'm Mei. I'm from Beijing, in China.",
       {"Chinese", "Peruvian", "American"}, 0, 0xD9534F, 0x141414, 0xF3D2B0, true},
      {"nino_estadounidense", "S_145", 122, 490, 496, "Tom", "Hi there! I'm Tom. I live in New York, in the USA.",
       {"British", "Indian", "American"}, 2, 0x3B7DDD, 0xC99A4B, 0xF6D5BC, false},
      {"peruano", "S_151", 43, 579, 583, "Luis", "Hola! I'm Luis. I'm from Lima, Peru.",
       {"Chilean", "Peruvian", "Italian"}, 1, 0xB83A3A, 0x2A1C14, 0xC98E62, false},
      {"chileno", "S_179", 83, 651, 655, "Diego", "Hi! I'm Diego. I'm from Santiago, Chile.",
       {"Chilean", "Chinese", "French"}, 0, 0x274C8C, 0x3A2A20, 0xDDA97E, false},
      {"britanico", "S_65", 76, 732, 735, "Harry", "Hello! I'm Harry. I'm from London, in Britain.",
       {"American", "Peruvian", "British"}, 2, 0x6C4A9E, 0xB5703A, 0xF7D9C4, false},
      {"francesa", "S_88", 110, 806, 809, "Amelie", "Bonjour! I'm Amelie. I'm from Paris, France.",
       {"Italian", "French", "Indian"}, 1, 0x2F8F8A, 0x8A4B2A, 0xF2CDB2, true},
  };
  return t;
}

namespace {

// The actions come out in timeline order: the girl's opening cues, two stops per turn (261 and 265
// for the first), then her closing cues.
std::vector<AccionPagina> acciones() {
  std::vector<AccionPagina> a = {muestra(9, "girl", 2), muestra(234, "girl", 1)};
  for (const TurnoEscucha& t : turnosEscucha()) {
    a.push_back(parada(t.escucha));
    a.push_back(parada(t.respuesta));
  }
  a.push_back(muestra(880, "girl", 2));
  a.push_back(muestra(939, "girl", 1));
  return a;
}

class PaginaEscucha : public PaginaParadas {
 public:
  PaginaEscucha() : PaginaParadas(1, 3, acciones()) {
    const int N = marcos().exit;
    const auto& turnos = turnosEscucha();
    narradorEn("girl", 2, N);
    // Ends on 261 - 6 - 1 = 254, so the instruction leaves just before the first turn's card
    // arrives on 255.
    place(2, turnos.front().escucha - kAdelantoHabla - 1, "instruccion", [] {
      return art::at(art::itemCard("Activity", "Listen to each speaker. Then choose the speaker's nationality."),
                      art::centred(560), 40);
    });
    for (std::size_t i = 0; i < turnos.size(); ++i) {
      // The factories below keep this reference after the constructor ends, which holds because
      // the table is static; k is a local, so they copy it.
      const TurnoEscucha& t = turnos[i];
      const std::string k = std::to_string(i + 1);
      const int desde = t.escucha - kAdelantoHabla;
      place(desde, t.respuesta, "turno" + k, [&t, k] {
        return art::at(art::itemCard("Speaker " + k + " of 8",
                                      "Listen to " + std::string(t.nombre) + ". What nationality is " +
                                          (t.nina ? "she?" : "he?")),
                        art::centred(560), 40);
      });
      place(desde, t.respuesta, t.hablante, [&t] {
        return art::at(art::speaker(t.nombre, t.palabras, t.camisa, t.pelo, t.piel, t.nina), 230, 110);
      });
      // The speech clip is given the speaker's instance name, so that name must equal the one the
      // speaker was placed under just above.
      place(desde, t.respuesta, t.habla, [&t] {
        return std::make_shared<ClipReanuda>(ClipReanuda::hablante(t.finHabla, t.hablante));
      });
      const int n = static_cast<int>(t.opciones.size());
      int malas = 0;
      for (int j = 0; j < n; ++j) {
        const bool correcta = j == t.correcta;
        // The right area is numbered 1 and the wrong ones count up on their own: turn 1, whose
        // answer is index 0, asks for S_107 with 1, then S_105 with 1 and 2.
        const std::string nombre = nombreDeArea(claseEscucha(correcta).clase, static_cast<int>(i) + 1, correcta ? 1 : ++malas);
        const double x = art::xInRow(n, j);
        place(t.respuesta, t.respuesta, nombre, [correcta, x, texto = std::string(t.opciones[j])] {
          return art::at(std::make_shared<OpcionRespuesta>(claseEscucha(correcta),
                                                            [texto, correcta](int marco) {
                                                              return art::option(texto, marco, correcta);
                                                            }),
                          x, 340);
        });
      }
    }
    place(2, N, "sonidoboton", [] { return sonidoBoton(); });
    place(2, N, "audioBien_mc", [] { return std::make_shared<FeedbackBien>(kBien); });
    place(2, N, "audioMal_mc", [] { return feedbackMal("audioMal_mc"); });
  }
};

}  // namespace

void registrarEscucha(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L1P3", [] { return std::make_shared<PaginaEscucha>(); });
}

}  // namespace curso
