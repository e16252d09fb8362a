#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/container.hpp"

namespace rt {

// A container with a timeline: frames 1..N, optional scenes (frame numbers run on across them),
// labels, one script per frame, and timeline children that live on frame spans.
class Clip : public Container {
 public:
  using Factory = std::function<std::shared_ptr<DisplayObject>()>;
  struct Scene {
    std::string name;
    int first, frames;
  };

  explicit Clip(int totalFrames = 1);
  std::string_view kind() const override { return "clip"; }
  unsigned typeBits() const override { return Container::typeBits() | type_bit::Clip; }

  // A movie's main timeline: the path its library sounds and artwork are registered under.
  std::string library;

  // ---- timeline definition (usually in the constructor of a clip class) ----
  void setTotalFrames(int frames);
  void addLabel(const std::string& label, int frame);
  void addScene(const std::string& sceneName, int firstFrame, int frames);
  // One script per frame: a second one for the same frame is reported (`repeated-key`) and
  // replaces the first; replaceFrameScript says that replacing is meant.
  void frameScript(int frame, std::function<void()> script);
  void replaceFrameScript(int frame, std::function<void()> script);
  // A rest frame stops the clip as it is entered, just before that frame's own script runs.
  void restOn(int frame);
  void restOnEveryFrame();  // every frame, also frames added later
  // A timeline child that exists while the frame lies in [from, to], created fresh on entry.
  // Higher depth draws above; without one, spans stack in declaration order (explicit depths
  // do not move that count); children added by code stay above all timeline children.
  // The reference returned follows the span: it gives the instance while there is one.
  template <class F>
  auto place(int from, int to, const std::string& instanceName, F make, int depth = -1) {
    using T = typename std::invoke_result_t<F&>::element_type;
    return Ref<T>(placeSpan(from, to, instanceName, Factory(std::move(make)), depth));
  }
  template <class T>
  Ref<T> place(int from, int to, const std::string& instanceName, int depth = -1) {
    return Ref<T>(placeSpan(from, to, instanceName, [] { return std::make_shared<T>(); }, depth));
  }

  // ---- playback ----
  int totalFrames() const { return totalFrames_; }
  int currentFrame() const { return frame_; }
  bool isPlaying() const { return playing_; }
  void play();  // from the next tick; never reruns the current frame's script
  void stop();
  void gotoAndStop(int frame, std::string_view scene = {});
  void gotoAndStop(std::string_view label, std::string_view scene = {});
  void gotoAndPlay(int frame, std::string_view scene = {});
  void gotoAndPlay(std::string_view label, std::string_view scene = {});
  void gotoAndStop(const char* label, std::string_view scene = {}) {
    gotoAndStop(std::string_view(label), scene);
  }
  void gotoAndPlay(const char* label, std::string_view scene = {}) {
    gotoAndPlay(std::string_view(label), scene);
  }
  void nextFrame();  // one frame on and stop; never past the last
  void prevFrame();  // one frame back and stop; never before the first

  // The label of the current frame, or the nearest labelled frame before it in its scene.
  std::string currentLabel() const;
  std::string currentFrameLabel() const;  // only a label on this very frame
  const Scene* currentScene() const;
  std::string currentSceneName() const;
  int frameOfLabel(std::string_view label, std::string_view scene = {}) const;  // 0: none
  const std::vector<Scene>& scenes() const { return scenes_; }

  // ---- used by the runtime's tick ----
  // Counts the starts and stops of all clips: the tick keeps its list of those that play until
  // this moves.
  static std::uint64_t playChanges() { return playChanges_; }
  bool fresh() const { return fresh_; }
  bool scriptMayBeDue() const { return fresh_ || pendingFrame_ != 0; }  // for step 3
  bool advanceForTick();           // step 1 of a tick; false: the clip stayed where it was
  bool takePendingScript(int& frame);  // step 3: the frame entered, if its script is still due
  void runScriptOf(int frame);

 private:
  struct Span {
    int from, to;
    Factory make;
    int depth;
    std::shared_ptr<RefSlot> instance;  // the span's name, and its instance while there is one
    bool entered = false;  // the frame lies in the span; an instance taken away stays away
  };
  std::shared_ptr<RefSlot> placeSpan(int from, int to, const std::string& instanceName,
                                     Factory make, int depth);
  int resolve(int frame, std::string_view scene);
  void missingScene(std::string_view scene);
  // Moves to `frame`, updating spans; new clips (with their own new children) go to `created`.
  void enter(int frame, std::vector<std::weak_ptr<DisplayObject>>* created);
  void updateSpans(std::vector<std::weak_ptr<DisplayObject>>* created);
  void gotoFrame(int frame, bool thenPlay);
  void gotoLabel(std::string_view label, std::string_view scene, bool thenPlay);
  void setPlaying(bool on) {
    if (on != playing_) ++playChanges_;
    playing_ = on;
  }

  int totalFrames_;
  int frame_ = 1;
  bool playing_ = true;
  inline static std::uint64_t playChanges_ = 0;
  bool fresh_ = true;     // its first frame's script has not had its turn yet
  int pendingFrame_ = 1;  // the frame whose script is queued for the next script pass
  std::map<int, std::function<void()>> scripts_;
  std::set<int> restFrames_;
  bool restsEverywhere_ = false;
  std::map<std::string, int, std::less<>> labels_;
  std::vector<Scene> scenes_;
  std::vector<Span> spans_;
  int nextDepth_ = 0;
};

template <>
struct TypeBitOf<Clip> {
  static constexpr unsigned value = type_bit::Clip;
};

}  // namespace rt
