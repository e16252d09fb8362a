/*
 * Plays a quiz as a timeline whose frame numbers come from a description. The constructor labels
 * the frames, places the clips on their frame ranges and attaches the scripts; playback then does
 * the rest. Each question sets up its record, stops for an answer and goes on through its right or
 * wrong frame. After the last one come the totals, the results and the review pages. The records
 * in registros_ link these stages: setup() opens one, bien() or mal() completes it, and the report
 * and the review read it.
 */
#include "assessment/quiz/engine/cuestionario.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/art.hpp"
#include "pages/framework/mensaje_vacio.hpp"
#include "assessment/report/pop_mensajes_evaluacion.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/display.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "shell/contenido.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth;
// The close button stands above everything, the report's pop-up included.
constexpr int kCapaPopup = 1 << 20, kCapaCierre = kCapaPopup + 1;

// Pads to two digits, 7 to "07" and 12 to "12". The review fields are placed and later looked up
// under names built with it.
std::string n2(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string n(int k) { return std::to_string(k); }

// The click sound: silent on frame 1, sounds from frame 2.
class SonidoClic : public rt::Clip {
 public:
  // Waits on frame 1 and makes its sound when sent to frame 2, which opcionElegida() does for each
  // click.
  SonidoClic() : rt::Clip(2) {
    restOn(1);
    frameScript(2, [this] {
      stop();
      sound("clic");
    });
  }
};

// An answer option: the right one (whatever its position), or the wrong one of its position.
// It keeps its click handler from its own frame 1 on; it lives only until its question's wait
// frame, so a question takes one click.
class OpcionCuestionario : public rt::Clip {
 public:
  // Positions count from 1. The text is captured by value because the function that makes the
  // button outlives this constructor's parameter.
  OpcionCuestionario(bool correcta, int posicion, std::string texto)
      : correcta_(correcta), posicion_(posicion) {
    place(1, 1, "btn", [texto] { return art::button(texto, 250, 48, art::ButtonStyle::Secondary); });
    frameScript(1, [this] {
      stop();
      listen(get("btn"), rt::EventType::Click, &OpcionCuestionario::presionado);
    });
  }

 private:
  void presionado();
  bool correcta_;
  int posicion_;
};

// The results and review buttons: each keeps its click handler from its own frame 1 on.
class BotonQuiz : public rt::Clip {
 public:
  // What a click does to the quiz's timeline; presionado() turns each value into one move.
  enum class Accion { Resultados, Siguiente, Anterior, Finalizar };
  BotonQuiz(Accion accion, std::string rotulo, double w = 190) : accion_(accion) {
    place(1, 1, "btn", [rotulo, w] { return art::button(rotulo, w, 46); });
    frameScript(1, [this] {
      stop();
      listen(get("btn"), rt::EventType::Click, &BotonQuiz::presionado);
    });
  }

 private:
  void presionado() {
    // The button acts on the quiz at the root of its movie; under any other root a click does
    // nothing.
    auto* quiz = dynamic_cast<CuestionarioEscrito*>(movieRoot());
    if (!quiz) return;
    switch (accion_) {
      case Accion::Resultados:
        // resultados() has set the action: 1, with all answers right, skips the review; otherwise
        // the timeline plays on into the first review page.
        if (quiz->accionResultados() == 1) quiz->gotoAndPlay("salida");
        else quiz->play();
        break;
      // Moves by a single frame, so the review pages have to be on consecutive frames.
      case Accion::Siguiente: quiz->nextFrame(); break;
      case Accion::Anterior: quiz->prevFrame(); break;
      // Playing on from the last review page leads to the frame after it, which etiquetas() labels
      // "salida".
      case Accion::Finalizar: quiz->play(); break;
    }
  }
  Accion accion_;
};

void OpcionCuestionario::presionado() {
  if (auto* quiz = dynamic_cast<CuestionarioEscrito*>(movieRoot())) quiz->opcionElegida(correcta_, posicion_);
}

}  // namespace

// Hours, minutes and seconds with the part of a second cut off: 3725000 ms gives "01:02:05". Hours
// are also taken modulo 60, so the text keeps its eight characters.
std::string cronometro(std::uint32_t ms) {
  char s[32];
  std::snprintf(s, sizeof s, "%02u:%02u:%02u", (ms / 3600000u) % 60u, (ms / 60000u) % 60u,
                (ms / 1000u) % 60u);
  return s;
}

