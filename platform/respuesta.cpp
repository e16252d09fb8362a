#include "platform/respuesta.hpp"

#include <cctype>
#include <charconv>
#include <limits>

#include "platform/texto.hpp"

namespace curso {

namespace {

constexpr double kNoNumero = std::numeric_limits<double>::quiet_NaN();

bool esTexto(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

void juntarTexto(pugi::xml_node n, std::string& salida) {
  if (esTexto(n.type())) {
    salida += n.value();
    return;
  }
  // Depth is bounded by the reply's check, so the recursion is too.
  for (pugi::xml_node hijo = n.first_child(); hijo; hijo = hijo.next_sibling())
    juntarTexto(hijo, salida);
}

// Stops at the first element deeper than the limit; pugixml's own walk is much cheaper than
// stepping node by node from outside.
class MedidorDeProfundidad : public pugi::xml_tree_walker {
 public:
  bool demasiadoHondo = false;
  bool for_each(pugi::xml_node& n) override {
    // depth() counts from 0 at the root element.
    if (depth() >= kProfundidadMaxima && n.type() == pugi::node_element) {
      demasiadoHondo = true;
      return false;
    }
    return true;
  }
};

bool profundidadAdmitida(pugi::xml_document& doc) {
  MedidorDeProfundidad medidor;
  doc.traverse(medidor);
  return !medidor.demasiadoHondo;
}

// Exactly one root element and nothing else but the XML declaration: no document type (with
// its entity declarations), no second root, no text outside the root.
pugi::xml_node raizUnica(const pugi::xml_document& doc) {
  pugi::xml_node raiz;
  for (pugi::xml_node n : doc.children()) {
    switch (n.type()) {
      case pugi::node_element:
        if (raiz) return {};
        raiz = n;
        break;
      case pugi::node_declaration:
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!recortar(n.value()).empty()) return {};
        break;
      default:
        return {};
    }
  }
  return raiz;
}

}  // namespace

double leerNumero(std::string_view texto) {
  std::string_view t = recortar(texto);
  if (t.empty()) return 0;
  if (t.front() == '+') t.remove_prefix(1);
  // Decimal notation only: digits, one point, an exponent; no "inf", "nan" or hexadecimal.
  bool digitos = false;
  std::size_t i = (!t.empty() && t.front() == '-') ? 1 : 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) digitos = true;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) digitos = true;
  if (!digitos) return kNoNumero;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j == t.size() || !std::isdigit(static_cast<unsigned char>(t[j]))) return kNoNumero;
  }
  double valor = 0;
  const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
  if (error != std::errc() || fin != t.data() + t.size()) return kNoNumero;
  return valor;
}

double Dato::numero() const { return presente_ ? leerNumero(texto_) : kNoNumero; }

// The first item at or after `n` among its siblings.
ItemSoap itemDesde(pugi::xml_node n) {
  for (;; n = n.next_sibling()) {
    const pugi::xml_node_type t = n.type();
    if (t == pugi::node_null) return {};
    if (t == pugi::node_element || (esTexto(t) && !recortar(n.value()).empty()))
      return ItemSoap(n, t);
  }
}

ItemSoap ItemSoap::primero() const {
  if (tipo_ != pugi::node_element) return {};
  return itemDesde(nodo_.first_child());
}

ItemSoap ItemSoap::siguiente() const {
  if (!existe()) return {};
  return itemDesde(nodo_.next_sibling());
}

ItemSoap ItemSoap::item(std::size_t k) const {
  ItemSoap i = primero();
  for (; k > 0 && i.existe(); --k) i = i.siguiente();
  return i;
}

std::size_t ItemSoap::cantidad() const {
  std::size_t n = 0;
  for (ItemSoap i = primero(); i.existe(); i = i.siguiente()) ++n;
  return n;
}

// The text of a text, or of an element that holds a single text (the commonest case), without
// copying; false for anything else.
bool ItemSoap::simple(std::string_view& texto) const {
  if (esTexto(tipo_)) {
    texto = recortar(nodo_.value());
    return true;
  }
  const pugi::xml_node primero = nodo_.first_child();
  const pugi::xml_node_type t = primero.type();
  if (t == pugi::node_null) {
    texto = {};
    return true;
  }
  if (esTexto(t) && primero.next_sibling().type() == pugi::node_null) {
    texto = recortar(primero.value());
    return true;
  }
  return false;
}

std::string ItemSoap::texto() const {
  if (!existe()) return {};
  std::string_view t;
  if (simple(t)) return std::string(t);
  std::string todo;
  juntarTexto(nodo_, todo);
  return std::string(recortar(todo));
}

Dato ItemSoap::dato() const {
  Dato d;
  leerEn(d);
  return d;
}

void ItemSoap::leerEn(Dato& destino) const {
  destino.presente_ = existe();
  std::string_view t;
  if (!destino.presente_) {
    destino.texto_.clear();
  } else if (simple(t)) {
    destino.texto_.assign(t);
  } else {
    destino.texto_ = texto();
  }
}

RespuestaSoap::RespuestaSoap(std::string_view cuerpo) {
  // Fragment mode keeps text outside the root, so that such a body can be refused; the
  // document type is parsed only to be refused; attribute values are never read, so their
  // white space is left as it is.
  const unsigned opciones = (pugi::parse_default & ~pugi::parse_wconv_attribute) |
                            pugi::parse_doctype | pugi::parse_fragment;
  if (!doc_.load_buffer(cuerpo.data(), cuerpo.size(), opciones, pugi::encoding_utf8)) return;
  const pugi::xml_node raiz = raizUnica(doc_);
  if (!raiz || !profundidadAdmitida(doc_)) return;
  respuesta_ = ItemSoap(raiz, pugi::node_element).item(0).item(0);
}

}  // namespace curso
