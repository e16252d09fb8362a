// Lesson 5, page 3: six choices of two; the right item starts the right-answer clip, whose end
// plays the page on into the set's success scene, which sends it to "vuelve1" … "vuelve6". A
// miss plays the try-again clip, which sets Daniel moving.
#include "activities/drag/paginas/comun.hpp"
#include "activities/drag/paginas/paginas.hpp"
#include "art/drag.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/marcos_pagina.hpp"

namespace curso::arrastre {

namespace {

constexpr int kMarcos[] = {365, 505, 645, 785, 924, 1063};
constexpr int kNarracionFinal = 1142;
constexpr int kExito = 70;  // a success scene stands on set-up + 1 to set-up + 70
constexpr int kExitoR = 65;  // where it sends the page on to its set's "vuelve" label
constexpr const char* kExitos[] = {"camisesacalacresta_65",  "camisesacalacresta2_78",
                                   "camisesacalacresta3_83", "camisesacalacresta4_88",
                                   "camisesacalacresta5_93", "camisesacalacresta6_98"};

const Oracion kOraciones[] = {
    {"Daniel is from Chile.", "He is", "Chilean", "Chinese"},
    {"Sofia is from Peru.", "She is", "Peruvian", "Polish"},
    {"Tom is from England.", "He is", "English", "Irish"},
    {"Mei is from China.", "She is", "Chinese", "Japanese"},
    {"Raj is from India.", "He is", "Indian", "Italian"},
    {"Kate is from Canada.", "She is", "Canadian", "American"},
};

DescripcionPagina describe() {
  DescripcionPagina d{.leccion = 5, .pagina = 3,
                      .consigna = "Help Daniel: drag the right word.",
                      .narradores = {{"boy"}},
                      .cues = {{32, "boy", 2}, {225, "boy", 1}, {1142, "boy", 2}, {1207, "boy", 1}}};
  for (int k = 0; k < 6; ++k) {
    const int marco = kMarcos[k], hasta = k < 5 ? kMarcos[k + 1] - 1 : kNarracionFinal - 1;
    auto [g, frase] = dosOpciones(k, marco, hasta, kOraciones[k]);
    g.grupo.final = Final::Feedback;
    g.grupo.destino = "respuestaBien_mc";
    g.grupo.fallo = "respuestaMal";
    d.grupos.push_back(g);
    d.clips.push_back(frase);
    const std::string vuelve = "vuelve" + std::to_string(k + 1);
    d.clips.push_back({kExitos[k], marco + 1, marco + kExito, [vuelve, k] {
                         return std::make_shared<ClipReanuda>(ClipReanuda::salto(kExitoR, vuelve),
                                                              [k] { return art::drag::setDone(k + 1); });
                       }});
    d.etiquetas.push_back({vuelve, marco + kExito + 1});
  }
  const int save = marcosDePagina(d.leccion, d.pagina).save;
  d.clips.push_back({"daniel_escala", 2, save - 1, [] {
                       auto c = art::drag::character("Daniel");
                       c->x = 820;
                       c->y = 90;
                       return c;
                     }});
  d.guiones.push_back({248, detenEn("daniel_escala", 1)});
  d.clips.push_back(clipBien("respuestaBien_mc", kMarcos[0], save - 1));
  // Its start sets Daniel's scale swinging.
  d.clips.push_back({"respuestaMal", kMarcos[0], save - 1, [] {
                       return std::make_shared<FeedbackMal>(FeedbackMal::Definicion{
                           .ultimo = 58,
                           .alEmpezar = [](rt::Clip& p) { p.get<rt::Clip>("daniel_escala").gotoAndPlay(2); }});
                     }});
  return d;
}

}  // namespace

const DescripcionPagina& paginaL5P3() {
  static const DescripcionPagina d = describe();
  return d;
}

}  // namespace curso::arrastre