// The base class gets its frame count from the parameter, since d_ is not initialised yet at that
// point; a nonzero `ultimo` goes before `exit`. aceptaLasGrafias() must run first, because it
// gives registros_ the size that exponeLosValores() relies on.
CuestionarioEscrito::CuestionarioEscrito(const DescripcionCuestionario& d)
    : EvaluacionConInforme(d.ultimo ? d.ultimo : d.exit), d_(d) {
  aceptaLasGrafias();
  exponeLosValores();
  etiquetas();
  colocaLasPreguntas();
  colocaLosResultados();
  colocaLaRevision();
  guiones();
}

// What each typed question accepts, and room for each question's record.
void CuestionarioEscrito::aceptaLasGrafias() {
  const std::size_t total = d_.preguntas.size();
  aceptadas_.resize(total);
  registros_.resize(total);
  textos_.resize(total);
  respuestaUsuario.resize(total);
  // Choice questions are judged by position, so they need no list of accepted spellings.
  if (!conOpciones())
    for (std::size_t i = 0; i < total; ++i) {
      // Starts with the forms common to the quiz and replaces them if the question has its own.
      // Those entries number questions from 1, so one for question 3 applies at i = 2. If a
      // question is listed twice, the last entry counts.
      const std::vector<FormaCaso>* formas = &d_.formas;
      for (const auto& [pregunta, propias] : d_.formasDe)
        if (pregunta == static_cast<int>(i) + 1) formas = &propias;
      aceptadas_[i] = grafiasAceptadas(d_.banco[i].respuesta, *formas);
    }
}

// The values the driver and the report read.
void CuestionarioEscrito::exponeLosValores() {
  expose("v_fecha_iniApp", v_fecha_iniApp);
  expose("v_hora_iniApp", v_hora_iniApp);
  expose("v_cronometro", v_cronometro);
  expose("Tini", Tini);
  expose("v_respuestas_correctas", v_respuestas_correctas);
  expose("v_respuestas_incorrectas", v_respuestas_incorrectas);
  expose("v_total_preguntas", v_total_preguntas);
  expose("accion", accion);
  // Questions count from 1 in names and labels and from 0 in the vectors, hence the k - 1 here and
  // further down.
  for (int k = 1; k <= preguntas(); ++k) {
    expose("v_respuesta_usuario_" + n(k), registros_[k - 1].usuario);
    expose("v_valor_respuesta_" + n(k), registros_[k - 1].valor);
  }
}

// The labels: each question's start, right and wrong frames, the end, the exit.
void CuestionarioEscrito::etiquetas() {
  for (int k = 1; k <= preguntas(); ++k) {
    const PlanPregunta& p = d_.preguntas[k - 1];
    // Question 1 gets no label because nothing jumps to it: playback reaches it from the opening
    // frames.
    if (k > 1) addLabel("p" + n(k), p.setup);
    addLabel("bien" + n(k), p.bien());
    addLabel("mal" + n(k), p.mal());
  }
  addLabel("final", d_.final);
  // Both exit labels are counted from the last review page, so the description needs at least one
  // such page.
  addLabel("salida", d_.revision.back() + 1);
  addLabel("back", d_.revision.back() + 2);
}

