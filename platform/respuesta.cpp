#include "platform/respuesta.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/texto.hpp"

namespace curso {

// An element or a text that is no element's own (see ItemSoap). An element's entries follow it
// at once, in order and one level deeper; `salto` leads from an entry to the next one of the
// same parent.
struct EntradaSoap {
  EntradaSoap() = default;  // the end mark
  // Built where it stands from the values themselves: an entry built aside and copied in is
  // read back in wider pieces than it was written, which stalls every copy.
  EntradaSoap(pugi::xml_node n, const char* t, const char* pr, std::uint32_t p, bool e)
      : nodo(n), texto(t), propio(pr), profundidad(static_cast<std::uint8_t>(p)), elemento(e) {}

  pugi::xml_node nodo;  // for an element's text gathered from its nodes
  // A text's characters. For an element: its only child node's when that is a text (its own
  // text counted), "" when it has none, null otherwise (its text is gathered from its nodes).
  const char* texto = "";
  const char* propio = nullptr;  // an element's own text, when it is an item
  std::uint32_t salto = 0;       // entries to the next one of the same parent; 0: the last
  std::uint8_t profundidad = 0;  // the root element's is 0
  bool elemento = false;
};
static_assert(kProfundidadMaxima <= UINT8_MAX);

namespace {

constexpr double kNoNumero = std::numeric_limits<double>::quiet_NaN();

// The entries' storage of the last reply read on this thread, kept for the next one: replies
// come one at a time, each asking for about as much. A larger one is let go.
thread_local std::vector<EntradaSoap> tEntradasLibres;
constexpr std::size_t kEntradasGuardadas = 4096;

bool esNodoDeTexto(pugi::xml_node_type t) {
  return t == pugi::node_pcdata || t == pugi::node_cdata;
}

// Whether a text has anything but white space, without measuring it first.
bool noEnBlanco(const char* texto) {
  for (; *texto; ++texto)
    if (!esBlanco(*texto)) return true;
  return false;
}

// recortar() for the parser's terminated texts, in one pass: the platform's values are short.
std::string_view recortado(const char* texto) {
  while (esBlanco(*texto)) ++texto;
  const char* fin = texto;
  for (const char* c = texto; *c != '\0'; ++c)
    if (!esBlanco(*c)) fin = c + 1;
  return {texto, static_cast<std::size_t>(fin - texto)};
}

void juntarTexto(pugi::xml_node n, std::string& salida) {
  const pugi::xml_node_type t = n.type();
  if (esNodoDeTexto(t)) {
    salida += n.value();
    return;
  }
  if (t == pugi::node_element) salida += n.value();  // its own first text, if it kept one
  // Depth is bounded by the reply's check, so the recursion is too.
  for (pugi::xml_node hijo = n.first_child(); hijo; hijo = hijo.next_sibling())
    juntarTexto(hijo, salida);
}

// Lays out the entries below the root element (see RespuestaSoap::entradas_) and stops at the
// first element deeper than the limit. pugixml's own walk calls once per node; that call asks
// for the node's type, depth and value, independent of each other and of the walk.
class Aplanador : public pugi::xml_tree_walker {
 public:
  Aplanador(std::vector<EntradaSoap>& entradas, pugi::xml_node raiz) : entradas_(entradas) {
    ultimo_.fill(kNinguna);
    abrirElemento(raiz, 0);
  }

  bool demasiadoHondo = false;

  bool for_each(pugi::xml_node& n) override {
    // The walk starts below the root.
    const auto profundidad = static_cast<std::uint32_t>(depth()) + 1;
    const pugi::xml_node_type tipo = n.type();
    if (tipo == pugi::node_element) {
      if (profundidad >= kProfundidadMaxima) {
        demasiadoHondo = true;
        return false;
      }
      contarHijo(profundidad, nullptr);
      abrirElemento(n, profundidad);
    } else if (esNodoDeTexto(tipo)) {
      const char* texto = n.value();
      contarHijo(profundidad, texto);
      if (noEnBlanco(texto)) anadir(n, texto, profundidad, false);
    } else {
      contarHijo(profundidad, nullptr);
    }
    return true;
  }

 private:
  static constexpr std::uint32_t kNinguna = UINT32_MAX;
  // An element's text before any child node is counted; told apart by its address.
  static constexpr char kSinHijos[] = "";

  void abrirElemento(pugi::xml_node n, std::uint32_t profundidad) {
    // The parser keeps an element's first text as the element's value when no child comes
    // before it: the element's first child node, and its first item unless blank.
    const char* propio = n.value();
    const bool tienePropio = *propio != '\0';
    abierto_[profundidad] = anadir(n, tienePropio ? propio : kSinHijos, profundidad, true,
                                   tienePropio && noEnBlanco(propio) ? propio : nullptr);
    ultimo_[profundidad + 1] = kNinguna;
  }
  // One more child node of the element open one level up; `texto` when that node is a text.
  void contarHijo(std::uint32_t profundidad, const char* texto) {
    EntradaSoap& padre = entradas_[abierto_[profundidad - 1]];
    padre.texto = padre.texto == kSinHijos ? texto : nullptr;
  }
  std::uint32_t anadir(pugi::xml_node n, const char* texto, std::uint32_t profundidad,
                       bool elemento, const char* propio = nullptr) {
    const auto indice = static_cast<std::uint32_t>(entradas_.size());
    entradas_.emplace_back(n, texto, propio, profundidad, elemento);
    std::uint32_t& anterior = ultimo_[profundidad];
    if (anterior != kNinguna) entradas_[anterior].salto = indice - anterior;
    anterior = indice;
    return indice;
  }

