#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/http.hpp"
#include "runtime/random.hpp"
#include "runtime/services.hpp"
#include "runtime/sound.hpp"
#include "runtime/stage.hpp"
#include "runtime/store.hpp"
#include "runtime/timers.hpp"
#include "runtime/tween.hpp"

namespace rt {

class MovieLoader;

// What a host plugs into the runtime: the headless host gives recording backends and a virtual
// clock, the window host the real ones.
struct RuntimeBackends {
  Clock& clock;
  SoundBackend& sound;
  AppBackend& app;
  std::filesystem::path storeDir;
  std::filesystem::path contentDir;  // where the installed .movie files are
  std::uint64_t seed = 1;
};

// One per run: the stage and every service, and the event loop's steps. Hosts call tick() at the
// frame rate and betweenFrames() in between; input arrives through the pointer and key calls.
class Runtime {
 public:
  explicit Runtime(const RuntimeBackends& backends);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this run (content code reaches its services through it).
  static Runtime& current();
  static bool exists();

  Stage& stage() { return *stage_; }
  const Clock& clock() const { return clock_; }
  Timers& timers() { return timers_; }
  Random& random() { return random_; }
  Mixer& mixer() { return mixer_; }
  Tweener& tweens() { return tweens_; }
  StoreService& stores() { return stores_; }
  StageSettings& settings() { return settings_; }
  AppServices& app() { return app_; }
  HttpService& http() { return http_; }
  MovieLoader& movies() { return *movies_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  // ---- the frame loop ----
  // One frame: playing clips advance, tweens and per-frame handlers run, then the entered
  // frames' scripts.
  void tick();
  // Everything due between frames: timers, network outcomes, sound completions, loads.
  void betweenFrames();
  void fireDueTimers();
  std::uint64_t ticks() const { return ticks_; }
  // Moves whenever the picture may have changed: a watched property or the tree of the stage
  // changed, a clip or tween moved on, or content code ran (a handler, a frame script, a timer,
  // a reply, a sound's end, a load, input). While it stands, the stage shows what it showed.
  std::uint64_t stirs() const { return stirs_; }

  // ---- input, in stage coordinates ----
  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void keyDown(int keyCode, bool repeat = false);
  void keyUp(int keyCode);
  void textInput(const std::string& utf8);  // typed characters for the focused field

  // Where a press in an input field puts its caret: the character index nearest a point in the
  // field's own space. Set by the host that lays out text; without it the caret goes to the end.
  using CaretLocator = std::function<std::size_t(const TextField&, Point)>;
  void setCaretLocator(CaretLocator locator) { caretAt_ = std::move(locator); }

  // Runs `fn` as one dispatch: objects removed meanwhile are freed only after the outermost
  // dispatch has returned.
  void dispatch(const std::function<void()>& fn);
  void keepUntilDispatchEnds(std::shared_ptr<DisplayObject> obj);

  // Ends everything that `owner` started: timers, tweens, sounds, requests, resize listeners,
  // and the handlers it put on any object.
  void releaseOwner(OwnerId owner);
  // Remembers that `owner` put a handler on `target`, so that releasing the owner finds it.
  void noteListening(OwnerId owner, DisplayObject& target);
  // The same for an object and all its descendants (a removed span child, an unloaded movie).
  void releaseTree(DisplayObject& root);

  // An object on stage whose placement, visibility or pointer input changed: the hover pick
  // looks whether that matters under the pointer.
  void noteMoved(DisplayObject& obj);
  // The stage's tree changed: `obj` came on stage or moved among its siblings, or is about to
  // leave the stage with everything in it.
  void noteArrived(DisplayObject& obj);
  void noteLeaving(DisplayObject& obj);

  // Per-frame handlers run in the order they were first added, across all objects.
  void registerFrameHandler(DisplayObject& obj, OwnerId owner, const std::string& key);

 private:
  void deliverPointer(EventType type, DisplayObject* target, Point p);
  void bubble(Event& e, DisplayObject* from);
  void updateHover();
  void dragTo(Point p);
  DisplayObject* keyTarget();  // the focused field on stage, else the stage
  void editKey(TextField& field, int keyCode);
  void focusNextField(bool backwards);

  Clock& clock_;
  Timers timers_;
  Random random_;
  Mixer mixer_;
  Tweener tweens_;
  StoreService stores_;
  StageSettings settings_;
  AppServices app_;
  HttpService http_;
  std::filesystem::path contentDir_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<MovieLoader> movies_;
  int dispatchDepth_ = 0;
  std::vector<std::shared_ptr<DisplayObject>> graveyard_;
  struct FrameEntry {
    std::weak_ptr<DisplayObject> obj;
    OwnerId owner;
    std::string key;
  };
  // Per owner, the other objects it put handlers on.
  std::unordered_map<OwnerId, std::vector<std::weak_ptr<DisplayObject>>> listenedOn_;
  std::vector<FrameEntry> frameHandlers_;
  std::uint64_t frameHandlersVersion_ = 0;  // counts the changes of `frameHandlers_`
  bool sceneUnderPointerUnchanged() const;
  // What the last hover pick saw: the pointer and the object hit (the stage when none), unless
  // something that left the stage since may have held it.
  struct HoverPick {
    Point at;
    DisplayObject* hit = nullptr;
  };
  HoverPick lastPick_;
  std::vector<DisplayObject*> moved_;  // on stage and changed since the last hover pick
  std::uint64_t hoverRound_ = 1;       // marks the objects in `moved_`
  std::vector<std::weak_ptr<DisplayObject>> hover_;
  std::vector<std::weak_ptr<DisplayObject>> hoverScratch_;  // kept for the next hover pick
  struct TickBuffers {
    std::vector<Clip*> clips;  // the tree's clips in pre-order, as the tree was in
    std::uint64_t clipsOfTree = ~std::uint64_t{0};  // this version (`clipsVersion_`)
    std::vector<Clip*> playing;  // those of them that played at
    std::uint64_t playingOf = ~std::uint64_t{0};  // this count of `Clip::playChanges()`
    std::vector<Clip*> entered;  // those that moved on in this tick's step 1
    bool settled = false;  // no clip was left with a script due after the last step 3
    std::vector<FrameEntry> handlers;  // the per-frame handlers as they were in
    std::uint64_t handlersOf = ~std::uint64_t{0};  // this version (`frameHandlersVersion_`)
  };
  TickBuffers tickBuffers_;
  std::uint64_t clipsVersion_ = 0;  // counts the changes of the stage's tree that move clips
  std::weak_ptr<DisplayObject> pressTarget_;
  bool shiftDown_ = false, controlDown_ = false;
  CaretLocator caretAt_;
  std::uint64_t ticks_ = 0;
  std::uint64_t stirs_ = 0;
};

// Shorthands for content code.
inline Runtime& runtime() { return Runtime::current(); }

}  // namespace rt