// The caption, the presenter, the close button and each question on its frames.
void CuestionarioEscrito::colocaLasPreguntas() {
  const int N = totalFrames();
  // The close button leads the top-left corner, the quiz's caption beside it: far from the
  // shell's exit button at the top right, which would end the whole application.
  place(1, N, "rotulo", [this] {
    return art::at(art::pageCaption(d_.rotulo ? d_.rotulo : "Quiz " + n(d_.numero)), 64, 18);
  });
  // The presenter's name does double duty: it picks the figure, and the cue scripts find the clip
  // by it.
  place(1, d_.final, d_.presentador, [this] {
    return art::at(narrador(std::string(d_.presentador) == "girl", 130), 30, 320);
  });
  // Starts on frame 2, the frame whose script attaches its click handler.
  place(2, N, "btnUnload", [] { return art::at(art::iconButton(art::Icon::Menu, 38), 16, 12); }, kCapaCierre);
  // A choice quiz needs the click sound. A typed quiz needs the message for an empty answer
  // instead.
  if (conOpciones())
    place(1, N, "sonidoboton", [] { return std::make_shared<SonidoClic>(); });
  else
    place(d_.preguntas[0].setup, d_.final - 1, "mensajeVacio",
          [this] { return std::make_shared<MensajeVacio>(d_.presentadorVacio, 25, d_.silencioVacio); });
  for (int k = 1; k <= preguntas(); ++k) {
    const PlanPregunta& p = d_.preguntas[k - 1];
    // A question lasts until the frame before the next one's set-up, and the last until the frame
    // before "final". If question 2 is set up on frame 60, question 1 ends on 59.
    const int finPregunta = k < preguntas() ? d_.preguntas[k].setup - 1 : d_.final - 1;
    const std::string titulo = this->titulo(k);
    const int total = preguntas();
    const bool enCampos = d_.textosEnCampos;
    place(p.setup, finPregunta, "pregunta", [k, total, titulo, enCampos] {
      auto c = art::at(art::panel(640, 130), art::centred(640), 110);
      c->addChild(art::at(art::text("Question " + n(k) + " of " + n(total), art::type::small, 300, 20), 24, 16));
      // With textosEnCampos the sentence goes into the field titulo_pregunta, so the card leaves
      // it out; otherwise it would be drawn twice.
      if (!enCampos) c->addChild(art::at(art::text(titulo, art::type::title, 592, 70), 24, 44));
      return c;
    });
    // Its controls exist through its wait frame only: a question takes one answer.
    if (conOpciones()) {
      // The right-option clip over the right position, the wrong one of each other position's
      // number over that position; each shows its position's text.
      for (int pos = 1; pos <= 4; ++pos) {
        const bool correcta = pos == d_.correctas[k - 1];
        const std::string texto = d_.textosEnCampos ? "" : d_.opciones[k - 1].opciones[pos - 1];
        // With the right answer at position 3, the names in screen order are respuestaMal1_mc,
        // respuestaMal2_mc, respuestaBien_mc and respuestaMal4_mc.
        const std::string nombre = correcta ? "respuestaBien_mc" : "respuestaMal" + n(pos) + "_mc";
        // Two columns 270 px apart and two rows 60 px apart: position 2 is at the top right,
        // position 3 at the lower left, at y 262 + 60 = 322.
        place(p.setup, p.espera, nombre, [correcta, pos, texto] {
          return art::at(std::make_shared<OpcionCuestionario>(correcta, pos, texto), art::centred(520) + ((pos - 1) % 2) * 270,
                    262 + ((pos - 1) / 2) * 60);
        });
      }
    } else {
    // The field and its button carry the question number in their names; presionado() takes the
    // number from the button's name to find the field.
    place(p.setup, p.espera, "respuesta" + n(k) + "a", [] {
      auto t = std::make_shared<rt::TextField>(320, 36);
      t->type = rt::TextField::Type::Input;
      t->border = t->background = true;
      t->borderColor = art::color::line;
      t->format = art::type::body;
      return art::at(t, art::centred(320) - 70, 270);
    });
    place(p.setup, p.espera, "check" + n(k) + "_btn", [] { return art::at(art::button("Check", 130, 44), (kW + 320) / 2 - 50, 266); });
    }
    // The praise ends at `salto`, where the script jumps to the next question. The wrong-answer
    // picture stays to the end of the question, because that branch simply plays on.
    place(p.bien(), p.salto, "bien", [] { return art::at(art::praise("Right!", 300, 110), art::centred(300), 310); });
    place(p.mal(), finPregunta, "mal", [] { return art::at(art::tryAgain("Not quite", 300, 110), art::centred(300), 310); });
  }
}

