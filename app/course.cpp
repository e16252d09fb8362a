/*
 * Gathers the content movies of every activity family into one loader and builds the shell that
 * main puts on the stage.
 */
#include "app/course.hpp"

#include <cstdio>

#include "activities/choice/paginas_eleccion.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "activities/words/palabras.hpp"
#include "assessment/quiz/movies/movies.hpp"
#include "games/juegos.hpp"
#include "pages/closing/cierres.hpp"
#include "pages/dialogue/dialogos.hpp"
#include "pages/presentation/presentaciones.hpp"
#include "pages/video/paginas_video.hpp"
#include "shell/shell.hpp"

namespace curso {

// A family left out here cannot be opened by path; the tests also take their list of movies from
// this registration.
void registrarPeliculas(rt::MovieLoader& movies) {
  registrarPresentaciones(movies);
  registrarCierres(movies);
  registrarDialogos(movies);
  registrarEvaluaciones(movies);
  registrarPaginasEleccion(movies);
  registrarPalabras(movies);
  registrarArrastres(movies);
  registrarPaginasVideo(movies);
  registrarJuegos(movies);
}

std::shared_ptr<ShellContenido> crearShell(rt::MovieLoader& movies) {
  auto shell = std::make_shared<Shell>();
  // The shell's own sounds (the avatar chooser's, the medal voices) come from its library.
  std::string why;
  // Failure is only reported: the shell is still returned, so a non-null result does not prove
  // that its library was adopted.
  if (!movies.adoptLibrary(*shell, "shell", &why)) std::fprintf(stderr, "course: %s\n", why.c_str());
  return shell;
}

}  // namespace curso
