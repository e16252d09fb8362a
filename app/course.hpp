#pragma once
#include <memory>
#include <string>

#include "runtime/loader.hpp"
#include "shell/contenido.hpp"

namespace curso {

// The whole course: every content movie registered by its path, and the shell's main timeline.
void registrarPeliculas(rt::MovieLoader& movies);
std::shared_ptr<ShellContenido> crearShell(rt::MovieLoader& movies);

}  // namespace curso