// The report's sending, its pop-up and the results card.
void CuestionarioEscrito::colocaLosResultados() {
  const int N = totalFrames();
  // Covers the frames between the end of the questions and the results.
  place(d_.final, d_.resultados - 1, "enviando", [] {
    auto c = art::at(art::panel(420, 120), art::centred(420), 200);
    c->addChild(art::at(art::busyIndicator(40), 30, 40));
    c->addChild(art::at(art::text("Enviando tus respuestas…", art::type::body, 320, 30), 90, 46));
    return c;
  });
  place<PopMensajesEvaluacion>(d_.final, N, "popMensajes", kCapaPopup);
  if (d_.textosEnCampos) {
    // The question and its options, written by every set-up frame; clicks pass to the options.
    place(d_.preguntas.front().setup, d_.final - 1, "titulo_pregunta", [] {
      auto t = art::at(art::text("", art::type::title, 592, 70), art::centred(640) + 24, 154);
      t->pointerEnabled = false;
      return t;
    }, kCapaPopup - 1);
    // In screen order from A to D; setup() writes the options through the same list of names.
    const char* const campos[] = {"alternativaA", "alternativaB", "alternativaC", "alternativaD"};
    for (int pos = 1; pos <= 4; ++pos)
      place(d_.preguntas.front().setup, d_.final - 1, campos[pos - 1], [pos] {
        // Same grid as the option buttons, moved in by 10 and 12 px, which centres a 230 x 24
        // field on a 250 x 48 button.
        auto t = art::at(art::text("", art::type::body, 230, 24, art::Align::Centre),
                    art::centred(520) + ((pos - 1) % 2) * 270 + 10, 274 + ((pos - 1) / 2) * 60);
        t->pointerEnabled = false;
        return t;
      }, kCapaPopup - 1);
  }
  const int finResultados = d_.revision.front() - 1;
  place(d_.resultados, finResultados, "tarjeta", [] {
    auto c = art::at(art::panel(520, 300), art::centred(520), 100);
    c->addChild(art::at(art::text("Your results", art::type::title, 480, 34, art::Align::Centre), 20, 20));
    c->addChild(art::at(art::text("Right answers", art::type::body, 200, 24), 60, 90));
    c->addChild(art::at(art::text("Wrong answers", art::type::body, 200, 24), 60, 140));
    return c;
  });
  place(d_.resultados, finResultados, "respuestas_buenas_eval",
        [] { return art::at(art::text("", art::type::title, 100, 34), art::centred(520) + 300, 184); });
  place(d_.resultados, finResultados, "respuestas_malas_eval",
        [] { return art::at(art::text("", art::type::title, 100, 34), art::centred(520) + 300, 234); });
  // The button has no caption of its own, because the wording depends on the result; the field
  // botontext above it carries the text.
  place(d_.resultados, finResultados, "resultados_btn",
        [] { return art::at(std::make_shared<BotonQuiz>(BotonQuiz::Accion::Resultados, "", 260), art::centred(260), 320); });
  // The button's caption: the text the results frame writes, which lets clicks through to it.
  place(d_.resultados, finResultados, "botontext", [] {
    auto t = art::text("", art::type::body, 260, 24, art::Align::Centre);
    t->format.color = 0xFFFFFF;
    t->format.bold = true;
    t->pointerEnabled = false;
    return art::at(t, art::centred(260), 332);
  });
}

// The review pages.
void CuestionarioEscrito::colocaLaRevision() {
  int primera = 1;  // the first question of each review page
  for (std::size_t pagina = 0; pagina < d_.revision.size(); ++pagina) {
    const int f = d_.revision[pagina];
    const int filas = d_.filas[pagina];
    // Rows divide 396 px evenly: six of them are 66 px apart, from y 84 to 414, clear of the page
    // buttons at 490. Over all pages the rows must not outnumber the questions, since revision()
    // uses the same k to pick a record.
    for (int fila = 0; fila < filas; ++fila) {
      const int k = primera + fila;
      // The rows share the room between the header band (the movie's caption, the exit
      // button) and the page buttons.
      const double y = 84 + fila * (396.0 / filas);
      place(f, f, "container_pregunta_" + n2(k), [y] { return art::at(art::text("", art::type::body, 460, 44), 40, y); });
      place(f, f, "respuesta_plataforma_" + n2(k), [y] { return art::at(art::text("", art::type::small, 180, 40), 520, y + 4); });
      place(f, f, "respuesta_usuario_" + n2(k), [y] { return art::at(art::text("", art::type::small, 180, 40), 710, y + 4); });
      place(f, f, "icono_" + n2(k), [y] {
        // Frame 1 is empty, 2 is the tick and 3 the cross; revision() chooses between the last
        // two.
        auto c = std::make_shared<rt::Clip>(3);
        c->place(2, 2, "look", [] { return art::caption("✓", 30, art::color::success); });
        c->place(3, 3, "look", [] { return art::caption("✗", 30, art::color::warning); });
        c->restOnEveryFrame();
        return art::at(c, 900, y + 8);
      });
    }
    primera += filas;
    // Next on every page but the last, previous on every page but the first, finish on the last.
    if (pagina + 1 < d_.revision.size())
      place(f, f, "next14_61", [] { return art::at(std::make_shared<BotonQuiz>(BotonQuiz::Accion::Siguiente, "Next page"), kW - 230, 490); });
    if (pagina > 0)
      place(f, f, "backFrame_62", [] { return art::at(std::make_shared<BotonQuiz>(BotonQuiz::Accion::Anterior, "Previous page"), 40, 490); });
    if (pagina + 1 == d_.revision.size())
      place(f, f, "btn_finalizar_63", [] { return art::at(std::make_shared<BotonQuiz>(BotonQuiz::Accion::Finalizar, "Finish"), kW - 230, 490); });
  }
}

