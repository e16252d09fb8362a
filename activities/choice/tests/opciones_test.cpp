// Each choice page's answer-area classes, as its table declares them, on a page of their own
// that holds every clip they address.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "activities/choice/pagina_escucha.hpp"
#include "activities/choice/pagina_lapiz.hpp"
#include "activities/choice/preguntas_eleccion.hpp"
#include "pages/tests/opciones_fixture.hpp"

namespace curso {
namespace {

using test::Opciones;

const DescripcionPreguntas& fila(int leccion, int pagina) {
  for (const DescripcionPreguntas& d : paginasPregunta())
    if (d.leccion == leccion && d.pagina == pagina) return d;
  throw std::out_of_range("no question page");
}

// Which clip each class starts, and from where: a right area the right-answer clip, a wrong one
// the wrong-answer clip; the listening page's both from "in" (frame 3), after the click sound.
TEST_F(Opciones, EachClassStartsItsFeedbackFromItsStartFrame) {
  const struct {
    ClaseOpcion clase;
    std::vector<std::pair<const char*, int>> despues;  // clip, frame right after the click
  } casos[] = {
      {fila(7, 4).areaBien, {{"respuestaBien_mc", 2}, {"respuestaMal_mc", 1}}},
      {fila(7, 4).areaMal, {{"respuestaMal_mc", 2}, {"respuestaBien_mc", 1}}},
      {fila(2, 3).areaMal, {{"respuestaMal_mc", 2}}},
      {claseEscucha(true), {{"sonidoboton", 3}, {"audioBien_mc", 3}, {"audioMal_mc", 1}}},
      {claseEscucha(false), {{"sonidoboton", 3}, {"audioMal_mc", 3}, {"audioBien_mc", 1}}},
      {fila(2, 4).areaBien, {{"respuestaBien_mc", 2}}},
      {fila(2, 4).areaMal, {{"mal_mc", 2}, {"respuestaBien_mc", 1}}},
      {fila(7, 3).areaBien, {{"respuestaBien_mc", 2}, {"pelota_mc", 2}}},
      {fila(7, 3).areaMal, {{"respuestaMal_mc", 2}, {"pelota_mc", 2}}},
      {claseBienLapiz(itemsLapiz()[3], 4), {{"respuestaBien_mc", 2}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clase.clase);
    for (const char* n : {"respuestaBien_mc", "audioBien_mc", "respuestaMal_mc", "mal_mc", "audioMal_mc", "sonidoboton", "pelota_mc"})
      clip(n).gotoAndStop(1);
    auto& a = area(c.clase);
    pulsa();
    for (const auto& [nombre, marco] : c.despues) EXPECT_EQ(clip(nombre).currentFrame(), marco) << nombre;
    p->removeChild(a);
  }
}

// The pencil page's right areas let their own item's highlight play on, every click again.
TEST_F(Opciones, HighlightAreasPlayTheirOwnHighlight) {
  area(claseBienLapiz(itemsLapiz()[2], 3));
  pulsa();
  tick();
  EXPECT_EQ(clip("destaca3").currentFrame(), 2);
  EXPECT_EQ(clip("destaca2").currentFrame(), 1);
  pulsa();
  tick();
  EXPECT_EQ(clip("destaca3").currentFrame(), 3);
}

}  // namespace
}  // namespace curso
