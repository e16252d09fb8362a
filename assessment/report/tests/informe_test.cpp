// The report of a finished quiz, on a quiz of 14 questions reduced to what its report reads,
// loaded like any content movie and reporting to a scripted platform on the loopback.
#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/art.hpp"
#include "assessment/report/evaluacion_con_informe.hpp"
#include "assessment/report/pop_mensajes_evaluacion.hpp"
#include "platform/configuracion.hpp"
#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"
#include "runtime/tests/loopback_server.hpp"

namespace curso {
namespace {

using rt::test::ServerAction;
using ::testing::ElementsAre;

constexpr const char* E = "registraEvaluacion";
constexpr const char* T = "registraTiempo";

std::string leerGolden(const std::string& nombre) {
  std::ifstream in(std::string(REPORT_GOLDEN_DIR) + "/" + nombre, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ServerAction responde(const std::string& cuerpo, int estado = 200) {
  return {rt::test::httpReply(estado, cuerpo, "text/xml")};
}
// A SOAP fault in an HTTP 200.
ServerAction falloSoap() {
  return responde(
      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
      "<soapenv:Fault><faultcode>Server</faultcode><faultstring>x</faultstring></soapenv:Fault>"
      "</soapenv:Body></soapenv:Envelope>");
}
ServerAction bien() { return responde("<Envelope><Body><R><retorno>1</retorno></R></Body></Envelope>"); }
ServerAction caida() { return {""}; }  // the connection closes without a reply

// One answer of the platform's script; a held one waits until the test lets it go.
struct Turno {
  Turno(ServerAction a, bool r = false) : accion(std::move(a)), retenida(r) {}
  ServerAction accion;
  bool retenida;
};
Turno retenida(ServerAction a) { return {std::move(a), true}; }

// The platform: answers the requests in order of arrival from its script (plainly once the
// script is spent) and keeps them.
class Plataforma {
 public:
  explicit Plataforma(std::vector<Turno> guion = {}) : guion_(guion.begin(), guion.end()) {}
  ~Plataforma() {
    std::lock_guard lock(m_);
    soltadas_ = INT_MAX;  // no server thread is left waiting
    cambio_.notify_all();
  }

  std::string url() const { return servidor_.url(); }
  // Lets the next held answer go.
  void soltar() {
    std::lock_guard lock(m_);
    ++soltadas_;
    cambio_.notify_all();
  }
  std::vector<std::string> peticiones() const {
    std::lock_guard lock(m_);
    return llegadas_;
  }
  // The operation of each request, in order of arrival.
  std::vector<std::string> operaciones() const {
    std::vector<std::string> ops;
    for (const std::string& p : peticiones()) {
      const std::size_t i = p.find("<urn:") + 5;
      ops.push_back(p.substr(i, p.find(' ', i) - i));
    }
    return ops;
  }

 private:
  ServerAction atender(const std::string& peticion) {
    std::unique_lock lock(m_);
    llegadas_.push_back(peticion);
    cambio_.notify_all();
    Turno turno{bien()};
    if (!guion_.empty()) {
      turno = guion_.front();
      guion_.pop_front();
    }
    if (turno.retenida) {
      const int mio = ++retenidas_;
      cambio_.wait(lock, [&] { return soltadas_ >= mio; });
    }
    return turno.accion;
  }

  mutable std::mutex m_;
  std::condition_variable cambio_;
  std::deque<Turno> guion_;
  std::vector<std::string> llegadas_;
  int retenidas_ = 0, soltadas_ = 0;
  rt::test::LoopbackServer servidor_{[this](const std::string& p) { return atender(p); }};
};

// Quiz 3 reduced to what its report reads: frame 2 takes the start, frame 5 waits for the
// answers, frame 10 is the end frame, 15 the results frame and 20 the exit frame, where the
// close button `btnUnload` leads and which hands the quiz back to the shell.
class QuizDePrueba : public EvaluacionConInforme {
 public:
  static constexpr int kEspera = 5, kFinal = 10, kResultados = 15, kSalida = 20;

  QuizDePrueba(std::string url, std::function<void()> exitMovie)
      : EvaluacionConInforme(kSalida), urlNuboSoap(std::move(url)),
        exitMovie_(std::move(exitMovie)) {
    place<PopMensajesEvaluacion>(1, kSalida, "popMensajes");
    place(2, kSalida, "btnUnload", [] { return art::button("Salir", 100, 40); });
    frameScript(2, [this] {
      inicioMs_ = nowMs();
      Tini = std::llround(inicioMs_ / 1000);
      listen(get("btnUnload"), rt::EventType::Click, &QuizDePrueba::cerrar);
    });
    frameScript(kEspera, [this] { stop(); });
    frameScript(kFinal, [this] { marcoFinal({urlNuboSoap, Tini, "evaluacion3"}); });
    frameScript(kResultados, [this] { stop(); });
    frameScript(kSalida, [this] {
      stop();
      if (exitMovie_) exitMovie_();
    });
  }

 private:
  void cerrar() { gotoAndPlay(kSalida); }

  DatosEvaluacion datosEvaluacion() const override {
    DatosEvaluacion d;
    d.usuario_id = "4821";
    d.curso = "77";
    d.id_unidad = "12";
    d.id_modulo = "305";
    d.id_unidad_modulo = "9031";
    d.fecha_ini = "14-05-2024";
    d.hora_ini = "10:03:27";
    d.preguntas.assign(std::begin(kRegistros), std::end(kRegistros));
    for (const pregunta& p : d.preguntas)
      ++(p.valor_respuesta == "Correcta" ? d.respuestas_correctas : d.respuestas_incorrectas);
    const long long s = static_cast<long long>((nowMs() - inicioMs_) / 1000);
    char cronometro[16];
    std::snprintf(cronometro, sizeof cronometro, "%02lld:%02lld:%02lld", s / 3600 % 60,
                  s / 60 % 60, s % 60);
    d.tiempo_total = cronometro;
    return d;
  }

  // As the question frames leave them: a right answer holds the expected text, a wrong one the
  // text as typed.
  static inline const pregunta kRegistros[14] = {
      {1, "What\u2019s your name?", "My name is Ana", "My name is Ana", "Correcta"},
      {2, " Where are you from?", "I\u2019m from Chile", "I'm from Peru", "Incorrecta"},
      {3, "Is she Spanish?", "Yes, she is/Yes, she\u2019s", "Yes, she is/Yes, she\u2019s",
       "Correcta"},
      {4, "What nationality is he?", "He\u2019s Brazilian", "  he is brazilian \t", "Incorrecta"},
      {5, "Where is Tokyo?", "It\u2019s in Japan", "<b>Japan</b> & Asia", "Incorrecta"},
      {6, "Where are they from?", "They\u2019re from Mexico", "   ", "Incorrecta"},
      {7, "What\u2019s his name?", "His name is Tom", "His name is Tom", "Correcta"},
      {8, "Where\u2019s she from?", "She\u2019s from Canada", "She\u2019s from Canada", "Correcta"},
      {9, "Are you Chilean?", "Yes, I am", "Yes, I am", "Correcta"},
      {10, "What\u2019s her nationality?", "She\u2019s Italian", "She is \"Italian\"",
       "Incorrecta"},
      {11, "Where is Madrid?", "It\u2019s in Spain", "It\u2019s in Spain", "Correcta"},
      {12, "Is he French?", "No, he isn\u2019t", "No, he isn\u2019t", "Correcta"},
      {13, "How old are you?", "I\u2019m thirteen", "I\u2019m thirteen", "Correcta"},
      {14, "Where do you live?", "I live in Santiago", "Vivo en \u00d1u\u00f1oa", "Incorrecta"},
  };

  std::string urlNuboSoap;
  long long Tini = 0;
  double inicioMs_ = 0;
  std::function<void()> exitMovie_;
};

class Informe : public rt::test::RuntimeTest {
 protected:
  // The stand-ins below speak plain http on this machine, as a plain http directory allows.
  void SetUp() override { sustituirUrlSoapServerNubo("http://127.0.0.1/wss.php?wsdl"); }

  // Loads the quiz, lets the student spend two minutes on the questions and plays it on to
  // its end frame, where the assessment report goes out. The exit frame unloads the movie,
  // as the shell's exitMovie does, unless the quiz is to stay on it.
  void hastaElFinal(const std::string& url, bool salidaDescarga = true) {
    std::filesystem::create_directories(contentDir() / "U2");
    std::ofstream(contentDir() / "U2" / "evaluacion3.movie")
        << R"({"format":1,"name":"evaluacion3"})";
    cargador_ = std::make_shared<rt::Loader>();
    stage().addChild(cargador_);
    rt::Loader* cargador = cargador_.get();
    std::function<void()> exitMovie;
    if (salidaDescarga) exitMovie = [cargador] { cargador->unloadAndStop(); };
    rt().movies().registerMovie("U2/evaluacion3", [url, exitMovie] {
      return std::make_shared<QuizDePrueba>(url, exitMovie);
    });
    cargador_->load("U2/evaluacion3", {}, {});
    rt().betweenFrames();
    ASSERT_NE(cargador_->content(), nullptr);
    for (int i = 0; i < 10 && quiz().currentFrame() != QuizDePrueba::kEspera; ++i) tick();
    host_->waitMs(125'000);
    quiz().play();
    for (int i = 0; i < 10 && quiz().currentFrame() != QuizDePrueba::kFinal; ++i) tick();
    ASSERT_EQ(quiz().currentFrame(), QuizDePrueba::kFinal);
  }

  // The shell's way out of a case: the movie unloaded, the loader taken away.
  void dejar() {
    cargador_->unloadAndStop();
    stage().removeChild(*cargador_);
  }

  QuizDePrueba& quiz() {
    auto* q = dynamic_cast<QuizDePrueba*>(cargador_ ? cargador_->content() : nullptr);
    if (!q) throw std::logic_error("no quiz loaded");
    return *q;
  }
  int marco(const std::string& ruta) { return quiz().get<rt::Clip>(ruta).currentFrame(); }
  long long reintentos() { return quiz().exposedValue("reintentos")->asInt(); }
  void entregar() { ASSERT_TRUE(host_->settleNetwork(10'000)); }
  // Delivers outcomes as they come until `listo` holds (a request arrived, say).
  void entregarHasta(const std::function<bool()>& listo) {
    for (int i = 0; i < 500 && !listo(); ++i) {
      rt().betweenFrames();
      rt().http().wait(20);
    }
    ASSERT_TRUE(listo());
  }
  void pulsar(const std::string& ruta) {
    const rt::Rect r = quiz().get(ruta).stageBounds();
    click(r.x + r.w / 2, r.y + r.h / 2);
  }
  // The retry button, then the animation up to its frame 330, which hides the pop-up.
  void reintentar() {
    pulsar("popMensajes.mc_btn_reintento.cerrar_btn");
    for (int i = 0; i < 400 && marco("popMensajes") == kMarcoErrorConexion; ++i) tick();
    ASSERT_EQ(marco("popMensajes"), 1);
  }
  // Plays a while: the quiz reaches its results frame if it was let go.
  void jugar() { tick(QuizDePrueba::kResultados - QuizDePrueba::kFinal + 5); }

  std::shared_ptr<rt::Loader> cargador_;
};

TEST_F(Informe, TheAssessmentReportThenTheTimeReportThenTheResults) {
  Plataforma plataforma({retenida(bien()), retenida(bien())});
  hastaElFinal(plataforma.url());
  entregarHasta([&] { return plataforma.peticiones().size() == 1; });
  tick(3);
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kFinal);
  EXPECT_FALSE(quiz().isPlaying());
  EXPECT_EQ(marco("popMensajes"), 1);
  EXPECT_THAT(plataforma.operaciones(), ElementsAre(E));

  plataforma.soltar();
  entregarHasta([&] { return plataforma.peticiones().size() == 2; });
  tick(3);
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kFinal) << "waits for the time report's reply";
  EXPECT_THAT(plataforma.operaciones(), ElementsAre(E, T));

  plataforma.soltar();
  entregar();
  jugar();
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kResultados);
  EXPECT_EQ(reintentos(), 1);
  const auto peticiones = plataforma.peticiones();
  EXPECT_EQ(rt::test::requestBody(peticiones[0]), leerGolden("registraEvaluacion_quiz3.xml"));
  EXPECT_EQ(rt::test::requestBody(peticiones[1]), leerGolden("registraTiempo_quiz3.xml"));
  EXPECT_TRUE(reports.empty());
}

// Each input/output failure of either report is counted once, on one counter: frame 4 while
// it is at most 3, then frame 5; each retry starts again from the assessment report.
TEST_F(Informe, FailuresAreCountedOnceAcrossBothReportsAndRetriesStartFromTheAssessment) {
  struct Caso {
    const char* nombre;
    std::vector<Turno> guion;
    std::vector<int> mensajes;  // the pop-up frame after each failure
    std::vector<std::string> operaciones;
    bool resultados;
    long long reintentos;
  };
  const std::vector<Caso> casos = {
      {"four failures of the assessment report", {caida(), caida(), caida(), caida()},
       {4, 4, 4, 5}, {E, E, E, E}, false, 5},
      {"two of the assessment report, then two of the time report",
       {caida(), caida(), bien(), caida(), caida()}, {4, 4, 4, 5}, {E, E, E, T, T}, false, 5},
      {"the time report fails twice and goes through on its third send",
       {bien(), caida(), caida(), bien()}, {4, 4}, {E, T, T, T}, true, 3},
      {"an error status counts as a failed connection",
       {responde("<Envelope><Body><R/></Body></Envelope>", 500)}, {4}, {E, E, T}, true, 2},
      {"a fault of the service counts as a failed connection", {falloSoap(), bien(), falloSoap()},
       {4, 4}, {E, E, T, T}, true, 3},
      {"an error page counts as a failed connection",
       {responde("<html><body><p>Error 503</p></body></html>")}, {4}, {E, E, T}, true, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Plataforma plataforma(c.guion);
    hastaElFinal(plataforma.url());
    std::vector<int> mensajes;
    for (;;) {
      entregar();
      tick();
      const int m = marco("popMensajes");
      if (m == 1) break;
      mensajes.push_back(m);
      if (m != kMarcoErrorConexion) break;
      reintentar();
    }
    jugar();
    EXPECT_EQ(mensajes, c.mensajes);
    EXPECT_EQ(plataforma.operaciones(), c.operaciones);
    EXPECT_EQ(quiz().currentFrame(),
              c.resultados ? QuizDePrueba::kResultados : QuizDePrueba::kFinal);
    EXPECT_EQ(reintentos(), c.reintentos);
    dejar();
  }
}

TEST_F(Informe, AnyReadableReplyLeadsOnAndAnUnreadableOneEndsTheReportUncounted) {
  struct Caso {
    const char* nombre;
    std::vector<Turno> guion;
    std::vector<std::string> operaciones;
    bool resultados;
  };
  const std::vector<Caso> casos = {
      {"an answer without a return element", {responde("<Envelope><Body><R/></Body></Envelope>")}, {E, T}, true},
      {"a return element holding an error text",
       {responde("<Envelope><Body><R><retorno>Error: no grabado</retorno></R></Body></Envelope>")}, {E, T}, true},
      {"an empty assessment reply", {responde("")}, {E}, false},
      {"an assessment reply that is not XML", {responde("Fatal error")}, {E}, false},
      {"an envelope without children", {responde("<Envelope/>")}, {E}, false},
      {"a body without children", {responde("<Envelope><Body/></Envelope>")}, {E}, false},
      {"an unreadable time reply", {bien(), responde("<Envelope><Body/></Envelope>")}, {E, T}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Plataforma plataforma(c.guion);
    hastaElFinal(plataforma.url());
    entregar();
    jugar();
    EXPECT_EQ(plataforma.operaciones(), c.operaciones);
    EXPECT_EQ(quiz().currentFrame(),
              c.resultados ? QuizDePrueba::kResultados : QuizDePrueba::kFinal);
    EXPECT_EQ(marco("popMensajes"), c.resultados ? 1 : kMarcoErrorFinal);
    EXPECT_EQ(reintentos(), 1);
    dejar();
  }
}

TEST_F(Informe, ARetrySendsAgainOnlyTheReportThatFailedAndWhatFollowsIt) {
  struct Caso {
    const char* nombre;
    std::vector<Turno> guion;
    std::vector<std::string> operaciones;
  };
  const std::vector<Caso> casos = {
      {"a failed time report goes again alone", {bien(), caida(), bien()}, {E, T, T}},
      {"a failed assessment report goes again, the time report after it",
       {caida(), bien(), bien()}, {E, E, T}},
  };
  const auto sinCronometro = [](std::string cuerpo) {
    const std::size_t i = cuerpo.find("tiempo_total=\"");
    return cuerpo.erase(i, cuerpo.find('"', i + 14) + 1 - i);
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Plataforma plataforma(c.guion);
    hastaElFinal(plataforma.url());
    entregar();
    tick();
    ASSERT_EQ(marco("popMensajes"), kMarcoErrorConexion);
    reintentar();
    entregar();
    jugar();
    EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kResultados);
    ASSERT_EQ(plataforma.operaciones(), c.operaciones);

    // Every send with exactly the two headers, in order, beside what HTTP itself needs.
    const std::string host = "Host: " + plataforma.url().substr(7, plataforma.url().find("/ws") - 7);
    std::vector<std::string> cuerpos;
    for (const std::string& p : plataforma.peticiones()) {
      cuerpos.push_back(rt::test::requestBody(p));
      EXPECT_THAT(rt::test::headerLines(p),
                  ElementsAre("POST /ws HTTP/1.1", host, "content-type: text/xml",
                              "SOAPAction: /soap/action/query",
                              "Content-Length: " + std::to_string(cuerpos.back().size())));
    }
    // The report sent again: the time report with the same Ttotal; the assessment report with
    // the stopwatch as it reads then, and nothing else new.
    const std::size_t otraVez = c.operaciones[0] == c.operaciones[1] ? 1 : 2;
    if (c.operaciones[otraVez] == T) {
      EXPECT_EQ(cuerpos[otraVez], cuerpos[otraVez - 1]);
    } else {
      EXPECT_NE(cuerpos[otraVez], cuerpos[otraVez - 1]);
      EXPECT_EQ(sinCronometro(cuerpos[otraVez]), sinCronometro(cuerpos[otraVez - 1]));
    }
    dejar();
  }
}

TEST_F(Informe, TheBusyRetryButtonIgnoresClicksAndThePopupHidesOnceTheReportIsOnItsWay) {
  Plataforma plataforma({caida()});
  hastaElFinal(plataforma.url());
  entregar();
  tick();
  ASSERT_EQ(marco("popMensajes"), kMarcoErrorConexion);
  EXPECT_EQ(marco("popMensajes.mc_btn_reintento"), 1);
  EXPECT_EQ(marco("popMensajes.animacionReintentos"), 1);

  pulsar("popMensajes.mc_btn_reintento.cerrar_btn");
  const rt::Rect boton = quiz().get("popMensajes.mc_btn_reintento").stageBounds();
  tick(100);
  EXPECT_EQ(marco("popMensajes.mc_btn_reintento"), 2);
  const int antes = marco("popMensajes.animacionReintentos");
  click(boton.x + boton.w / 2, boton.y + boton.h / 2);
  tick();
  EXPECT_EQ(marco("popMensajes.animacionReintentos"), antes + 1) << "not started over";

  int ticks = 0;
  while (marco("popMensajes") == kMarcoErrorConexion && ticks < 400) {
    EXPECT_EQ(rt().http().inFlight(), 0u);
    tick();
    ++ticks;
  }
  EXPECT_EQ(marco("popMensajes"), 1);
  EXPECT_EQ(rt().http().inFlight(), 1u) << "sent before the pop-up hid";
  entregar();
  jugar();
  EXPECT_THAT(plataforma.operaciones(), ElementsAre(E, E, T));
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kResultados);
}

TEST_F(Informe, ClosingTheFinalErrorHidesItAndSendsNothingMore) {
  Plataforma plataforma({responde("<Envelope/>")});
  hastaElFinal(plataforma.url());
  entregar();
  tick();
  ASSERT_EQ(marco("popMensajes"), kMarcoErrorFinal);
  pulsar("popMensajes.cerrar_btn");
  tick(400);
  EXPECT_EQ(marco("popMensajes"), 1);
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kFinal);
  EXPECT_EQ(rt().http().inFlight(), 0u);
  EXPECT_THAT(plataforma.operaciones(), ElementsAre(E));
}

// Closed through its close button while a report travels or a retry is on its way, the quiz
// feels nothing more: unloaded by the shell, or left standing on its exit frame.
TEST_F(Informe, AQuizClosedWhileItsReportIsUnderWayFeelsNoLateOutcome) {
  struct Caso {
    const char* nombre;
    bool reintento;  // closed while the retry animation plays
    bool descarga;
    std::vector<Turno> guion;
    std::size_t peticiones;  // when the quiz is closed
  };
  const std::vector<Caso> casos = {
      {"the assessment report, unloaded", false, true, {retenida(bien())}, 1},
      {"the time report, unloaded", false, true, {bien(), retenida(bien())}, 2},
      {"a failing assessment report, left on the exit frame", false, false,
       {retenida(caida())}, 1},
      {"the time report, left on the exit frame", false, false, {bien(), retenida(bien())}, 2},
      {"the retry animation, left on the exit frame", true, false, {caida()}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Plataforma plataforma(c.guion);
    hastaElFinal(plataforma.url(), c.descarga);
    if (c.reintento) {
      entregar();
      tick();
      ASSERT_EQ(marco("popMensajes"), kMarcoErrorConexion);
      pulsar("popMensajes.mc_btn_reintento.cerrar_btn");
      tick(100);
    }
    entregarHasta([&] { return plataforma.peticiones().size() == c.peticiones; });

    pulsar("btnUnload");
    tick();
    if (c.descarga) {
      EXPECT_EQ(cargador_->content(), nullptr);
      EXPECT_EQ(rt().http().inFlight(), 1u) << "a report once sent goes out all the same";
    }
    plataforma.soltar();
    entregar();
    tick(400);
    EXPECT_EQ(rt().http().inFlight(), 0u);
    EXPECT_EQ(plataforma.peticiones().size(), c.peticiones);
    if (!c.descarga) {
      EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kSalida);
      EXPECT_EQ(marco("popMensajes"), 1);
      EXPECT_EQ(reintentos(), c.reintento ? 2 : 1);
    }
    EXPECT_TRUE(reports.empty());
    dejar();
  }
}

TEST_F(Informe, AReportThatCannotStartLeavesTheQuizOnItsEndFrameUncounted) {
  hastaElFinal("ftp://127.0.0.1/ws");
  jugar();
  EXPECT_EQ(quiz().currentFrame(), QuizDePrueba::kFinal);
  EXPECT_FALSE(quiz().isPlaying());
  EXPECT_EQ(marco("popMensajes"), 1);
  EXPECT_EQ(reintentos(), 1);
  EXPECT_EQ(rt().http().inFlight(), 0u);
  EXPECT_TRUE(reports.empty()) << "not a fault of the content";
}

}  // namespace
}  // namespace curso
