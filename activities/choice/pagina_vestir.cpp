// Lesson 3, page 3: dress the man or the woman, part by part, then finish.
#include "activities/choice/pagina_vestir.hpp"

#include <stdexcept>

#include "art/choice.hpp"
#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/pagina_paradas.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/loader.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

using B = BotonVestir::Tipo;

// Parts whose buttons run in order: copies `copia`.. with suffixes `sufijo`.., from variant `desde`.
void serie(std::vector<BotonVestir>& t, const char* parte, int copia, int sufijo, int desde, int cuantos) {
  // Copy, suffix and variant climb together: for "ojos" (2, 95, 2, 6) the first button is
  // boton1copia2_95 with "dos" and the last boton1copia7_100 with "siete".
  for (int i = 0; i < cuantos; ++i)
    t.push_back({"boton1copia" + std::to_string(copia + i) + "_" + std::to_string(sufijo + i), B::Parte, parte,
                 numeral(desde + i)});
}
// Parts whose buttons do not: (copy, suffix) pairs in label order from variant `desde`.
void lista(std::vector<BotonVestir>& t, const char* parte, int desde, std::initializer_list<std::pair<int, int>> l) {
  // Only the variant counts up here, so the order of the pairs is what ties a button to its label:
  // for "cara", {13, 106} gets "dos" and the twelfth pair, {24, 117}, gets "trece".
  int k = desde;
  for (const auto& [copia, sufijo] : l)
    t.push_back({"boton1copia" + std::to_string(copia) + "_" + std::to_string(sufijo), B::Parte, parte, numeral(k++)});
}

// Builds the button table once for botonesVestir(). The order within a part matters twice: it
// assigns the labels and it sets the left-to-right order in which pantalla() lays the buttons out.
std::vector<BotonVestir> tablaBotones() {
  std::vector<BotonVestir> t = {
      {"boton1_71", B::Eleccion, "", "hombre"},
      {"boton1copia_73", B::Eleccion, "", "mujer"},
      {"boton1copia103_247", B::Fin, "", "hombrefin"},
      {"boton1copia50_137", B::Fin, "", "mujerfin"},
  };
  // Starting at 2 leaves variant 1, the look the clip begins with, without a button. Twelve pairs
  // from 2 reach 13, the variant count given for "cara" in partesMujer().
  lista(t, "cara", 2, {{13, 106}, {17, 110}, {21, 114}, {14, 107}, {18, 111}, {22, 115}, {15, 108}, {19, 112},
                       {23, 116}, {16, 109}, {20, 113}, {24, 117}});
  serie(t, "ojos", 2, 95, 2, 6);
  lista(t, "boca", 2, {{8, 101}, {9, 102}, {10, 103}, {11, 104}, {12, 105}, {51, 138}});
  lista(t, "lentes", 2, {{26, 119}, {27, 120}, {28, 121}, {29, 122}, {25, 118}});
  lista(t, "sombrero", 2, {{31, 140}, {32, 141}, {33, 142}, {30, 139}});
  lista(t, "bufanda", 2, {{34, 90}, {35, 91}, {36, 92}, {52, 93}});
  serie(t, "polera", 37, 123, 2, 4);
  serie(t, "falda", 41, 127, 2, 4);
  // The shoes start at variant 1, so their five buttons cover the five variants, the first look
  // included; "sombrero2" below does the same.
  serie(t, "zapatos", 45, 131, 1, 5);
  serie(t, "cara2", 65, 208, 2, 12);
  serie(t, "ojos2", 53, 196, 2, 6);
  serie(t, "boca2", 59, 202, 2, 6);
  serie(t, "lentes2", 77, 220, 2, 5);
  lista(t, "sombrero2", 1, {{104, 246}, {87, 230}, {88, 231}, {89, 232}, {90, 233}});
  serie(t, "mono2", 82, 225, 2, 5);
  serie(t, "polera2", 91, 234, 2, 4);
  serie(t, "pantalon2", 95, 238, 2, 4);
  serie(t, "zapatillas2", 99, 242, 2, 4);
  return t;
}

// A part clip: a rest frame per variant, each labelled with its numeral. Only a button's move
// changes the variant: a play request (the page's resume) that carries it on is turned back.
class ClipParte : public rt::Clip {
 public:
  ClipParte(const std::string& clip, int variantes) : rt::Clip(variantes) {
    for (int k = 1; k <= variantes; ++k) {
      addLabel(numeral(k), k);
      place(k, k, "look", [clip, k] { return art::dressUpPart(clip, k); });
      // A button's gotoAndStop arrives with the clip stopped, so the new frame is recorded.
      // Arriving while playing means a play request moved the clip: with 3 chosen, running on to
      // frame 4 sends it back to 3 and the choice stands.
      frameScript(k, [this] {
        if (isPlaying()) gotoAndStop(elegido_);
        else elegido_ = currentFrame();
      });
    }
  }

 private:
  // Must name a real frame before any button is pressed, since the script may return to it at
  // once; frame 1 is the undressed-by-click starting look.
  int elegido_ = 1;
};