// The frames' logic.
void CuestionarioEscrito::guiones() {
  frameScript(2, [this] { inicio(); });
  // A cue changes the presenter's pose when its frame is reached. Cues belong on frames up to
  // d_.final, where the presenter's range ends.
  for (const auto& c : d_.cues) {
    const int pose = c.pose;
    frameScript(c.marco, [this, pose] { get<rt::Clip>(d_.presentador).gotoAndStop(pose); });
  }
  for (int k = 1; k <= preguntas(); ++k) {
    const PlanPregunta& p = d_.preguntas[k - 1];
    frameScript(p.setup, [this, k] {
      // Before setup(1), because setupComun() clears nextBien and nextMal, which setup() then
      // fills in.
      if (k == 1) setupComun();
      setup(k);
    });
    frameScript(p.espera, [this, k] { espera(k); });
    frameScript(p.bien(), [this, k] { bien(k); });
    const std::string siguiente = k < preguntas() ? "p" + n(k + 1) : "final";
    // The jump carries a right answer past the wrong-answer frame; without it, playback could run
    // on into mal() and count the question twice.
    frameScript(p.salto, [this, siguiente] { gotoAndPlay(siguiente); });
    frameScript(p.mal(), [this, k] { mal(k); });
  }
  frameScript(d_.final, [this] { final(); });
  frameScript(d_.resultados, [this] { resultados(); });
  for (std::size_t pagina = 0; pagina < d_.revision.size(); ++pagina)
    frameScript(d_.revision[pagina], [this, pagina] { revision(static_cast<int>(pagina)); });
  frameScript(d_.exit, [this] { salida(); });
  if (d_.ultimo) restOn(d_.ultimo);
}

// Frame 2: starts the clock and copies the user, course and unit from the shell's session for the
// report.
void CuestionarioEscrito::inicio() {
  listen(get("btnUnload"), rt::EventType::Click, &CuestionarioEscrito::unloader);
  // One reading of the local clock for both stamps, so that they never straddle midnight.
  const rt::LocalDateTime ahora = localTime();
  v_fecha_iniApp = rt::formatDate(ahora);
  v_hora_iniApp = rt::formatTime(ahora);
  // Taken before onFrame() is registered, since that method measures from it.
  lastTime = nowMs();
  onEachFrame(&CuestionarioEscrito::onFrame);
  // Without this shell the quiz still runs, and the session fields keep the values they had.
  if (auto* s = shell<ShellContenido>()) {
    urlNuboSoap = s->sesion.urlNuboSoapApp;
    idUsuarioAppEval = s->sesion.idUsuarioApp;
    v_cursoAppEval = s->sesion.v_cursoApp;
    v_id_unidadAppEval = s->sesion.v_id_unidadApp;
    v_id_moduloAppEval = s->sesion.v_id_moduloApp;
    v_id_unidad_moduloAppEval = s->sesion.v_id_unidad_moduloApp;
  }
  Tini = segundosEnteros(nowMs());
}

void CuestionarioEscrito::onFrame() {
  const double transcurrido = nowMs() - lastTime;
  // A clock that has stepped back counts as zero, as a negative number must not be converted to an
  // unsigned type. Going through 64 bits makes a very long run wrap round instead of being an
  // invalid conversion.
  v_cronometro = cronometro(static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::max(0.0, transcurrido))));
}

