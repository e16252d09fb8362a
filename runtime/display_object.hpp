#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/color_transform.hpp"
#include "runtime/events.hpp"
#include "runtime/geometry.hpp"
#include "runtime/owner.hpp"
#include "runtime/timers.hpp"
#include "runtime/tween.hpp"
#include "runtime/value.hpp"

namespace rt {

class AppServices;
class Container;
class Clip;
class LocalStore;
class Stage;
class StageSettings;
struct HttpClient;
struct SoundChannel;
struct SoundOptions;

// The runtime's own types as bits of `DisplayObject::typeBits()`: a clip is also a container.
namespace type_bit {
constexpr unsigned Container = 1u << 0, Clip = 1u << 1, Button = 1u << 2, Loader = 1u << 3,
                   Stage = 1u << 4, Shape = 1u << 5, TextField = 1u << 6, Bitmap = 1u << 7;
}
// The bit of each runtime type, given in its header; other types have none, so `as<T>` does
// not compile for them.
template <class T>
struct TypeBitOf;

class DisplayObject;
void propertyChanged(DisplayObject& owner);

// A property of a display object that reads as its value, while a write that changes the value
// tells its object (`propertyChanged`): the hover pick runs again only when what lies under the
// pointer may have changed.
template <class T>
class Watched {
 public:
  using watched_type = T;
  Watched(DisplayObject& owner, T value) : owner_(owner), value_(std::move(value)) {}
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  Watched& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      propertyChanged(owner_);
    }
    return *this;
  }
  operator const T&() const { return value_; }

  Watched& operator+=(T d) { return *this = value_ + d; }
  Watched& operator-=(T d) { return *this = value_ - d; }
  Watched& operator*=(T f) { return *this = value_ * f; }
  Watched& operator/=(T f) { return *this = value_ / f; }

  // For a shared pointer: what it points to.
  auto get() const requires(!std::is_arithmetic_v<T>) { return value_.get(); }
  auto operator->() const requires(!std::is_arithmetic_v<T>) { return value_.operator->(); }
  auto& operator*() const requires(!std::is_arithmetic_v<T>) { return *value_; }
  explicit operator bool() const requires(!std::is_arithmetic_v<T>) {
    return static_cast<bool>(value_);
  }

 private:
  DisplayObject& owner_;
  T value_;
};

