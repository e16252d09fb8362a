/*
 * Keeps the state of one drag set through set-up, press and release. preparar has to come first:
 * it clears the marks and records the places that a miss sends items back to. presionar notes
 * where the item stood and starts the drag; soltar tests the item against its own target and ends
 * in a hit or a miss. In a counted set a hit marks the item, and completa follows once the marks
 * add up to the number of items.
 */
#include "activities/drag/grupo_arrastre.hpp"

#include <numeric>

#include "runtime/container.hpp"
#include "runtime/services.hpp"

namespace curso::arrastre {

GrupoArrastre::GrupoArrastre(DefinicionGrupo d) : d_(std::move(d)) {
  // One list of steps per item, empty where the page gave none, so that acierto can index it
  // without a check.
  d_.alAcertarItem.resize(static_cast<std::size_t>(d_.items));
}

std::string GrupoArrastre::item(int i) const {
  std::string n = "btn" + std::to_string(i);
  if (d_.letra) n += d_.letra;
  return n;
}

// Compares whole names, so "btn1a" is not taken for "btn11a", and a set with the letter a answers
// 0 for "btn3b".
int GrupoArrastre::indice(const std::string& nombre) const {
  for (int i = 1; i <= d_.items; ++i)
    if (item(i) == nombre) return i;
  return 0;
}

std::string GrupoArrastre::conDigito(const std::string& base) const {
  return d_.digito ? base + std::to_string(d_.digito) : base;
}

// The getters keep this, so the set must stay at the same address for as long as `en` can call
// them.
void GrupoArrastre::exponer(rt::DisplayObject& en) const {
  if (d_.forma == Forma::Contado) {
    en.exposeGetter(conDigito("suma_arr"), [this] { return rt::Value(suma_arr); });
    en.exposeGetter(conDigito("suma"), [this] { return rt::Value(suma); });
  }
  const auto siPresionado = [this](const int& v) {
    // v refers to the member itself, so a getter gives the value at the time of asking, and an
    // empty Value before the first press.
    return [this, &v] { return presionado_ ? rt::Value(v) : rt::Value(); };
  };
  en.exposeGetter(conDigito("xpos"), siPresionado(xpos));
  en.exposeGetter(conDigito("ypos"), siPresionado(ypos));
  for (int i = 1; i <= d_.items; ++i) {
    const std::string base = "pos" + std::to_string(i) + (d_.letra ? std::string(1, d_.letra) : "");
    const auto k = static_cast<std::size_t>(i - 1);
    en.exposeGetter(base + "X", [this, k] { return preparado_ ? rt::Value(pos[k].x) : rt::Value(); });
    en.exposeGetter(base + "Y", [this, k] { return preparado_ ? rt::Value(pos[k].y) : rt::Value(); });
  }
}

void GrupoArrastre::preparar(rt::Clip& pagina) {
  pagina.stop();
  if (d_.forma == Forma::Contado) {
    suma_arr.assign(static_cast<std::size_t>(d_.items), 0);
    suma = 0;
  }
  pos.assign(static_cast<std::size_t>(d_.items), rt::Point{});
  for (int i = 1; i <= d_.items; ++i)
    if (auto* it = pagina.tryGet(item(i))) pos[static_cast<std::size_t>(i - 1)] = {it->x, it->y};
  preparado_ = true;
  pagina.settings().setCursor(rt::Cursor::Hand);
}

void GrupoArrastre::presionar(rt::Clip& pagina, rt::DisplayObject& item) {
  // The place it stood as its drag began: the drag puts its origin on the pointer at once.
  xpos = static_cast<int>(item.x);
  ypos = static_cast<int>(item.y);
  presionado_ = true;
  item.startDrag(true);
  pagina.settings().setCursor(rt::Cursor::Button);
}

void GrupoArrastre::soltar(rt::Clip& pagina, rt::DisplayObject& item) {
  const int i = indice(item.name);
  if (i == 0) return;
  // An item whose target is not on the stage has nothing to land on: a miss.
  rt::DisplayObject* meta = pagina.tryGet(item.name + "Target");
  if (meta && meta->onStage() && item.hitTestObject(*meta)) acierto(pagina, item, *meta, i);
  else fallo(pagina, item, i);
  item.stopDrag();
  pagina.settings().setCursor(rt::Cursor::Auto);
}

void GrupoArrastre::acierto(rt::Clip& pagina, rt::DisplayObject& item, rt::DisplayObject& meta, int i) {
  if (meta.parent() == item.parent()) {
    item.x = meta.x;
    item.y = meta.y;
  } else if (item.parent()) {
    // The target's origin goes through global coordinates into those of the item's parent, so the
    // two origins meet even when the parents are offset or scaled differently.
    const rt::Point p = item.parent()->globalToLocal(meta.localToGlobal({0, 0}));
    item.x = p.x;
    item.y = p.y;
  }
  const auto k = static_cast<std::size_t>(i - 1);
  // The page's actions may move the page on and so take the item away; it stays valid until
  // this release has been handled.
  for (const AccionClip& a : d_.alAcertarItem[k]) actuaSiEsta(a, pagina);
  if (d_.bloquea) {
    if (auto* c = dynamic_cast<rt::Container*>(&item)) c->setPointerInput(false);
    else item.pointerEnabled = false;
  }
  // Only item 1 completes this kind of set; the distractor on its own target runs its steps but
  // does not complete it.
  if (d_.forma == Forma::DosOpciones) {
    if (i == 1) completa(pagina);
    return;
  }
  suma_arr[k] = 1;
  for (const AccionClip& a : d_.alAcertar) actuaSiEsta(a, pagina);
  // Recomputed, never incremented: an item counts once however often it lands.
  suma = std::accumulate(suma_arr.begin(), suma_arr.end(), 0);
  // With 15 items, fourteen marks leave the set open and the fifteenth completes it.
  if (suma >= d_.items) completa(pagina);
}

void GrupoArrastre::fallo(rt::Clip& pagina, rt::DisplayObject& item, int i) {
  item.x = xpos;
  item.y = ypos;
  actuaSiEsta(d_.falloDesdeIn ? juegaDesde(d_.fallo, "in") : juegaDesde(d_.fallo, 2), pagina);
  // The set-up place wins over the press place: an item dragged off its target and missed goes
  // back to its start, yet keeps its mark in suma_arr.
  const rt::Point inicio = pos[static_cast<std::size_t>(i - 1)];
  item.x = inicio.x;
  item.y = inicio.y;
}

void GrupoArrastre::completa(rt::Clip& pagina) {
  switch (d_.final) {
    case Final::Sigue: pagina.play(); break;
    case Final::Salta: pagina.gotoAndPlay(d_.destino); break;
    case Final::Feedback: actuaSiEsta(juegaDesde(d_.destino, 2), pagina); break;
  }
}

}  // namespace curso::arrastre