// Clears the counts and stored choices, so playing again from question 1 starts a new tally.
void CuestionarioEscrito::setupComun() {
  v_respuestas_correctas = v_respuestas_incorrectas = 0;
  std::fill(respuestaUsuario.begin(), respuestaUsuario.end(), std::string());
  nextBien.clear();
  nextMal.clear();
}

std::string CuestionarioEscrito::titulo(int k) const {
  return conOpciones() ? d_.opciones[k - 1].titulo : d_.banco[k - 1].titulo;
}

// For a choice question this is the text of the right option, found through its position counted
// from 1. For a typed one it is the answer as the bank writes it, "A/B" included.
std::string CuestionarioEscrito::esperada(int k) const {
  return conOpciones() ? d_.opciones[k - 1].opciones[d_.correctas[k - 1] - 1] : d_.banco[k - 1].respuesta;
}

// Opens the record with the user's answer and the verdict empty. For question 3 the targets become
// "bien3" and "mal3" and idx becomes 2, which opcionElegida() then uses, as it isn't told the
// question number.
void CuestionarioEscrito::setup(int k) {
  nextBien = "bien" + n(k);
  nextMal = "mal" + n(k);
  idx = k - 1;
  registros_[k - 1] = {k, titulo(k), esperada(k), "", ""};
  if (d_.textosEnCampos) {
    get<rt::TextField>("titulo_pregunta").setText(titulo(k));
    const char* const campos[] = {"alternativaA", "alternativaB", "alternativaC", "alternativaD"};
    for (int pos = 0; pos < 4; ++pos) get<rt::TextField>(campos[pos]).setText(d_.opciones[k - 1].opciones[pos]);
  }
}

void CuestionarioEscrito::espera(int k) {
  // Holds the timeline here until an answer moves it; the controls are placed no further than this
  // frame.
  stop();
  // The option clips of a choice quiz take their own clicks.
  if (conOpciones()) return;
  listen(get("check" + n(k) + "_btn"), rt::EventType::Click, &CuestionarioEscrito::presionado);
  tomaElFoco(get<rt::TextField>("respuesta" + n(k) + "a"));
}

void CuestionarioEscrito::opcionElegida(bool correcta, int posicion) {
  get<rt::Clip>("sonidoboton").gotoAndPlay(2);
  // The right text needs no storing, because bien() takes it from esperada().
  if (correcta) return gotoAndPlay(nextBien);
  // Stored before the move: the wrong-answer frame reads it as it arrives.
  respuestaUsuario[idx] = d_.opciones[idx].opciones[posicion - 1];
  gotoAndPlay(nextMal);
}

void CuestionarioEscrito::presionado(rt::Event& e) {
  const std::string& boton = e.currentTarget->name;  // "checkN_btn"
  // The prefix "check" has 5 characters and "_btn" has 4, so 9 come off the length: "check12_btn"
  // is 11 long, and the 2 characters from index 5 give 12. Renaming the button means changing
  // these numbers.
  const int k = std::stoi(boton.substr(5, boton.size() - 9));
  rt::TextField& campo = get<rt::TextField>("respuesta" + n(k) + "a");
  // textos_[k - 1] is handed over here, and mal() later records it as the user's answer.
  switch (revisarCampo(campo, textos_[k - 1], aceptadas_[k - 1])) {
    case ResultadoRespuesta::Vacia:
      // An empty answer plays the message but leaves the quiz's own timeline where it is, so
      // nothing is recorded or counted.
      get<rt::Clip>("mensajeVacio").gotoAndPlay(2);
      tomaElFoco(campo);  // the question stays for its answer
      break;
    case ResultadoRespuesta::Correcta: gotoAndPlay("bien" + n(k)); break;
    case ResultadoRespuesta::Incorrecta: gotoAndPlay("mal" + n(k)); break;
  }
}

void CuestionarioEscrito::bien(int k) {
  // Records the bank's wording, whichever accepted spelling was typed.
  registros_[k - 1].usuario = esperada(k);
  registros_[k - 1].valor = "Correcta";
  ++v_respuestas_correctas;
}

