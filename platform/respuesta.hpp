#pragma once
// Reading the platform's replies by position only: the element names of a reply are looked at
// only to tell an answer from a SOAP fault or an error page.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace curso {

// A value read from a reply, detached from it. A missing item equals neither 1 nor 0, nor the
// empty text nor "0"; shown as text it is the empty text.
class Dato {
 public:
  static Dato faltante() { return Dato(); }
  explicit Dato(std::string texto) : texto_(std::move(texto)), presente_(true) {}
  explicit Dato(std::string_view texto) : texto_(texto), presente_(true) {}
  explicit Dato(const char* texto) : Dato(std::string_view(texto)) {}

  bool presente() const { return presente_; }
  const std::string& texto() const { return texto_; }
  // The text read as a decimal number; the empty text reads 0. A text that is no number, or a
  // missing item, is NaN: it equals no number and differs from every one.
  double numero() const;
  bool esUno() const { return numero() == 1; }
  bool esCero() const { return numero() == 0; }
  bool textoEs(std::string_view t) const { return presente_ && texto_ == t; }

 private:
  friend class ItemSoap;
  Dato() = default;
  std::string texto_;
  bool presente_ = false;
};

// A text read as a decimal number (surrounding white space ignored, empty reads 0), or NaN.
double leerNumero(std::string_view texto);

// An element or a text of a parsed reply, laid out in reading order (see RespuestaSoap).
struct EntradaSoap;

// A position in a reply: an element or a non-blank text, or nothing (a missing item). Valid
// only while the reply it came from lives.
class ItemSoap {
 public:
  ItemSoap() = default;  // missing
  bool existe() const { return entrada_ != nullptr; }
  // Child k, counted from 0 among the elements and non-blank texts (comments, processing
  // instructions and blank text are no children); missing when there is none.
  ItemSoap item(std::size_t k) const;
  // Walking the items in order: the first one, the one after this, and how many there are.
  ItemSoap primero() const;
  ItemSoap siguiente() const;
  std::size_t cantidad() const;
  // The character content without the white space at its two ends; "" when missing.
  std::string texto() const;
  Dato dato() const;
  // The same as `destino = dato()`, reusing the destination's storage: records read hundreds.
  void leerEn(Dato& destino) const;
  // Reads the items in order into `destinos` (those beyond the last item are left as they are)
  // and returns the item that follows them.
  ItemSoap leerItemsEn(std::initializer_list<Dato*> destinos) const;

 private:
  friend class RespuestaSoap;
  // `propio`: the element's own text, the first child node of `entrada`, which the parser keeps
  // as the element's value.
  explicit ItemSoap(const EntradaSoap* entrada, bool propio = false)
      : entrada_(entrada), propio_(propio) {}
  ItemSoap primeraEntrada() const;
  const char* textoDirecto() const;

  const EntradaSoap* entrada_ = nullptr;
  bool propio_ = false;
};

// Deepest element nesting a reply may have; anything deeper is unreadable.
inline constexpr int kProfundidadMaxima = 64;

// Most markup openings ('<') a reply may hold; a reply with more is unreadable. It bounds the
// nodes that parsing builds, and so what a hostile reply costs: the platform's largest replies
// hold a few hundred.
inline constexpr std::size_t kMarcasMaximas = 1 << 16;

// One reply body parsed as UTF-8 XML. It is readable when it is one well-formed document with
// no document type declaration, no deeper than kProfundidadMaxima, with no more than
// kMarcasMaximas openings of markup, whose root has a first child
// (the body) that has a first child (the operation's response). `retorno` is that response's
// first child, or missing.
//
// A body that is one XML document but no answer of the service (its root is not a SOAP
// `Envelope`, or its body holds a `Fault`: an error page, a server's fault) is a failure of the
// service, whether readable or not. Only there are names looked at, and only local names.
class RespuestaSoap {
 public:
  explicit RespuestaSoap(std::string_view cuerpo);
  ~RespuestaSoap();
  RespuestaSoap(const RespuestaSoap&) = delete;
  RespuestaSoap& operator=(const RespuestaSoap&) = delete;

  bool legible() const { return respuesta_.existe(); }
  bool falloDelServicio() const { return falloDelServicio_; }
  ItemSoap retorno() const { return respuesta_.item(0); }

 private:
  pugi::xml_document doc_;
  // The elements and texts in document order, each element followed by those within it, and an
  // end mark; an element's own text (see ItemSoap) is kept in its entry. Items are read from
  // here: stepping through pugixml's nodes from outside takes a library call per step, and a
  // reply is read in many steps (read so, a unit's reply took a third longer); pugixml's own
  // walk fills this in once, together with the depth check.
  std::vector<EntradaSoap> entradas_;
  ItemSoap respuesta_;
  bool falloDelServicio_ = false;
};

}  // namespace curso
