#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/events.hpp"
#include "runtime/geometry.hpp"
#include "runtime/owner.hpp"

namespace rt {

class Container;
class Clip;
class Stage;

// ---- drawing data ---------------------------------------------------------------------------

struct GradientStop {
  std::uint32_t color;  // 0xRRGGBB
  double alpha;
  double ratio;  // 0..1
};

struct Fill {
  enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
  std::uint32_t color = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;
  // Linear: from (x0,y0) to (x1,y1). Radial: centre (x0,y0), radius r, focus (x1,y1).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
};

struct Stroke {
  double width = 0;  // 0: no stroke
  std::uint32_t color = 0;
  double alpha = 1;
};

// One vector drawing command; a Shape's picture is its list of these, kept as data.
struct PathCommand {
  enum class Op { Move, Line, Quad, Cubic, Close, FillStyle, StrokeStyle, EndFill };
  Op op = Op::Move;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;  // control points and end point
  Fill fill;
  Stroke stroke;
};

class Graphics {
 public:
  void clear();
  void beginFill(std::uint32_t color, double alpha = 1);
  void beginGradientFill(Fill gradient);
  void lineStyle(double width, std::uint32_t color = 0, double alpha = 1);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void closePath();
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double radius);
  void drawCircle(double cx, double cy, double r);
  void drawEllipse(double x, double y, double w, double h);

  const std::vector<PathCommand>& commands() const { return commands_; }
  Rect bounds() const;  // including half the stroke width
  bool empty() const { return commands_.empty(); }

 private:
  void add(PathCommand c);
  std::vector<PathCommand> commands_;
  Rect bounds_;
  double strokeWidth_ = 0;
};

// Colour adjustment: each channel c -> c * multiplier + offset (offsets in 0..255).
struct ColorTransform {
  double redMul = 1, greenMul = 1, blueMul = 1, alphaMul = 1;
  double redOff = 0, greenOff = 0, blueOff = 0, alphaOff = 0;
  static ColorTransform tint(std::uint32_t color, double amount);  // amount 0..1
  static ColorTransform brightness(double amount);                 // -1..1
  bool identity() const {
    return redMul == 1 && greenMul == 1 && blueMul == 1 && alphaMul == 1 && redOff == 0 &&
           greenOff == 0 && blueOff == 0 && alphaOff == 0;
  }
};

struct GlowFilter {
  std::uint32_t color = 0xFF0000;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  bool inner = false;
};
struct DropShadowFilter {
  double distance = 4, angleDeg = 45;
  std::uint32_t color = 0;
  double alpha = 1, blurX = 4, blurY = 4, strength = 1;
};
using Filter = std::variant<GlowFilter, DropShadowFilter>;

// ---- the display tree -------------------------------------------------------------------------

