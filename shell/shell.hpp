#pragma once
// The course shell: the application's main timeline, from the opening and the login to the
// main screen, the unit menu and the loading of content movies.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "platform/cliente_soap.hpp"
#include "platform/registros.hpp"
#include "platform/reintentos.hpp"
#include "runtime/loader.hpp"
#include "shell/contenido.hpp"
#include "shell/menu_reglas.hpp"

namespace curso {

class Shell : public ShellContenido {
 public:
  Shell();

  // ---- the content interface ----
  void goMovie(const std::string& idContenido) override;
  void exitMovie(const std::string& idContenido) override;
  void avancePaginas(const std::string& idContenido) override;

  // ---- what the shell's own clips use ----
  const std::string& respuestaPlataforma() const { return respuesta_plataforma; }
  const std::string& targetMenu() const { return targetMenu_; }
  const std::string& urlUsuario() const { return urlNuboSoap; }
  int avatarElegido() const { return myAvatar; }
  void chooseAvatar(int n);
  void showPopup();                 // the exit confirmation of the screen shown
  void obtieneDatosModuloLecciones();  // the retry of the menu pop-up
  void CierreSessionAPP();          // the logout of the menu pop-up
  void salirConMensaje();           // the session could not be closed: message, then the end
  void pulsadoModulo(int tipo, int n);  // a module button on a clickable frame

  enum TipoModulo { kLeccion = 0, kQuiz = 1, kPosttest = 2 };

 private:
  // ---- opening and login ----
  void colocaLogin();  // each screen's layout, in its own file
  void entraLogin();
  void pressBtn();
  void validaLogin();
  void validaUrlUsuario();
  void completeHandlerUrlUsuario(const ResultadoSoap& r);
  void validaDatosLogin();
  void completeHandlerLogin(const ResultadoSoap& r);
  void verificaConexionAPP();
  void completeHandlerVerifica(const ResultadoSoap& r);
  void finCadena(int marcoPopup);  // busy indicator idle, the pop-up on that frame

  // ---- main screen ----
  void colocaPrincipal();
  void entraPrincipal();
  void pulsado4();
  void showAvatar();
  void goURLVOZ();

  // ---- unit menu ----
  void colocaMenu();
  void entraMenu();
  void completeHandlerLecciones(const ResultadoSoap& r);
  void asignacion();
  void obtieneDatosModuloPosttestAPP();
  void completeHandlerPosttest(const ResultadoSoap& r);
  void marcoLeccion(int k);
  void finMenu();
  void completeHandlerCierre(const ResultadoSoap& r);
  void falloMenu(int marcoPopup);  // loading indicator hidden, the pop-up on that frame
  void pideDatosModulo(PeticionSoap& peticion, std::string_view modulo,
                       void (Shell::*handler)(const ResultadoSoap&));
  // The unit of a module-data reply; a failure shows its pop-up frame and gives nothing.
  std::optional<DatosUnidad> leeDatosModulo(const ResultadoSoap& r);
  void goMenu();
  void saleDelMenu();

  // ---- loading state ----
  void colocaCarga();
  void entraCarga();
  void verificaAvanceConexionAPP();
  void completeHandlerVerificaAvance(const ResultadoSoap& r);
  void loadMovieFile(const std::string& ruta);
  void loadComplete();
  void volverAlMenu();
  void dejaCarga();  // the loader emptied and taken away, late outcomes dropped
  void exitApp();
  void quitaLoQueDejoElContenido();

  // A handler that runs only while `token` is the current one: outcomes of a superseded
  // chain or of a menu visit that was left are dropped.
  ManejadorSoap vigente(const unsigned& actual, void (Shell::*handler)(const ResultadoSoap&));

  ClienteSoap cliente();

  // ---- shell values ----
  std::string targetMenu_;
  int myAvatar = 1;
  std::string urlNuboSoap;
  std::string v_usuario, v_clave, v_codigo_curso;
  std::string v_id_usuario;
  Dato nombreApellidoAPK = Dato::faltante(), colegioAPK = Dato::faltante();
  Dato v_mensajeAPK = Dato::faltante(), v_contenido_mensajeAPK = Dato::faltante();
  Dato v_vozAPK = Dato::faltante(), v_voz_urlAPK = Dato::faltante();
  std::string respuesta_plataforma;
  Reintentos reintentos;
  std::string rutaMovie;
  std::vector<std::string> paginasDejadas_;  // the record of left content

  // The unit menu: the top of the lesson-data reply, the assignment, the approved counts.
  DatosUnidad lecciones_;
  AsignacionMenu asignacion_;
  std::array<int, 8> totalLecciones{}, totalEvaluaciones{};
  int sumaLecciones = 0, sumaEvaluaciones = 0;
  // The final test's stored values.
  ValoresPosttest posttest_;

  // Requests, and the tokens of the login chain and of the menu visit.
  PeticionSoap peticionDirectorio_, peticionLogin_, peticionVerifica_;
  PeticionSoap peticionLecciones_, peticionPosttest_, peticionCierre_;
  PeticionSoap peticionVerificaAvance_;
  unsigned cadenaLogin_ = 0, visitaMenu_ = 0, estadiaCarga_ = 0;

  std::shared_ptr<rt::Loader> cargador_;  // the loader of this stay in the loading state
};

}  // namespace curso
