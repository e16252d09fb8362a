#pragma once
#include <string>

#include "runtime/clip.hpp"

namespace curso {

// The seven session values that the shell holds for the content movie it shows.
struct DatosSesion {
  std::string idUsuarioApp;
  std::string v_cursoApp;
  std::string v_id_unidadApp;
  std::string v_id_moduloApp;
  std::string v_id_unidad_moduloApp;
  std::string v_modulo_pasosLeccionesApp;
  std::string urlNuboSoapApp;

  // Every value under its own name, for the test driver.
  template <class F>
  void forEach(F&& f) {
    f("idUsuarioApp", idUsuarioApp);
    f("v_cursoApp", v_cursoApp);
    f("v_id_unidadApp", v_id_unidadApp);
    f("v_id_moduloApp", v_id_moduloApp);
    f("v_id_unidad_moduloApp", v_id_unidad_moduloApp);
    f("v_modulo_pasosLeccionesApp", v_modulo_pasosLeccionesApp);
    f("urlNuboSoapApp", urlNuboSoapApp);
  }
};

// The shell as content sees it: its main timeline, which holds the session values and offers
// three operations. Content reaches it as the nearest shell above it (`shell<ShellContenido>()`).
class ShellContenido : public rt::Clip {
 public:
  using rt::Clip::Clip;

  DatosSesion sesion;

  virtual void goMovie(const std::string& idContenido) = 0;
  virtual void exitMovie(const std::string& idContenido) = 0;
  virtual void avancePaginas(const std::string& idContenido) = 0;

 protected:
  void exponerSesion() {
    sesion.forEach([this](const char* n, std::string& v) { expose(n, v); });
  }
};

}  // namespace curso
