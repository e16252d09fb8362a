// The course as the student runs it: the shell and every content movie in a desktop window.
// No options, no configuration file, no environment of its own.
#include <cstdio>
#include <exception>

#include "app/course.hpp"
#include "runtime/loader.hpp"
#include "runtime/sdl/window_host.hpp"
#include "runtime/stage.hpp"

int main() {
  try {
    rt::WindowHost host;
    rt::Runtime& runtime = host.runtime();
    curso::registrarPeliculas(runtime.movies());
    runtime.stage().addChildAt(curso::crearShell(runtime.movies()), 0);
    return host.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "course: %s\n", e.what());
    return 1;
  }
}
