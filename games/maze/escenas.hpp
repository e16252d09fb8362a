#pragma once
// The five scenes around the game: the menu, the level list, how to play, the options and the
// result report.
#include <string>

#include "games/maze/juego.hpp"
#include "runtime/text_field.hpp"

namespace curso::laberinto {

class MENU_47 : public Escena {
 public:
  void init() override;

 private:
  void clickButton(const std::string& nombre) override;
};

class LEVELS_46 : public Escena {
 public:
  void init() override;
  void enable() override;
  void disable() override;
  void update();

 private:
  void clickButton(const std::string& nombre) override;
  void nivelPulsado(rt::Event& e);
  double alturaLista() const;
  void enableLevels(bool on);
  double top_ = 0;  // the window's top within the list
};

class HOW_44 : public Escena {
 public:
  void init() override;
  void update();

 private:
  void clickButton(const std::string& nombre) override;
};

class OPTIONS_40 : public Escena {
 public:
  static constexpr int kMarcosMedidor = 11;
  void init() override;
  void update();

 private:
  void clickButton(const std::string& nombre) override;
};

class REPORT_37 : public Escena {
 public:
  void init() override;
  void show(const std::string& resultado, int puntaje);

 private:
  void clickButton(const std::string& nombre) override;
  void texto(const std::string& campo, const std::string& contenido, std::uint32_t color);
};

}  // namespace curso::laberinto