// A named value that an object shows to the test driver (`var <path> <name>`).
using ExposedGetter = std::function<nlohmann::json()>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0;
  double alpha = 1;
  bool visible = true;
  bool pointerEnabled = true;  // takes part in pointer hits
  bool buttonMode = false;     // shows the hand over it
  ColorTransform colorTransform;
  std::vector<Filter> filters;
  std::shared_ptr<DisplayObject> mask;  // drawn only as the clipping area of this object
  bool cacheAsBitmap = false;           // a drawing hint only

  virtual std::string_view kind() const { return "object"; }

  Container* parent() const { return parent_; }
  bool onStage() const { return onStage_; }
  OwnerId ownerId() const { return owner_; }
  // The main timeline of the content movie (or shell) this object belongs to; null if none.
  Clip* movieRoot();
  bool isMovieRoot() const { return movieRoot_; }
  void markMovieRoot(bool on = true) { movieRoot_ = on; }
  Stage* stage() const;

  Matrix localMatrix() const;
  Matrix stageMatrix() const;  // local space to stage space, through every ancestor
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // The drawn extent in the object's own space (empty when nothing is drawn).
  virtual Rect localBounds() const { return {}; }
  Rect stageBounds() const;
  // The box of this object's drawing in `space`'s coordinates (null: the stage).
  Rect boundsIn(const DisplayObject* space) const;
  // Hit tests that code asks for; visibility does not matter.
  bool hitTestPoint(double stageX, double stageY, bool shapeExact = false) const;
  bool hitTestObject(const DisplayObject& other) const;
  double width() const { return stageBounds().w; }
  double height() const { return stageBounds().h; }

  // Handlers by (event, key): adding the same key again replaces it and keeps one call.
  // `owner`: whoever registered it, when that is not this object (released with that owner).
  void on(EventType type, const std::string& key, Handler fn, OwnerId owner = kNoOwner);
  void off(EventType type, const std::string& key);
  bool hasHandler(EventType type) const;
  bool hasHandler(EventType type, const std::string& key) const;
  // Runs this object's handlers of the event's type (a copy, so handlers may change the set).
  void runHandlers(Event& e);
  void runHandler(Event& e, const std::string& key);
  void dropHandlersOwnedBy(OwnerId owner);

  // Drag with the pointer: the origin on the pointer, or keeping the grab offset.
  void startDrag(bool lockCenter = false, std::optional<Rect> limits = std::nullopt);
  void stopDrag();

  // Named values for the test driver. `expose("reintentos", reintentos)` keeps a reference.
  template <class T>
  void expose(const std::string& valueName, const T& field) {
    const T* p = &field;
    exposed_[valueName] = [p] { return nlohmann::json(*p); };
  }
  void exposeGetter(const std::string& valueName, ExposedGetter getter) {
    exposed_[valueName] = std::move(getter);
  }
  std::optional<nlohmann::json> exposedValue(const std::string& valueName) const;
  const std::map<std::string, ExposedGetter>& exposedValues() const { return exposed_; }

  // Pointer picking for the stage: the topmost visible object under a stage point.
  virtual DisplayObject* pick(Point stagePoint);

 protected:
  friend class Container;
  virtual void setOnStage(bool on);

 private:
  struct HandlerEntry {
    std::string key;
    Handler fn;
    OwnerId owner;
  };
  Container* parent_ = nullptr;
  bool onStage_ = false;
  bool movieRoot_ = false;
  OwnerId owner_;
  std::map<EventType, std::vector<HandlerEntry>> handlers_;
  std::map<std::string, ExposedGetter> exposed_;
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

class Container : public DisplayObject {
 public:
  bool pointerChildren = true;  // false: the container itself takes its children's hits

  std::string_view kind() const override { return "container"; }

  DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
  // Detaches at once; the object is freed when the last holder lets go, and never while the
  // current dispatch still runs.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
  void removeAllChildren();
  void setChildIndex(DisplayObject& child, std::size_t index);  // move to an index
  void raiseChild(DisplayObject& child);                         // to the top
  std::size_t childIndex(const DisplayObject& child) const;      // npos if not a child
  bool contains(const DisplayObject& descendant) const;
  std::size_t numChildren() const { return children_.size(); }
  DisplayObject* childAt(std::size_t index) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // Finding by instance name is per container: the first child of that name.
  DisplayObject* child(std::string_view childName) const;
  template <class T>
  T* child(std::string_view childName) const {
    return dynamic_cast<T*>(child(childName));
  }
  // Dotted path of instance names below this container ("popMensajes.btn_ok").
  DisplayObject* find(std::string_view path) const;
  template <class T>
  T* find(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect localBounds() const override;
  DisplayObject* pick(Point stagePoint) override;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 protected:
  void setOnStage(bool on) override;
  // Timeline children keep their depth; children added by code have none and stay above.
  void insertAtDepth(std::shared_ptr<DisplayObject> child, int depth);

 private:
  void attach(std::shared_ptr<DisplayObject>& child);
  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::map<const DisplayObject*, int> depths_;
  Graphics graphics_;
};

// Visits `root` and everything below it in display pre-order (parents before children, lower
// children first).
template <class F>
void walk(DisplayObject& root, F&& visit) {
  visit(root);
  if (auto* c = dynamic_cast<Container*>(&root))
    for (std::size_t i = 0; i < c->children().size(); ++i) walk(*c->children()[i], visit);
}

class Shape : public DisplayObject {
 public:
  std::string_view kind() const override { return "shape"; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect localBounds() const override { return graphics_.bounds(); }

 private:
  Graphics graphics_;
};

struct TextFormat {
  std::string font = "DejaVu Sans";
  double size = 14;  // px
  std::uint32_t color = 0x000000;
  bool bold = false, italic = false, underline = false;
  enum class Align { Left, Centre, Right } align = Align::Left;
};

// A text box of fixed size: dynamic text, HTML text (kept as given) or an input field.
class TextField : public DisplayObject {
 public:
  enum class Type { Dynamic, Input };

