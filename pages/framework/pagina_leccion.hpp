#pragma once
// `PaginaLeccion`: the main timeline of every lesson page. It starts the page (sounds, session
// copies, start time, visited marks, page bar, pause and play, back to the menu), owns its last
// four frames (time report, next page, back to the unit menu) and leaves the frames between to
// the page's own content, which a page declares with the members below.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pages/framework/marcos_pagina.hpp"
#include "platform/cliente_soap.hpp"
#include "platform/operaciones.hpp"
#include "runtime/clip.hpp"

namespace curso {

class ShellContenido;

class PaginaLeccion : public rt::Clip {
 public:
  // `barra`: the bar frame; a page whose bar frame is not 2 wires its set-up itself.
  PaginaLeccion(int leccion, int pagina, int barra = kMarcoDeBarra);

  int leccion() const { return leccion_; }
  int pagina() const { return pagina_; }
  std::string idContenido() const;  // "L3P5"
  const MarcosCierre& marcos() const { return marcos_; }
  int marcoDeBarra() const { return barra_; }

  // ---- what a page's own table declares ----
  // Content logic on a frame; on a frame the framework uses too it runs after the framework's.
  void guion(int marco, std::function<void()> logica);
  void parada(int marco);  // the page halts there and waits
  void paradas(std::initializer_list<int> marcos);
  // At a cue frame the narrator (a child of the page) is moved to that frame and held there.
  struct Cue {
    int marco;
    const char* narrador;
    int pose;
  };
  void cues(const std::vector<Cue>& lista);
  // A narrator, "boy" or "girl", on the page's timeline from `desde` to `hasta`.
  void narradorEn(const std::string& cual, int desde, int hasta);

  // ---- the page's operations ----
  void pausa();   // the pause button
  void tocar();   // the play button
  void goPagina(const std::string& idContenido);  // the page bar
  void unloader();  // the back-to-menu button
  // The recursive stop and resume of a part of the display tree.
  static void stopAll(rt::Container& parte);
  static void playAll(rt::Container& parte);

 protected:
  // The framework's logic on a frame, before the content's; for the framework and its variants.
  void marco(int f, std::function<void()> logica);
  // The bar frame's steps: 1 to 5 (session copies, clock, volume) and 6 to 11 (buttons, marks,
  // the saved rate, identity). The game pages split them over two frames.
  void iniciaSesion();
  void iniciaBarra();
  void saleConSilencio();  // sounds off, volume 0, every timeline of the page stopped

 private:
  void instala(int f);
  void marcoSave();
  void marcoNext();
  void marcoExit();
  void guardarAvance();
  void completeHandlerGrabarAvance(const ResultadoSoap& r);
  void restauraVelocidad();
  void escena(rt::Event& e);
  ShellContenido* elShell();

  int leccion_, pagina_;
  MarcosCierre marcos_;
  int barra_;
  // Per frame, the framework's steps first (their count in marcosDelMarco_), then the content's.
  std::map<int, std::vector<std::function<void()>>> guiones_;
  std::map<int, std::size_t> marcosDelMarco_;

  // Session copies, made on frame 2.
  std::string urlNuboSoap, idUsuarioAppGrabarAvance, v_cursoAppGrabarAvance;
  std::string v_id_unidadAppGrabarAvance, v_id_moduloAppGrabarAvance;
  long long Tini = 0, Tfin = 0, Ttotal = 0;
  std::string datosString;
  int origFR = 0;  // the stage frame rate saved on the bar frame; 0 before it
  std::string LEX, PACTUAL, PNEXT;
  std::string paso, nombrepaso;
  PeticionSoap requestGrabarAvanceUrl;
};

// The pages 1 to 8 (index 1 to 8) that a step list names: each item between commas read as a
// number, white space around it ignored ("03" and " 3" are 3; "9", "x" and "" name none).
std::array<bool, 9> paginasVisitadas(std::string_view pasos);

}  // namespace curso