// A named value that an object shows to the test driver (`var <path> <name>`).
using ExposedGetter = std::function<Value()>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;
  Watched<double> x{*this, 0}, y{*this, 0}, scaleX{*this, 1}, scaleY{*this, 1},
      rotation{*this, 0}, skewX{*this, 0}, skewY{*this, 0};
  Watched<double> alpha{*this, 1};
  Watched<bool> visible{*this, true};
  Watched<bool> pointerEnabled{*this, true};  // takes part in pointer hits
  bool buttonMode = false;     // shows the hand over it
  ColorTransform colorTransform;
  std::vector<Filter> filters;
  // Drawn only as the clipping area of this object.
  Watched<std::shared_ptr<DisplayObject>> mask{*this, nullptr};
  bool cacheAsBitmap = false;           // a drawing hint only

  virtual std::string_view kind() const { return "object"; }

  // Which of the runtime's types this object is: the walks over the whole tree ask this each
  // frame, and it costs one virtual call where a cast compares type names.
  virtual unsigned typeBits() const { return 0; }
  template <class T>
  T* as() {
    return typeBits() & TypeBitOf<std::remove_const_t<T>>::value ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* as() const {
    return typeBits() & TypeBitOf<std::remove_const_t<T>>::value ? static_cast<const T*>(this)
                                                                  : nullptr;
  }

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

  // Handlers on this object's events. Each is keyed by (owner, key): whoever registered it, and
  // its key (a member function's own, or a text). Content registers them with listen().
  bool hasHandler(EventType type) const;
  bool hasHandler(EventType type, OwnerId owner, const std::string& key) const;
  // Runs this object's handlers of the event's type (a copy, so handlers may change the set).
  void runHandlers(Event& e);
  void runHandler(Event& e, OwnerId owner, const std::string& key);
  void dropHandlersOwnedBy(OwnerId owner);

  // Drag with the pointer: the origin on the pointer (`lockCenter`), in the parent's space
  // however it is transformed, or keeping the grab offset. Either way the object keeps its place
  // among its siblings.
  void startDrag(bool lockCenter = false, std::optional<Rect> limits = std::nullopt);
  void stopDrag();

  // Named values for the test driver. `expose("reintentos", reintentos)` keeps a reference.
  template <class T>
  void expose(const std::string& valueName, const T& field) {
    const T* p = &field;
    exposed_[valueName] = [p] { return Value(*p); };
  }
  void exposeGetter(const std::string& valueName, ExposedGetter getter) {
    exposed_[valueName] = std::move(getter);
  }
  std::optional<Value> exposedValue(const std::string& valueName) const;

  // Pointer picking for the stage: the topmost visible object under a stage point.
  virtual DisplayObject* pick(Point stagePoint);

  // The library path of the movie this object belongs to ("" outside any movie).
  std::string movieLibrary();

  // The nearest of this object and its ancestors that is a T; null if none.
  template <class T>
  T* ancestor() {
    for (DisplayObject* o = this; o; o = o->parentObject())
      if (auto* found = dynamic_cast<T*>(o)) return found;
    return nullptr;
  }
  // The parent as a display object; Container is not complete here.
  DisplayObject* parentObject() const;

  // ---- the content kit ---------------------------------------------------------------------
  // Whatever an object starts through these belongs to it and ends with it: when it is freed,
  // when its span ends, when its movie is unloaded. Sounds and stores come from the library of
  // the movie it belongs to.

  // A handler on `target` (this object, a parent, the stage, …). A member function is keyed by
  // itself, so adding it again adds nothing; a lambda is keyed by a text, and adding a second
  // one under the same key is reported (and replaces the first).
  template <class D, class... A>
  void listen(DisplayObject& target, EventType type, void (D::*method)(A...)) {
    addHandler(target, type, methodKey(method), bindMethod(method), false);
  }
  template <class F>
  void listen(DisplayObject& target, EventType type, const std::string& key, F fn) {
    addHandler(target, type, key, toHandler(std::move(fn)), true);
  }
  template <class D, class... A>
  void unlisten(DisplayObject& target, EventType type, void (D::*method)(A...)) {
    target.off(type, ownerId(), methodKey(method));
  }
  void unlisten(DisplayObject& target, EventType type, const std::string& key) {
    target.off(type, ownerId(), key);
  }
  // Once per tick, after the timelines moved and before their scripts run.
  template <class D>
  void onEachFrame(void (D::*method)()) { listen(*this, EventType::Frame, method); }
  template <class D>
  void stopEachFrame(void (D::*method)()) { unlisten(*this, EventType::Frame, method); }

  TimerId after(double delayMs, std::function<void()> fn);
  TimerId every(double intervalMs, std::function<void()> fn);
  void cancel(TimerId timer);

  // Plays a sound of this object's movie library; a name the library does not list is reported
  // and plays as a placeholder tone.
  SoundChannel sound(const std::string& soundName);
  SoundChannel sound(const std::string& soundName, SoundOptions options);
  void stopAllSounds();
  double globalVolume() const;
  void setGlobalVolume(double volume);

  TweenId tween(std::vector<TweenTarget> props, TweenOptions options);  // of this object
  TweenId tween(DisplayObject& target, std::vector<TweenTarget> props, TweenOptions options);
  TweenId tweenVolume(std::vector<double> values, TweenOptions options);
  void cancelTween(TweenId tween);

  // The local store `storeName` of this object's movie.
  LocalStore& store(const std::string& storeName);
  // HTTP requests made on this object's behalf.
  HttpClient http();
  // The shell that shows this object's movie: the nearest ancestor of that type.
  template <class S>
  S* shell() { return ancestor<S>(); }

  // Services that start nothing of their own.
  double random();  // in [0, 1)
  double nowMs() const;
  LocalDateTime localTime() const;  // the device's local date and time, one reading
  StageSettings& settings();
  AppServices& app();
  Stage& theStage();  // the one stage of the run, whether or not this object is on it

 protected:
  friend class Container;
  friend class Button;
  friend class Runtime;
  virtual void setOnStage(bool on);
  // `pick`, given the point also in the parent's space: a pick carries the point down the tree,
  // one object's transform at a time, instead of building every object's stage matrix.
  virtual DisplayObject* pickUnder(Point stagePoint, Point parentPoint);
  // How the pointer picks, given the point in the parent's space: it lies in the box of a piece
  // that this object or one of its descendants draws.
  bool hitsDrawing(Point parentPoint) const;
  // `hitTestPoint` on the drawn shape, given the point in the parent's space: inside a filled
  // figure or on a stroked line.
  bool coversDrawing(Point parentPoint) const;
  // A point of the parent's space in this object's own; false when the object is drawn at no
  // size (its transform has no inverse): nothing there can be hit.
  bool toLocal(Point parentPoint, Point& local) const;

 private:
  struct HandlerEntry {
    OwnerId owner;
    std::string key;
    Handler fn;
  };
  // Adds or replaces the handler (owner, key); returns false when it replaced one.
  bool on(EventType type, OwnerId owner, const std::string& key, Handler fn);
  void off(EventType type, OwnerId owner, const std::string& key);
  void addHandler(DisplayObject& target, EventType type, const std::string& key, Handler fn,
                  bool repeatIsFault);

  // A member function's key: its own bytes, after a NUL that no text key starts with.
  template <class M>
  static std::string methodKey(M method) {
    std::string key(1 + sizeof(M), '\0');
    std::memcpy(key.data() + 1, &method, sizeof(M));
    return key;
  }
  template <class D, class... A>
  Handler bindMethod(void (D::*method)(A...)) {
    static_assert(std::is_base_of_v<DisplayObject, D>, "a handler is a member of a display object");
    static_assert(sizeof...(A) == 0 || std::is_same_v<std::tuple<A...>, std::tuple<Event&>>,
                  "a handler takes no argument or an Event&");
    D* self = checkedSelf<D>();
    return [self, method](Event& e) {
      if constexpr (sizeof...(A) == 0) (self->*method)();
      else (self->*method)(e);
    };
  }
  template <class D>
  D* checkedSelf() {
    auto* self = dynamic_cast<D*>(this);
    if (!self) throw std::logic_error("a member handler of another class");
    return self;
  }
  template <class F>
  static Handler toHandler(F fn) {
    if constexpr (std::is_invocable_v<F&, Event&>) return Handler(std::move(fn));
    else return [fn = std::move(fn)](Event&) mutable { fn(); };
  }

  Container* parent_ = nullptr;
  bool onStage_ = false;
  bool movieRoot_ = false;
  std::uint64_t movedMark_ = 0;  // the hover round in which it was last noted as moved
  OwnerId owner_;
  std::map<EventType, std::vector<HandlerEntry>> handlers_;
  std::map<std::string, ExposedGetter> exposed_;
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace rt