// A choice comes from the option stored by opcionElegida(), a typed answer from textos_. The count
// goes up here on arrival, so this frame must be passed once for each wrong answer.
void CuestionarioEscrito::mal(int k) {
  registros_[k - 1].usuario = conOpciones() ? respuestaUsuario[idx] : textos_[k - 1];
  registros_[k - 1].valor = "Incorrecta";
  ++v_respuestas_incorrectas;
}

void CuestionarioEscrito::final() {
  // The total is what was answered, right plus wrong, and not the length of the question list.
  v_total_preguntas = v_respuestas_correctas + v_respuestas_incorrectas;
  // These copies are what datosEvaluacion() and the results card read, so they are set before
  // marcoFinal() is called.
  v_total_respuestas_correctas = v_respuestas_correctas;
  v_total_respuestas_incorrectas = v_respuestas_incorrectas;
  // The step name falls back to "evaluacion" and the quiz number, such as "evaluacion2".
  marcoFinal({urlNuboSoap, Tini, d_.nombrepaso ? d_.nombrepaso : "evaluacion" + n(d_.numero)});
}

// Gathers the session fields, the start stamps, the totals and one entry per record, in question
// order. The time is the stopwatch text as it stands at the moment of the call.
DatosEvaluacion CuestionarioEscrito::datosEvaluacion() const {
  DatosEvaluacion d;
  d.usuario_id = idUsuarioAppEval;
  d.curso = v_cursoAppEval;
  d.id_unidad = v_id_unidadAppEval;
  d.id_modulo = v_id_moduloAppEval;
  d.id_unidad_modulo = v_id_unidad_moduloAppEval;
  d.fecha_ini = v_fecha_iniApp;
  d.hora_ini = v_hora_iniApp;
  d.respuestas_correctas = static_cast<unsigned>(v_total_respuestas_correctas);
  d.respuestas_incorrectas = static_cast<unsigned>(v_total_respuestas_incorrectas);
  d.tiempo_total = v_cronometro;
  for (const Registro& r : registros_)
    d.preguntas.push_back({static_cast<unsigned>(r.id), r.titulo, r.plataforma, r.usuario, r.valor});
  return d;
}

void CuestionarioEscrito::resultados() {
  stop();
  get<rt::TextField>("respuestas_buenas_eval").setText(n(v_total_respuestas_correctas));
  get<rt::TextField>("respuestas_malas_eval").setText(n(v_total_respuestas_incorrectas));
  // Decides both the caption and the button's action, so they always agree: with 14 answers, 14
  // right gives "Next" and action 1, while 13 gives "Check your answers" and action 2.
  const bool todas = v_total_preguntas == v_total_respuestas_correctas;
  get<rt::TextField>("botontext").setText(todas ? "Next" : "Check your answers");
  accion = todas ? 1 : 2;
}

void CuestionarioEscrito::revision(int pagina) {
  stop();
  int primera = 1;
  // Skips the rows of the earlier pages: with 7 rows on page 0, page 1 begins at question 8. This
  // has to match the count in colocaLaRevision(), or the names looked up below would not be on
  // this frame.
  for (int p = 0; p < pagina; ++p) primera += d_.filas[p];
  for (int fila = 0; fila < d_.filas[pagina]; ++fila) {
    const int k = primera + fila;
    const Registro& r = registros_[k - 1];
    get<rt::TextField>("container_pregunta_" + n2(k)).setText(n(k) + ".- " + r.titulo);
    get<rt::TextField>("respuesta_plataforma_" + n2(k)).setText(r.plataforma);
    get<rt::TextField>("respuesta_usuario_" + n2(k)).setText(r.usuario);
    // Compares with the exact word that bien() writes; any other value, an empty one included,
    // gets the cross.
    get<rt::Clip>("icono_" + n2(k)).gotoAndStop(r.valor == "Correcta" ? 2 : 3);
  }
}

// Silences sounds and stops before telling the shell to close this content. Without a shell the
// quiz just stays on its exit frame.
void CuestionarioEscrito::salida() {
  stopAllSounds();
  stop();
  if (auto* s = shell<ShellContenido>()) s->exitMovie(idContenido());
}

// Leaves by jumping to "back", past the results and review. A quiz closed during its questions
// therefore doesn't pass through final() or start its report.
void CuestionarioEscrito::unloader() {
  stopAllSounds();
  gotoAndPlay("back");
}

}  // namespace curso