  std::vector<EntradaSoap>& entradas_;
  // By depth: the element open there, and the last entry placed there under it.
  std::array<std::uint32_t, kProfundidadMaxima + 1> abierto_{}, ultimo_{};
};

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
        if (noEnBlanco(n.value())) return {};
        break;
      default:
        return {};
    }
  }
  return raiz;
}

std::string_view nombreLocal(const char* nombre) {
  const std::string_view n(nombre);
  const auto dos = n.find(':');
  return dos == std::string_view::npos ? n : n.substr(dos + 1);
}

bool elementoLlamado(pugi::xml_node n, std::string_view nombre) {
  return n.type() == pugi::node_element && nombreLocal(n.name()) == nombre;
}

// The root is a SOAP envelope whose `Body` holds no `Fault`.
bool esSobreSinFallo(pugi::xml_node raiz) {
  if (!elementoLlamado(raiz, "Envelope")) return false;
  const auto llamado = [](std::string_view nombre) {
    return [nombre](pugi::xml_node n) { return elementoLlamado(n, nombre); };
  };
  return !raiz.find_child(llamado("Body")).find_child(llamado("Fault"));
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

ItemSoap ItemSoap::primero() const {
  if (!entrada_ || propio_ || !entrada_->elemento) return {};
  if (entrada_->propio) return ItemSoap(entrada_, true);
  return primeraEntrada();
}

ItemSoap ItemSoap::siguiente() const {
  if (!entrada_) return {};
  if (propio_) return primeraEntrada();
  return entrada_->salto == 0 ? ItemSoap() : ItemSoap(entrada_ + entrada_->salto);
}

// The first entry below this element's: the end mark stops the last one.
ItemSoap ItemSoap::primeraEntrada() const {
  const EntradaSoap* hijo = entrada_ + 1;
  return hijo->profundidad == entrada_->profundidad + 1 ? ItemSoap(hijo) : ItemSoap();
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

// The characters of a text, or of an element that holds a single text or none (the commonest
// case), untrimmed; null for anything else.
const char* ItemSoap::textoDirecto() const {
  return propio_ ? entrada_->propio : entrada_->texto;
}

std::string ItemSoap::texto() const {
  if (!existe()) return {};
  if (const char* t = textoDirecto()) return std::string(recortado(t));
  std::string todo;
  juntarTexto(entrada_->nodo, todo);
  return std::string(recortar(todo));
}

Dato ItemSoap::dato() const {
  Dato d;
  leerEn(d);
  return d;
}

void ItemSoap::leerEn(Dato& destino) const {
  destino.presente_ = existe();
  if (!destino.presente_) {
    destino.texto_.clear();
  } else if (const char* t = textoDirecto()) {
    destino.texto_.assign(recortado(t));
  } else {
    destino.texto_ = texto();
  }
}

ItemSoap ItemSoap::leerItemsEn(std::initializer_list<Dato*> destinos) const {
  ItemSoap i = primero();
  for (Dato* destino : destinos) {
    if (!i.existe()) break;
    i.leerEn(*destino);
    i = i.siguiente();
  }
  return i;
}

RespuestaSoap::RespuestaSoap(std::string_view cuerpo) {
  // A body no longer than the limit cannot pass it: the platform's replies are not counted.
  if (cuerpo.size() > kMarcasMaximas &&
      std::count(cuerpo.begin(), cuerpo.end(), '<') > std::ptrdiff_t{kMarcasMaximas})
    return;
  // Fragment mode keeps text outside the root, so that such a body can be refused; the
  // document type is parsed only to be refused; attribute values are never read, so their
  // white space is left as it is. An element keeps its first text (when no child comes before
  // it) as its own value rather than as a child node: the platform writes one value to an
  // element, so that halves the nodes to build and to walk. References are decoded, and line
  // ends made line feeds, only in a body that has any: the platform's replies seldom do, and
  // the two steps take the parser about 7 % longer.
  const auto tiene = [&](char c) { return cuerpo.find(c) != std::string_view::npos; };
  const unsigned opciones = pugi::parse_cdata | pugi::parse_doctype | pugi::parse_fragment |
                            pugi::parse_embed_pcdata | (tiene('&') ? pugi::parse_escapes : 0) |
                            (tiene('\r') ? pugi::parse_eol : 0);
  if (!doc_.load_buffer(cuerpo.data(), cuerpo.size(), opciones, pugi::encoding_utf8)) return;
  pugi::xml_node raiz = raizUnica(doc_);
  if (!raiz) return;
  falloDelServicio_ = !esSobreSinFallo(raiz);
  entradas_.swap(tEntradasLibres);
  entradas_.reserve(cuerpo.size() / 32);  // about what the platform's replies take
  Aplanador aplanador(entradas_, raiz);
  raiz.traverse(aplanador);
  if (aplanador.demasiadoHondo) {
    entradas_.clear();
    return;
  }
  entradas_.emplace_back();  // the end mark, at depth 0: no entry's child
  respuesta_ = ItemSoap(entradas_.data()).item(0).item(0);
}

RespuestaSoap::~RespuestaSoap() {
  if (entradas_.capacity() > kEntradasGuardadas) return;
  entradas_.clear();
  tEntradasLibres.swap(entradas_);
}

}  // namespace curso
