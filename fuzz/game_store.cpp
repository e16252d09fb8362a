// Any bytes at a game's store file, as the games meet them: the store loads them, and the values
// go through the games' own readers of what they stored. Loading leaves the file as it was or
// keeps it aside whole, and a stored best reads as a finite number or as none.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/check.hpp"
#include "games/kit/reglas_kit.hpp"
#include "runtime/store.hpp"
#include "testsupport/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kit's games (lessons 2, 5, 7 and 8): the sound setting, and the best score as the result
// screen reads, compares and shows it.
void readAsTheKitDoes(const rt::LocalStore& store) {
  for (const int leccion : {2, 5, 7, 8}) {
    const curso::VarianteKit& v = curso::varianteKit(leccion);
    curso::sonidoApagado(v, store.get(curso::nombreDeClave(v.claveSonido)));
    const auto guardado = store.get("max_score");
    const std::optional<double> mejor = curso::comoNumero(guardado);
    FUZZ_CHECK(!mejor || std::isfinite(*mejor));
    curso::esNuevoMejor(guardado, 0);
    curso::lineaResultado(v, v.textoMejor, mejor.value_or(0));
  }
}

// The maze reads its settings and progress inside its scenes, with no reader apart from them:
// what can be called here are the value readers it uses, on its keys.
void readAsTheMazeDoes(const rt::LocalStore& store) {
  for (const char* key : {"MouseColour", "SFXVolume", "MusicVolume"}) {
    if (const auto v = store.get(key)) {
      static_cast<void>(v->asInt(0));
      static_cast<void>(std::clamp(v->asNumber(0.6), 0.0, 1.0));
    }
  }
  for (const auto& [key, value] : store.all())
    if (key.starts_with("Level")) static_cast<void>(value.asInt(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testsupport::TempDir dir("fuzz-game-store");
  static const bool quiet = (std::cerr.rdbuf(nullptr), true);  // the store's reports of corrupt
  static_cast<void>(quiet);                                    // files would fill the log
  const fs::path file = dir / "U2%2FL6P7.SaveData.json";
  fs::path aside = file;
  aside += ".corrupt-1";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << text;
  {
    const rt::LocalStore store(file);
    FUZZ_CHECK(contentsOf(fs::exists(file) ? file : aside) == text);
    readAsTheKitDoes(store);
    readAsTheMazeDoes(store);
  }
  fs::remove(file);
  fs::remove(aside);
  return 0;
}
