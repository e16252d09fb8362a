#include "runtime/clip.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "runtime/report.hpp"
#include "runtime/runtime.hpp"

namespace rt {

namespace {

// A clip's name for a report; scripts are usually declared while the clip is being made, before
// it has a name, so then its class says which one it is.
std::string nameForReport(const Clip& clip) {
  if (!clip.name.empty()) return "'" + clip.name + "'";
  int status = 0;
  char* readable = abi::__cxa_demangle(typeid(clip).name(), nullptr, nullptr, &status);
  std::string type = status == 0 && readable ? readable : typeid(clip).name();
  std::free(readable);
  return "a clip of class " + type;
}

}  // namespace

Clip::Clip(int totalFrames) : totalFrames_(std::max(1, totalFrames)) {}

void Clip::setTotalFrames(int frames) {
  totalFrames_ = std::max(1, frames);
  if (frame_ > totalFrames_) frame_ = totalFrames_;
}

void Clip::addLabel(const std::string& label, int frame) { labels_[label] = frame; }

void Clip::addScene(const std::string& sceneName, int firstFrame, int frames) {
  scenes_.push_back({sceneName, firstFrame, frames});
  std::sort(scenes_.begin(), scenes_.end(),
            [](const Scene& a, const Scene& b) { return a.first < b.first; });
  totalFrames_ = std::max(totalFrames_, firstFrame + frames - 1);
}

void Clip::frameScript(int frame, std::function<void()> script) {
  if (scripts_.contains(frame))
    report(Fault::RepeatedKey, "a second script for frame " + std::to_string(frame) + " of " +
                                   nameForReport(*this) + " in movie '" + movieLibrary() + "'");
  replaceFrameScript(frame, std::move(script));
}

void Clip::replaceFrameScript(int frame, std::function<void()> script) {
  scripts_[frame] = std::move(script);
}

void Clip::restOn(int frame) { restFrames_.insert(frame); }
void Clip::restOnEveryFrame() { restsEverywhere_ = true; }

std::shared_ptr<RefSlot> Clip::placeSpan(int from, int to, const std::string& instanceName,
                                         Factory make, int depth) {
  // Spans without a depth stack in the order they are declared, whatever depths others were
  // given: a layer placed on a high depth stays above everything declared after it.
  if (depth < 0) depth = nextDepth_++;
  auto slot = std::make_shared<RefSlot>(RefSlot{{}, instanceName});
  spans_.push_back({from, to, std::move(make), depth, slot});
  // A span that holds the current frame starts at once, like the rest of this frame.
  if (from <= frame_ && frame_ <= to) updateSpans(nullptr);
  return slot;
}

// ---- playback ----------------------------------------------------------------------------------

void Clip::play() { setPlaying(true); }
void Clip::stop() { setPlaying(false); }

int Clip::resolve(int frame, std::string_view scene) {
  if (!scene.empty()) {
    for (const Scene& s : scenes_)
      if (s.name == scene) return s.first + frame - 1;
    missingScene(scene);
    return 0;
  }
  return frame;
}

int Clip::frameOfLabel(std::string_view label, std::string_view scene) const {
  const Scene* in = nullptr;
  if (!scene.empty()) {
    for (const Scene& s : scenes_)
      if (s.name == scene) in = &s;
    if (!in) return 0;
  }
  auto it = labels_.find(label);
  if (it == labels_.end()) return 0;
  if (in && (it->second < in->first || it->second >= in->first + in->frames)) return 0;
  return it->second;
}

void Clip::gotoAndStop(int frame, std::string_view scene) { gotoFrame(resolve(frame, scene), false); }
void Clip::gotoAndPlay(int frame, std::string_view scene) { gotoFrame(resolve(frame, scene), true); }

void Clip::gotoAndStop(std::string_view label, std::string_view scene) {
  gotoLabel(label, scene, false);
}
void Clip::gotoAndPlay(std::string_view label, std::string_view scene) {
  gotoLabel(label, scene, true);
}

// A missing label or scene is a fault of the movie: it is reported and the clip stays where it
// is.
void Clip::missingScene(std::string_view scene) {
  report(Fault::MissingScene, "no scene '" + std::string(scene) + "' in '" + name +
                                  "' of movie '" + movieLibrary() + "'");
}

void Clip::gotoLabel(std::string_view label, std::string_view scene, bool thenPlay) {
  const bool sceneExists = scene.empty() || std::any_of(scenes_.begin(), scenes_.end(),
                                                        [&](const Scene& s) { return s.name == scene; });
  if (!sceneExists) return missingScene(scene);
  const int f = frameOfLabel(label, scene);
  if (f == 0) {
    report(Fault::MissingLabel, "no label '" + std::string(label) + "'" +
                                    (scene.empty() ? "" : " in scene '" + std::string(scene) + "'") +
                                    " in '" + name + "' of movie '" + movieLibrary() + "'");
    return;
  }
  gotoFrame(f, thenPlay);
}

void Clip::nextFrame() {
  if (frame_ < totalFrames_) gotoFrame(frame_ + 1, false);
  else stop();
}

void Clip::prevFrame() {
  if (frame_ > 1) gotoFrame(frame_ - 1, false);
  else stop();
}

void Clip::gotoFrame(int frame, bool thenPlay) {
  setPlaying(thenPlay);
  if (frame < 1 || frame > totalFrames_) {
    if (frame == 0) return;  // unresolved: reported already
    frame = std::clamp(frame, 1, totalFrames_);
  }
  if (frame == frame_) return;  // the frame already shown: nothing runs
  fresh_ = false;
  std::vector<std::weak_ptr<DisplayObject>> created;
  enter(frame, &created);
  pendingFrame_ = 0;
  // The target frame's script, then the frame-1 scripts of the children it created (unless
  // the script removed them meanwhile).
  auto self = weak_from_this().lock();
  runScriptOf(frame);
  for (auto& weak : created) {
    auto c = std::static_pointer_cast<Clip>(weak.lock());
    int f;
    if (c && contains(*c) && c->takePendingScript(f)) c->runScriptOf(f);
  }
}

void Clip::enter(int frame, std::vector<std::weak_ptr<DisplayObject>>* created) {
  frame_ = frame;
  pendingFrame_ = frame;
  updateSpans(created);
}

void Clip::updateSpans(std::vector<std::weak_ptr<DisplayObject>>* created) {
  for (Span& s : spans_) {
    const bool holds = s.from <= frame_ && frame_ <= s.to;
    if (holds == s.entered) continue;  // within the span the instance persists (or stays gone)
    s.entered = holds;
    if (!holds) {
      auto inst = s.instance->object.lock();
      s.instance->object.reset();
      if (inst && inst->parent() == this) {
        removeChild(*inst);
        if (Runtime::exists()) Runtime::current().releaseTree(*inst);
      }
      continue;
    }
    auto child = s.make();
    if (!child) continue;
    child->name = s.instance->name;
    s.instance->object = child;
    insertAtDepth(child, s.depth);
    if (created) {
      // The new clip, then the clips it created on its own first frame, in pre-order.
      walk(*child, [&](DisplayObject& o) {
        if (auto* c = o.as<Clip>(); c && c->fresh_)
          created->push_back(c->weak_from_this());
      });
    }
  }
}

bool Clip::advanceForTick() {
  if (fresh_ || !playing_) return false;  // a new clip first shows frame 1 and runs its script
  if (totalFrames_ == 1) return false;  // a one-frame clip stays: its script ran once
  enter(frame_ >= totalFrames_ ? 1 : frame_ + 1, nullptr);
  return true;
}

bool Clip::takePendingScript(int& frame) {
  fresh_ = false;
  if (pendingFrame_ == 0 || pendingFrame_ != frame_) {
    pendingFrame_ = 0;
    return false;
  }
  frame = pendingFrame_;
  pendingFrame_ = 0;
  return true;
}

void Clip::runScriptOf(int frame) {
  if (restsEverywhere_ || restFrames_.contains(frame)) stop();
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  auto script = it->second;  // the script may replace itself
  guarded(script);
}

// ---- labels and scenes -------------------------------------------------------------------------

const Clip::Scene* Clip::currentScene() const {
  const Scene* found = nullptr;
  for (const Scene& s : scenes_)
    if (s.first <= frame_) found = &s;
  return found;
}

std::string Clip::currentSceneName() const {
  const Scene* s = currentScene();
  return s ? s->name : std::string{};
}

std::string Clip::currentFrameLabel() const {
  for (auto& [label, f] : labels_)
    if (f == frame_) return label;
  return {};
}

std::string Clip::currentLabel() const {
  const Scene* s = currentScene();
  const int first = s ? s->first : 1;
  int best = 0;
  std::string out;
  for (auto& [label, f] : labels_)
    if (f <= frame_ && f >= first && f > best) {
      best = f;
      out = label;
    }
  return out;
}

}  // namespace rt
