// A text field's HTML: any text parses into runs that cover it in order, and lays out and draws
// in a field, wrapped or not. The first byte chooses the field's width and wrapping.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/check.hpp"
#include "runtime/display.hpp"
#include "runtime/html.hpp"
#include "runtime/render/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string html(reinterpret_cast<const char*>(data) + 1, size - 1);

  const rt::StyledText st = rt::parseHtml(html);
  std::size_t at = 0;
  for (const rt::StyledRun& r : st.runs) {
    FUZZ_CHECK(r.begin == at && r.end > r.begin);
    at = r.end;
  }
  FUZZ_CHECK(at == st.text.size());

  static rt::render::TextPainter painter;
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
  auto field = std::make_shared<rt::TextField>(8 + data[0] % 64, 32);
  field->multiline = field->wordWrap = (data[0] & 0x80) != 0;
  field->setHtmlText(html);
  cairo_t* cr = cairo_create(surface);
  painter.paint(cr, *field, rt::Matrix{}, 0);
  cairo_destroy(cr);
  painter.sweep(1, 0);
  return 0;
}
