// The content kit: what a display object starts through its own members belongs to it.
#include "runtime/display_object.hpp"
#include "runtime/clip.hpp"
#include "runtime/report.hpp"
#include "runtime/runtime.hpp"

namespace rt {

TimerId DisplayObject::after(double delayMs, std::function<void()> fn) {
  return runtime().timers().after(owner_, delayMs, std::move(fn));
}

TimerId DisplayObject::every(double intervalMs, std::function<void()> fn) {
  return runtime().timers().every(owner_, intervalMs, std::move(fn));
}

void DisplayObject::cancel(TimerId timer) { runtime().timers().cancel(timer); }

SoundChannel DisplayObject::sound(const std::string& soundName) { return sound(soundName, {}); }

// Sounds are looked up by library and name together, so the same soundName can mean different
// sounds in two movies. When report returns for an unlisted name, play is still called and its id
// goes into the channel.
SoundChannel DisplayObject::sound(const std::string& soundName, SoundOptions o) {
  Mixer& mixer = runtime().mixer();
  const std::string library = movieLibrary();
  if (!mixer.lists(library, soundName))
    report(Fault::UnknownName, "no sound '" + soundName + "' in the library of movie '" + library + "'");
  return {mixer.play(owner_, library, soundName, o.startMs, o.loops, o.volume,
                     std::move(o.onComplete))};
}

// Neither owner_ nor a library is passed, so the request is not limited to sounds this object
// started.
void DisplayObject::stopAllSounds() { runtime().mixer().stopAll(); }
double DisplayObject::globalVolume() const { return runtime().mixer().globalVolume(); }
void DisplayObject::setGlobalVolume(double volume) { runtime().mixer().setGlobalVolume(volume); }

// An id of 0 stands for no sound: stop and setVolume then do nothing and playing is false, without
// asking the mixer.
void SoundChannel::stop() const {
  if (id != 0) runtime().mixer().stop(id);
}
bool SoundChannel::playing() const { return id != 0 && runtime().mixer().playing(id); }
void SoundChannel::setVolume(double volume) const {
  if (id != 0) runtime().mixer().setVolume(id, volume);
}

TweenId DisplayObject::tween(std::vector<TweenTarget> props, TweenOptions options) {
  return tween(*this, std::move(props), std::move(options));
}

// The tween is filed under owner_ of the object that calls this, not under the target's, so
// releasing the caller's owner is what concerns it.
TweenId DisplayObject::tween(DisplayObject& target, std::vector<TweenTarget> props,
                             TweenOptions options) {
  return runtime().tweens().to(owner_, target, std::move(props), std::move(options));
}

TweenId DisplayObject::tweenVolume(std::vector<double> values, TweenOptions options) {
  return runtime().tweens().volumeTo(owner_, std::move(values), std::move(options));
}

void DisplayObject::cancelTween(TweenId tween) { runtime().tweens().cancel(tween); }

// The library name is part of the key, so two movies that open the same storeName ask for
// different stores.
LocalStore& DisplayObject::store(const std::string& storeName) {
  return runtime().stores().open(movieLibrary(), storeName);
}

HttpClient DisplayObject::http() { return {runtime().http(), owner_}; }

double DisplayObject::random() { return runtime().random().next(); }
double DisplayObject::nowMs() const { return runtime().clock().nowMs(); }
LocalDateTime DisplayObject::localTime() const { return runtime().clock().localTime(); }
StageSettings& DisplayObject::settings() { return runtime().settings(); }
AppServices& DisplayObject::app() { return runtime().app(); }
Stage& DisplayObject::theStage() { return runtime().stage(); }

// Yields the path that MovieLoader::registerLibrary put on the movie's root, for example
// "U2/L1P1", which is also the key its sounds were registered under. Without a movie root the name
// is empty.
std::string DisplayObject::movieLibrary() {
  Clip* root = movieRoot();
  return root ? root->library : std::string{};
}

}  // namespace rt