  TextField(double width = 100, double height = 20);
  std::string_view kind() const override { return "text"; }

  Type type = Type::Dynamic;
  bool password = false;  // input shown as bullets
  bool multiline = false;
  bool wordWrap = false;
  bool selectable = true;
  std::size_t maxChars = 0;  // 0: no limit (counted in characters)
  TextFormat format;
  bool border = false, background = false;
  std::uint32_t borderColor = 0x000000, backgroundColor = 0xFFFFFF;
  double boxWidth, boxHeight;

  const std::string& text() const { return text_; }  // plain text (HTML: its text)
  void setText(std::string utf8);
  const std::string& htmlText() const { return html_; }
  bool isHtml() const { return isHtml_; }
  void setHtmlText(std::string html);
  void appendText(const std::string& utf8);

  // Editing, in characters (code points), never splitting one.
  std::size_t caret() const { return caret_; }
  void setCaret(std::size_t index);
  void insertText(const std::string& utf8);  // at the caret, within maxChars
  void backspace();
  void deleteForward();
  void moveCaret(int delta);
  void caretHome();
  void caretEnd();
  std::size_t length() const;  // characters
  std::string displayText() const;  // what is drawn: bullets for a password

  bool focused() const;
  Rect localBounds() const override { return {0, 0, boxWidth, boxHeight}; }

 private:
  std::size_t byteOffset(std::size_t charIndex) const;
  std::string text_, html_;
  bool isHtml_ = false;
  std::size_t caret_ = 0;
};

// Pixels in 0xAARRGGBB, not premultiplied.
class BitmapData {
 public:
  BitmapData(int width, int height, std::uint32_t fill = 0x00000000);
  int width() const { return w_; }
  int height() const { return h_; }
  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t argb);
  void fillRect(int x, int y, int w, int h, std::uint32_t argb);
  // Copies a rectangle of `src` to (dx, dy); with `alphaSource`, each copied pixel takes that
  // bitmap's alpha at the same offset (a mask); `mergeAlpha` blends onto what is there.
  void copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy,
                  const BitmapData* alphaSource = nullptr, int ax = 0, int ay = 0,
                  bool mergeAlpha = false);
  const std::vector<std::uint32_t>& pixels() const { return px_; }
  std::uint64_t version() const { return version_; }  // changes with every write

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
  std::uint64_t version_ = 0;
};

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : data(std::move(data)) {}
  std::string_view kind() const override { return "bitmap"; }
  std::shared_ptr<BitmapData> data;
  bool smoothing = false;
  Rect localBounds() const override;
};

// A button with up, over and down looks; `hitArea` (or the up look) decides where it is hit.
class Button : public Container {
 public:
  Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over = nullptr,
         std::shared_ptr<DisplayObject> down = nullptr);
  std::string_view kind() const override { return "button"; }
  bool enabled = true;
  enum class State { Up, Over, Down };
  State state() const { return state_; }
  void setState(State s);
  DisplayObject* pick(Point stagePoint) override;

 private:
  std::shared_ptr<DisplayObject> looks_[3];
  State state_ = State::Up;
};

}  // namespace rt