// A button of the page: it keeps its click handler from its frame 1 on.
class BotonPagina : public rt::Clip {
 public:
  BotonPagina(const BotonVestir& b, std::shared_ptr<rt::DisplayObject> look) : b_(b) {
    place(1, 1, "look", [look] { return look; });
    frameScript(1, [this] { listen(*this, rt::EventType::Click, &BotonPagina::presionado); });
  }

 private:
  // Clicks act on the page, not on the button: the target is found from the movie root, and a
  // button that has no root ignores the click.
  void presionado() {
    rt::Clip* pagina = movieRoot();
    if (!pagina) return;
    // The finish buttons make no click sound; the choice and part buttons do.
    if (b_.tipo != B::Fin) pagina->get<rt::Clip>("sonidoboton").gotoAndPlay("in");
    switch (b_.tipo) {
      // A choice stops the page on the character's first dress-up frame, 193 or 284. A part button
      // moves only its part clip, so "tres" shows that clip's frame 3 and the page stays put. A
      // finish button sets the page playing from 201 or 333.
      case B::Eleccion: pagina->gotoAndStop(b_.etiqueta); break;
      case B::Parte: pagina->get<rt::Clip>(b_.parte).gotoAndStop(b_.etiqueta); break;
      case B::Fin: pagina->gotoAndPlay(b_.etiqueta); break;
    }
  }
  // Held by reference, so the button must come from the static table that botonesVestir() returns,
  // not from a temporary.
  const BotonVestir& b_;
};

// Finds a button by its exact class name. A misspelt name throws when the page builds that button
// instead of giving one that does nothing.
const BotonVestir& boton(const std::string& clase) {
  for (const BotonVestir& b : botonesVestir())
    if (b.clase == clase) return b;
  throw std::out_of_range("no button '" + clase + "'");
}

// The two characters' stretches lie one after the other on the timeline. The jump at 283 keeps the
// man's finish from running on into the woman's screen at 284; the woman's at 411 leads to "fin"
// as well.
std::vector<AccionPagina> acciones(const MarcosVestir& m) {
  return {muestra(20, "boy", 2),           muestra(169, "boy", 1),
          curso::parada(m.eleccion),       curso::parada(m.hombre.parada),
          muestra(227, "girl", 3),         muestra(264, "girl", 1),
          salta(m.hombre.vaAlFin, "fin"),  curso::parada(m.mujer.parada),
          muestra(355, "girl", 3),         muestra(392, "girl", 1),
          salta(m.mujer.vaAlFin, "fin")};
}

class PaginaVestir : public PaginaParadas {
 public:
  PaginaVestir() : PaginaParadas(3, 3, acciones(marcosVestir())) {
    const MarcosVestir& m = marcosVestir();
    const int N = marcos().exit;
    // These labels are where the choice and finish buttons go, so they must equal the etiqueta
    // values in tablaBotones(): "hombre" 193, "hombrefin" 201, "mujer" 284, "mujerfin" 333.
    for (const CaminoVestir& c : {m.hombre, m.mujer}) {
      addLabel(c.quien, c.pantalla);
      addLabel(std::string(c.quien) + "fin", c.finDesde);
    }
    addLabel("fin", m.fin);
    narradorEn("boy", 2, m.eleccion);
    // The girl speaks in the finish spans and stays for the closing; she is not on the
    // dress-up screens.
    for (const auto& [desde, hasta] : {std::pair{m.hombre.finDesde, m.hombre.vaAlFin}, std::pair{m.mujer.finDesde, N}})
      place(desde, hasta, "girl", [] { return art::at(narrador(true, 150), 40, 290); });

    place(2, m.eleccion, "instruccion", [] {
      return art::at(art::itemCard("Activity", "Who do you want to dress? Choose, then dress them as you like."),
                      art::centred(560), 40);
    });
    // The choice buttons stand on frame 192 alone, the stop where the page waits for the choice.
    place(m.eleccion, m.eleccion, "boton1_71", [] {
      return art::at(botonDe("boton1_71", art::button("Dress the man", 220, 56)), 250, 260);
    });
    place(m.eleccion, m.eleccion, "boton1copia_73", [] {
      return art::at(botonDe("boton1copia_73", art::button("Dress the woman", 220, 56)), 510, 260);
    });
    pantalla(m.hombre, partesHombre(), "boton1copia103_247");
    pantalla(m.mujer, partesMujer(), "boton1copia50_137");
    place(m.fin, N, "despedida", [] {
      return art::at(art::itemCard("Well done!", "You dressed your character. See you on the next page!"),
                      art::centred(560), 40);
    });
    place(2, N, "sonidoboton", [] { return sonidoBoton(); });
  }

 private:
  static std::shared_ptr<BotonPagina> botonDe(const std::string& clase, std::shared_ptr<rt::DisplayObject> look) {
    return std::make_shared<BotonPagina>(boton(clase), std::move(look));
  }

