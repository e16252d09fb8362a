// The loading state: the session check before every load, the one content movie, and the
// content interface.
#include "platform/operaciones.hpp"
#include "runtime/display.hpp"
#include "runtime/services.hpp"
#include "runtime/stage.hpp"
#include "shell/marcos.hpp"
#include "shell/pantalla_carga.hpp"
#include "shell/shell.hpp"

namespace curso {

void Shell::entraCarga() {
  listen(get("bt_exit"), rt::EventType::Click, &Shell::exitApp);
  ++estadiaCarga_;
  cargador_ = std::make_shared<rt::Loader>();
  cargador_->name = "cargador";
  verificaAvanceConexionAPP();
  stop();
}

void Shell::verificaAvanceConexionAPP() {
  v_id_usuario = sesion.idUsuarioApp;
  peticionVerificaAvance_ = cliente().preparar(urlNuboSoap, operacion::verificaConexion(v_id_usuario));
  // A check that cannot be sent leaves the loading state waiting; its exit button leads on.
  peticionVerificaAvance_.enviar(vigente(estadiaCarga_, &Shell::completeHandlerVerificaAvance));
}

void Shell::completeHandlerVerificaAvance(const ResultadoSoap& r) {
  if (r.tipo == TipoResultado::Respuesta && r.retorno.dato().esUno()) loadMovieFile(rutaMovie);
  else volverAlMenu();
}

void Shell::loadMovieFile(const std::string& ruta) {
  stopAllSounds();
  cargador_->unloadAndStop();
  setGlobalVolume(1);
  const unsigned estadia = estadiaCarga_;
  cargador_->load(
      ruta,
      [this, estadia](rt::Clip&) {
        if (estadia == estadiaCarga_) loadComplete();
      },
      [this, estadia](const std::string&) {
        if (estadia == estadiaCarga_) volverAlMenu();
      });
}

void Shell::loadComplete() {
  // Above the shell's lowest child, below everything else the loading state shows.
  if (cargador_->parent() == this) setChildIndex(*cargador_, 1);
  else addChildAt(cargador_, 1);
  get<EsperaCarga>("espera").muestra(false);
}

void Shell::quitaLoQueDejoElContenido() {
  rt::Stage& stage = theStage();
  while (stage.numChildren() > 1) stage.removeChildAt(stage.numChildren() - 1);
}

void Shell::dejaCarga() {
  ++estadiaCarga_;
  peticionVerificaAvance_.cancelar();
  if (!cargador_) return;
  cargador_->unloadAndStop();
  if (cargador_->parent() == this) removeChild(*cargador_);
  cargador_.reset();
}

void Shell::volverAlMenu() {
  dejaCarga();
  gotoAndPlay(1, marco::kEscenaMenu);
}

void Shell::goMovie(const std::string& idContenido) {
  if (!cargador_) return;  // content is shown only in the loading state
  quitaLoQueDejoElContenido();
  cargador_->unloadAndStop();
  get<EsperaCarga>("espera").muestra(true);
  rutaMovie = "U2/" + idContenido;
  verificaAvanceConexionAPP();
}

void Shell::exitMovie(const std::string& idContenido) {
  if (!cargador_) return;
  quitaLoQueDejoElContenido();
  cargador_->unloadAndStop();
  avancePaginas(idContenido);
  dejaCarga();
  gotoAndPlay(1, targetMenu_);
}

void Shell::avancePaginas(const std::string& idContenido) { paginasDejadas_.push_back(idContenido); }

void Shell::exitApp() { app().exit(); }

// The loading state on its frame.
void Shell::colocaCarga() {
  using marco::kCarga;
  place<EsperaCarga>(kCarga, kCarga, "espera");
  place(kCarga, kCarga, "bt_exit", botonSalir);
}

}  // namespace curso