  // A character's dress-up screen from its label to its stop, its part clips until the jump to
  // "fin"; `fin`: its finish button.
  void pantalla(const CaminoVestir& c, const std::vector<ParteVestir>& partes, const char* fin) {
    const std::string quien = c.quien;
    // Two spans: the titles and buttons go at the stop, while the figure and its part clips last
    // until the jump. For the man that is 193 to 200 against 193 to 283, so he stays dressed as
    // chosen while the girl speaks.
    const int desde = c.pantalla, hasta = c.parada, finFin = c.vaAlFin;
    const double fx = 230, fy = 70;
    place(desde, finFin, "figura_" + quien, [fx, fy] { return art::at(art::dressUpFigure(), fx, fy); });
    // Figure and parts share one origin, so the part drawings have to be made to the figure's
    // coordinates. Keeping &p is sound because the part lists are static.
    for (const ParteVestir& p : partes)
      place(desde, finFin, p.clip, [&p, fx, fy] { return art::at(std::make_shared<ClipParte>(p.clip, p.variantes), fx, fy); });
    place(desde, hasta, "titulo_" + quien, [quien] {
      return art::at(art::caption(quien == "hombre" ? "Dress the man" : "Dress the woman", 200), 250, 44);
    });
    // One row per part, 38 apart: nine rows run from 44 to 348, above the finish button at 400.
    double y = 44;
    for (const ParteVestir& p : partes) {
      place(desde, hasta, std::string("fila_") + p.clip, [&p, y] {
        return art::at(art::text(p.nombre, art::type::small, 90, 20), 470, y + 6);
      });
      double x = 560;
      for (const BotonVestir& b : botonesVestir()) {
        // The names are compared whole, so the man's "cara2" buttons do not land in the woman's
        // "cara" row.
        if (b.tipo != B::Parte || b.parte != p.clip) continue;
        // The figure on the button is its variant number, so most rows begin at 2. Buttons are 28
        // wide at a step of 32; the twelve of a face row start from 560 to 912.
        place(desde, hasta, b.clase, [&b, x, y] {
          return art::at(std::make_shared<BotonPagina>(
                              b, art::button(std::to_string(numeroDe(b.etiqueta)), 28, 28, art::ButtonStyle::Secondary)),
                          x, y);
        });
        x += 32;
      }
      y += 38;
    }
    place(desde, hasta, fin, [fin] { return art::at(botonDe(fin, art::button("I'm finished!", 180, 48)), 560, 400); });
  }

  // The inverse of numeral(), within the same 1 to 13, as a larger k would make numeral() throw. A
  // label that is no numeral, such as "mujerfin", gives 0.
  static int numeroDe(const std::string& etiqueta) {
    for (int k = 1; k <= 13; ++k)
      if (numeral(k) == etiqueta) return k;
    return 0;
  }
};

}  // namespace

const std::string& numeral(int k) {
  static const std::string n[] = {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete",
                                  "ocho", "nueve", "diez", "once", "doce", "trece"};
  if (k < 1 || k > 13) throw std::out_of_range("no variant " + std::to_string(k));
  return n[k - 1];
}

// The spans meet without gaps: 193-200 and 201-283 for the man, 284-332 and 333-411 for the woman,
// then 412. Moving one boundary means moving its neighbour.
const MarcosVestir& marcosVestir() {
  static constexpr MarcosVestir m{.eleccion = 192,
                                  .hombre = {"hombre", 193, 200, 201, 283},
                                  .mujer = {"mujer", 284, 332, 333, 411},
                                  .fin = 412};
  return m;
}

// The order here is the order of the rows on screen. The count must reach the highest variant that
// tablaBotones() gives the part, because the clip gets labels only up to it.
const std::vector<ParteVestir>& partesMujer() {
  static const std::vector<ParteVestir> t = {
      {"polera", "T-shirt", 5}, {"falda", "Skirt", 5},   {"zapatos", "Shoes", 5},
      {"bufanda", "Scarf", 5},  {"cara", "Face", 13},    {"ojos", "Eyes", 7},
      {"boca", "Mouth", 7},     {"lentes", "Glasses", 6}, {"sombrero", "Hat", 5},
  };
  return t;
}

const std::vector<ParteVestir>& partesHombre() {
  static const std::vector<ParteVestir> t = {
      {"polera2", "T-shirt", 5}, {"pantalon2", "Trousers", 5}, {"zapatillas2", "Trainers", 5},
      {"mono2", "Bow tie", 6},   {"cara2", "Face", 13},        {"ojos2", "Eyes", 7},
      {"boca2", "Mouth", 7},     {"lentes2", "Glasses", 6},    {"sombrero2", "Hat", 5},
  };
  return t;
}

// Built on first call and unchanged afterwards, which is what lets buttons and factories keep
// references into it.
const std::vector<BotonVestir>& botonesVestir() {
  static const std::vector<BotonVestir> t = tablaBotones();
  return t;
}

void registrarVestir(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L3P3", [] { return std::make_shared<PaginaVestir>(); });
}

}  // namespace curso
