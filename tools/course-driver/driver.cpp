/*
 * Runs a test script against the course application, in a window or headless, and stops at the
 * first step that fails. The constructor builds the host and puts one shell on its stage: the real
 * one, or a recording test shell when the options name a movie. run parses the whole script first,
 * then takes each step through step, a text check and checkReports, in that order. Objects are
 * named by dotted paths that resolve looks up, and need turns a missing one into a failure. Every
 * failure goes through fail, whose exception run catches and prints with the script's line.
 * Runtime faults arrive through a sink at any moment and wait in reports_ until the step is done.
 */
#include "tools/course-driver/driver.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/course.hpp"
#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/loader.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/text_layouts.hpp"
#include "runtime/report.hpp"
#include "runtime/utf8.hpp"
#include "runtime/value_json.hpp"
#include "shell/pantalla_carga.hpp"
#include "tools/course-driver/test_movie.hpp"

namespace driver {

using nlohmann::json;

namespace {
// Carries a failed step's message from Driver::fail to run. It has no base class and run catches
// this type alone, so any other exception passes out of run.
struct StepFailure {
  std::string message;
};

std::string describe(const json& j) { return j.dump(); }

// Numbers compare as numbers, everything else as JSON values.
bool sameValue(const json& a, const json& b) {
  // The tolerance is absolute: 0.1 + 0.2 equals 0.3 here, and 1 equals 1.0. Both sides go through
  // double, so very large integers can lose their last digits before they are compared.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-9;
  return a == b;
}

// Whether the object draws anything, seen by itself: it is visible with some opacity, and it or
// something in it is a drawing, a text with its text or box, or a picture.
bool draws(const rt::DisplayObject& o) {
  // Tested for every child too, as the function calls itself, so a hidden child adds nothing to
  // its container.
  if (!o.visible || !(o.alpha > 0)) return false;
  if (const auto* s = dynamic_cast<const rt::Shape*>(&o)) return !s->graphics().empty();
  if (const auto* t = dynamic_cast<const rt::TextField*>(&o))
    return !t->text().empty() || t->border || t->background;
  if (dynamic_cast<const rt::Bitmap*>(&o)) return true;
  if (const auto* c = dynamic_cast<const rt::Container*>(&o)) {
    if (!c->graphics().empty()) return true;
    for (const auto& child : c->children())
      if (draws(*child)) return true;
  }
  // An object of any other kind counts as drawing nothing, whereas seenItself takes an unknown
  // kind as seen.
  return false;
}

// Whether the object is seen on the stage: it draws, and every ancestor is visible with some
// opacity.
bool shows(const rt::DisplayObject& o) {
  // Position and covering play no part: an object outside the picture or wholly behind another one
  // still counts as shown.
  if (!o.onStage() || !draws(o)) return false;
  // The walk starts at the parent because draws has already tested the object's own visibility and
  // opacity.
  for (const rt::DisplayObject* a = o.parentObject(); a; a = a->parentObject())
    if (!a->visible || !(a->alpha > 0)) return false;
  return true;
}

// Whether a drawing paints anything with some opacity (a hit area's clear fill paints nothing).
bool paints(const rt::Graphics& g) {
  // Only the style commands are read, not the paths drawn with them, so a visible fill style is
  // enough by itself.
  for (const rt::PathCommand& c : g.commands()) {
    // A stroke needs both width and opacity; a line of width 0 does not count.
    if (c.op == rt::PathCommand::Op::StrokeStyle && c.stroke.width > 0 && c.stroke.alpha > 0) return true;
    if (c.op != rt::PathCommand::Op::FillStyle) continue;
    const rt::Fill& f = c.fill;
    if (f.kind == rt::Fill::Kind::Solid && f.alpha > 0) return true;
    // One stop with some opacity is enough for a gradient. A fill that is neither solid, linear
    // nor radial counts as painting nothing.
    if (f.kind == rt::Fill::Kind::Linear || f.kind == rt::Fill::Kind::Radial)
      for (const rt::GradientStop& s : f.stops)
        if (s.alpha > 0) return true;
  }
  return false;
}

// Whether the object's own drawing (not its children's) is seen, given that it and its ancestors
// have some opacity.
bool seenItself(const rt::DisplayObject& o) {
  // A button counts as seen whatever its own drawing holds; any other container needs a drawing
  // that paints.
  if (const auto* c = o.as<rt::Container>()) return o.as<rt::Button>() || paints(c->graphics());
  if (const auto* s = o.as<rt::Shape>()) return paints(s->graphics());
  if (const auto* t = o.as<rt::TextField>()) return !t->text().empty() || t->border || t->background;
  return true;
}

// The pointer switches of every object in a tree, set for the moment to what the eye sees: an
// object takes part where it draws with some opacity, and every container lets its children take
// part. Put back as they were when it ends.
class SwitchesForSight {
 public:
  // Holds raw pointers into the tree under root, so no object there may be destroyed while this
  // one lives. topmostAt keeps it just for its picks.
  explicit SwitchesForSight(rt::DisplayObject& root) { set(root, true); }
  ~SwitchesForSight() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      it->o->pointerEnabled = it->enabled;
      if (auto* c = it->o->as<rt::Container>()) c->pointerChildren = it->children;
      if (auto* b = it->o->as<rt::Button>()) b->enabled = it->buttonEnabled;
    }
  }
  SwitchesForSight(const SwitchesForSight&) = delete;
  SwitchesForSight& operator=(const SwitchesForSight&) = delete;

 private:
  // One object's switches before the change. For an object that is no container or no button the
  // matching flag is a filler true, and the destructor's casts keep it from being written back.
  struct Saved {
    rt::DisplayObject* o;
    bool enabled, children, buttonEnabled;
  };
  // opaqueAbove carries the ancestors' opacity down: under a parent of alpha 0 a child of alpha 1
  // is switched off as well. The visible flag is neither read nor changed here.
  void set(rt::DisplayObject& o, bool opaqueAbove) {
    const bool opaque = opaqueAbove && o.alpha > 0;
    auto* c = o.as<rt::Container>();
    auto* b = o.as<rt::Button>();
    // The old values must be stored before the assignments below overwrite them.
    saved_.push_back({&o, o.pointerEnabled, c ? bool(c->pointerChildren) : true, b ? bool(b->enabled) : true});
    o.pointerEnabled = opaque && seenItself(o);
    // A disabled button is still seen, so for sight it is switched on like the others.
    if (b) b->enabled = true;
    if (!c) return;
    // Without this, a container that keeps the pointer from its children would also hide them from
    // a pick by sight.
    c->pointerChildren = true;
    for (const auto& child : c->children()) set(*child, opaque);
  }
  std::vector<Saved> saved_;
};

// An empty rectangle becomes JSON null, so a dump tells "no extent" apart from a box at 0, 0.
json rectJson(const rt::Rect& r) {
  if (r.empty()) return nullptr;
  return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
}
}  // namespace

// Gives one entry per point, in the order of the points. For Pick::Sight the switches are changed
// once for the whole batch and put back when sight goes out of scope at the return; Pick::Pointer
// uses them as the application left them.
std::vector<rt::DisplayObject*> topmostAt(rt::Stage& stage, const std::vector<rt::Point>& points, Pick how) {
  std::optional<SwitchesForSight> sight;
  if (how == Pick::Sight) sight.emplace(stage);
  std::vector<rt::DisplayObject*> hits;
  for (const rt::Point& p : points) hits.push_back(stage.pick(p));
  return hits;
}

// Climbs from the hit to the root, so a hit on a label inside a button reaches the button, but a
// hit on the button's parent does not. A null hit reaches nothing.
bool reaches(const rt::DisplayObject* hit, const rt::DisplayObject& target) {
  for (const rt::DisplayObject* o = hit; o; o = o->parentObject())
    if (o == &target) return true;
  return false;
}

// Never returns, and callers build on that: need dereferences its pointer right after the check,
// and reachableCentre ends in a call of it without a return value.
void Driver::fail(std::string message) { throw StepFailure{std::move(message)}; }

// ---- the recording test shell ------------------------------------------------------------------

TestShell::TestShell() {
  name = "shell";
  markMovieRoot();
  loader_ = std::make_shared<rt::Loader>();
  loader_->name = "loader";
  // The loader is added before the waiting picture and the exit button, so both lie above whatever
  // content it shows.
  addChild(loader_);
  add<curso::EsperaCarga>()->name = "espera";
  auto salir = curso::botonSalir();
  salir->name = "bt_exit";
  addChild(salir);
  listen(*salir, rt::EventType::Click, &TestShell::exitApp);
  // Makes the session values readable by their names on the shell, which the `var` condition and
  // the `show` step use.
  exponerSesion();
}

void TestShell::load(const std::string& path, std::function<void(const std::string& why)> onIoError) {
  // The waiting picture is looked up by the name given in the constructor, so the two must stay
  // the same. It is hidden only once the content is there; after a failed load it stays.
  loader_->load(path, [this](rt::Clip&) { get<curso::EsperaCarga>("espera").muestra(false); }, std::move(onIoError));
}

void TestShell::unload() {
  loader_->unloadAndStop();
  get<curso::EsperaCarga>("espera").muestra(true);
}

void TestShell::goMovie(const std::string& id) {
  // Recorded before the unloading, since id may refer to a string that the content itself owns. No
  // next movie is loaded: the script checks the request through `shell-call`.
  calls_.push_back({"goMovie", id});
  unload();
}

void TestShell::exitMovie(const std::string& id) {
  calls_.push_back({"exitMovie", id});
  unload();
}

// Not entered in calls_; a script sees this through the `exited` condition.
void TestShell::exitApp() { app().exit(); }

// Only recorded, and unlike the other two operations it leaves the content loaded.
void TestShell::avancePaginas(const std::string& id) { calls_.push_back({"avancePaginas", id}); }

// ---- the driver --------------------------------------------------------------------------------

Driver::Driver(const Options& o) : options_(o) {
  texts_ = std::make_unique<rt::TextLayouts>();
  if (o.window) {
    window_ = std::make_unique<rt::WindowHost>(rt::WindowHost::Paths{o.storeDir, o.contentDir});
  } else {
    // Seed, clock, local time and the missing browser can be set for a headless run only; the
    // window host gets just the two folders.
    rt::HeadlessHost::Options h;
    h.storeDir = o.storeDir;
    h.contentDir = o.contentDir;
    h.seed = o.seed;
    h.clockMs = o.clockMs;
    h.localTime = o.localTime;
    host_ = std::make_unique<rt::HeadlessHost>(h);
    host_->app().noBrowser = o.noBrowser;
    // The callback reaches texts_ through this, which is why the destructor clears it before
    // texts_ goes.
    host_->runtime().setCaretLocator(
        [this](const rt::TextField& f, rt::Point p) { return texts_->caretIndexAt(f, p); });
  }
  rt::Runtime& rt = runtime();
  curso::registrarPeliculas(rt.movies());
  registerTestMovies(rt.movies());
  // Without a movie the real shell runs. Otherwise shell_ owns the test shell and testShell_ is a
  // plain pointer to the same object; whether it is null tells the two modes apart in the rest of
  // the driver.
  if (o.movie.empty()) {
    shell_ = curso::crearShell(rt.movies());
  } else {
    auto shell = std::make_shared<TestShell>();
    testShell_ = shell.get();
    shell_ = shell;
  }
  rt.stage().addChild(shell_);
  // The sink only collects. Throwing from it would unwind through whatever runtime code made the
  // report, so checkReports judges the reports after the step.
  rt::setReportSink([this](rt::Fault kind, const std::string& text) {
    reports_.push_back({kind, text});
  });
}

Driver::~Driver() {
  // The order matters: the caret callback is cleared before the layouts it uses, and the sink goes
  // last because taking down the host may still report into reports_.
  shell_.reset();
  if (host_) host_->runtime().setCaretLocator({});
  texts_.reset();
  host_.reset();
  window_.reset();
  rt::setReportSink({});
}

// A frame, after which every text the stage shows is checked, as drawing it would.
void Driver::tick() {
  if (window_)
    window_->runFor(rt::HeadlessHost::kTickMs);
  else
    host_->tick();
  // Inside the loops of `tick` and `until` this covers each frame passed; the check in run sees
  // just the state in which a step ends.
  texts_->check(runtime().stage());
}

// A content fault fails the step it happened in, unless the script allowed its kind.
void Driver::checkReports() {
  // Emptied before the loop because fail throws at the first kind that is not allowed.
  auto reports = std::move(reports_);
  reports_.clear();
  for (const auto& [kind, text] : reports)
    if (!allowed_.count(kind))
      fail("runtime reported " + std::string(rt::faultName(kind)) + ": " + text);
}

rt::Clip* Driver::contentRoot() const {
  if (testShell_) return testShell_->loader().content();
  // The real shell holds its content in a loader somewhere below its main timeline.
  rt::Clip* found = nullptr;
  // A loader without content leaves found null, so the search goes on to the next one; the first
  // content found is kept.
  rt::walk(*shell_, [&](rt::DisplayObject& o) {
    if (auto* l = dynamic_cast<rt::Loader*>(&o); l && !found) found = l->content();
  });
  return found;
}

std::string Driver::storeMovie() const {
  // The movie named in the options is enough, loaded or not, so `put-store` can fill a store
  // before the movie starts.
  if (!options_.movie.empty()) return options_.movie;
  rt::Clip* c = contentRoot();
  if (!c) fail("no content movie is loaded, so there is no movie store");
  return c->library;
}

// Paths were checked when the script was read: they begin with stage, shell or content.
rt::DisplayObject* Driver::resolve(const std::string& path) const {
  // "content.menu.ok" splits into the head "content" and the rest "menu.ok", which is looked up
  // below the content root. "stage" alone has no rest and gives the stage itself. The result is
  // null when no content is loaded or nothing has that path.
  const auto dot = path.find('.');
  const std::string head = path.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
  rt::Container* base = nullptr;
  if (head == "stage") base = &runtime().stage();
  else if (head == "shell") base = shell_.get();
  else if (head == "content") base = contentRoot();
  if (!base) return nullptr;
  return rest.empty() ? base : base->find(rest);
}

// The path a script would write for an object: from the content root, the shell or the stage.
std::string Driver::pathOf(rt::DisplayObject* o) const {
  // Built from the object upwards, each name put in front. The content root is tested first in
  // each round, so an object in the content gets the short path and not the one through the shell.
  // A null object gives "(off stage)".
  std::string path;
  const rt::DisplayObject* content = contentRoot();
  for (; o; o = o->parentObject()) {
    if (o == content) return "content" + path;
    if (o == shell_.get()) return "shell" + path;
    if (o == &runtime().stage()) return "stage" + path;
    path = "." + (o->name.empty() ? std::string("?") : o->name) + path;
  }
  return "(off stage)" + path;
}

// Where a person would point at `path`: the centre of its bounds, which must pick the object
// itself or something inside it, as a press there would.
rt::Point Driver::reachableCentre(const std::string& path) const {
  // A box at 850, 20 of 110 by 40 gives the point 905, 40. Only this one point is tried, so an
  // object whose centre is covered fails even if its edge is free.
  rt::DisplayObject& target = need(path);
  const rt::Rect b = target.stageBounds();
  if (b.empty()) fail(path + " has no bounds to point at");
  const rt::Point p = b.centre();
  rt::DisplayObject* hit = topmostAt(runtime().stage(), {p}, Pick::Pointer).front();
  if (reaches(hit, target)) return p;
  std::ostringstream where;
  where << "(" << p.x << ", " << p.y << ")";
  fail(path + " is covered at " + where.str() + " by " + pathOf(hit));
}

rt::DisplayObject& Driver::need(const std::string& path) const {
  rt::DisplayObject* o = resolve(path);
  if (!o) fail("expected " + path + " to exist, found nothing");
  return *o;
}

// Negation flips the answer and nothing else. Where the clause needs its object, a missing one
// fails the step at once, also when negated and also inside `until`, which then does not wait for
// it.
bool Driver::holds(const Clause& c, std::string& found) { return holdsAsWritten(c, found) != c.negated; }

// Fills found with the actual state for the failure message, also when the answer is true, since
// the caller may negate it. A name that matches no branch is taken as `store`.
bool Driver::holdsAsWritten(const Clause& c, std::string& found) {
  const std::string& what = c.name;
  rt::Runtime& rt = runtime();
  auto clipAt = [&](const std::string& path) -> rt::Clip& {
    auto* clip = dynamic_cast<rt::Clip*>(&need(path));
    if (!clip) fail(path + " is not a clip");
    return *clip;
  };
  if (what == "frame") {
    auto& clip = clipAt(c.text(0));
    found = std::to_string(clip.currentFrame());
    return clip.currentFrame() == c.whole(1);
  }
  if (what == "label") {
    found = clipAt(c.text(0)).currentLabel();
    return found == c.text(1);
  }
  if (what == "scene") {
    found = clipAt(c.text(0)).currentSceneName();
    return found == c.text(1);
  }
  if (what == "text") {
    auto* t = dynamic_cast<rt::TextField*>(&need(c.text(0)));
    if (!t) fail(c.text(0) + " is not a text field");
    found = json(t->text()).dump();
    return t->text() == c.text(1);
  }
  if (what == "visible" || what == "playing") {
    const bool is = what == "visible" ? need(c.text(0)).visible : clipAt(c.text(0)).isPlaying();
    found = is ? "true" : "false";
    return is == c.flag(1);
  }
  if (what == "shows") {
    // Uses resolve and not need, so a missing object counts as not shown and satisfies a clause
    // that expects false.
    const rt::DisplayObject* o = resolve(c.text(0));
    const bool is = o && shows(*o);
    found = !o ? "nothing there" : is ? "true" : "false";
    return is == c.flag(1);
  }
  if (what == "focus") {
    const rt::TextField* focused = rt.stage().focus();
    found = !focused ? "no field" : focused->name.empty() ? "a field without a name" : focused->name;
    // The test for a focused field comes first: without it, no focus and a path that leads nowhere
    // would compare equal as two null pointers.
    return focused && focused == resolve(c.text(0));
  }
  if (what == "exists") {
    const bool is = resolve(c.text(0)) != nullptr;
    found = is ? "it" : "nothing";
    return is;
  }
  if (what == "var") {
    auto value = need(c.text(0)).exposedValue(c.text(1));
    // A missing value makes the clause false, while a missing object has already failed the step
    // in need.
    if (!value) {
      found = "no value named " + c.text(1);
      return false;
    }
    found = describe(rt::toJson(*value));
    return sameValue(rt::toJson(*value), c.value(2));
  }
  if (what == "volume") {
    found = std::to_string(rt.mixer().globalVolume());
    return std::abs(rt.mixer().globalVolume() - c.number(0)) < 1e-9;
  }
  if (what == "framerate") {
    found = std::to_string(rt.stage().frameRate());
    return std::abs(rt.stage().frameRate() - c.number(0)) < 1e-9;
  }
  if (what == "cursor") {
    // Indexed by the cursor's enum value, so the texts must keep the enum's order and a new value
    // needs an entry.
    static const char* names[] = {"auto", "hand", "button"};
    found = names[static_cast<int>(rt.settings().cursor())];
    return found == c.text(0);
  }
  if (what == "sound-playing") {
    const bool playing = rt.mixer().isPlaying(c.text(0));
    found = playing ? "playing" : "not playing";
    return playing;
  }
  if (what == "shell-call") {
    // Calls count from 1: with two recorded, 2 reads calls[1], while 3 is false with "2 calls" as
    // found. The clause needs the test shell.
    const auto n = static_cast<std::size_t>(c.whole(0));
    const auto& calls = testShell_->calls();
    if (n > calls.size()) {
      found = std::to_string(calls.size()) + " calls";
      return false;
    }
    found = calls[n - 1].operation + " " + json(calls[n - 1].argument).dump();
    return calls[n - 1].operation == c.text(1) && calls[n - 1].argument == c.text(2);
  }
  if (what == "exited") {
    const bool exited = window_ ? window_->finished() : host_->app().exited;
    found = exited ? "true" : "false";
    return exited == c.flag(0);
  }
  if (what == "opened-url") {
    if (window_) fail("opened-url is not known in a window");
    const auto& opened = host_->app().opened;
    found = json(opened).dump();
    // The address may be anywhere in the list of those opened, not just last.
    return std::find(opened.begin(), opened.end(), c.text(0)) != opened.end();
  }
  // store <store> <key> <json>|absent
  auto value = rt.stores().open(storeMovie(), c.text(0)).get(c.text(1));
  found = value ? describe(rt::toJson(*value)) : "absent";
  // Tested first, as the third argument is then the word for no value and not JSON to compare
  // with.
  if (c.absent(2)) return !value;
  return value && sameValue(rt::toJson(*value), c.value(2));
}

// Writes one JSON object per line, a parent before its children. Unnamed children appear as "?" in
// the path.
void Driver::dump(rt::DisplayObject& o, const std::string& path, std::ostream& out) const {
  json j;
  j["path"] = path;
  j["kind"] = std::string(o.kind());
  if (auto* c = dynamic_cast<rt::Clip*>(&o)) {
    j["frame"] = c->currentFrame();
    j["label"] = c->currentLabel();
    j["scene"] = c->currentSceneName();
    j["playing"] = c->isPlaying();
  }
  j["visible"] = bool(o.visible);
  j["x"] = double(o.x);
  j["y"] = double(o.y);
  j["bounds"] = rectJson(o.stageBounds());
  // As shown: a password field's text stays out of logs.
  if (auto* t = dynamic_cast<rt::TextField*>(&o)) j["text"] = t->displayText();
  out << j.dump() << "\n";
  if (auto* c = dynamic_cast<rt::Container*>(&o))
    for (auto& ch : c->children())
      dump(*ch, path + "." + (ch->name.empty() ? "?" : ch->name), out);
}

// The step's arguments were checked and converted when the script was read.
void Driver::step(const Step& s, std::ostream& out) {
  rt::Runtime& rt = runtime();
  const std::string& op = s.name;

  if (op == "tick") {
    for (long long i = 0; i < s.whole(0); ++i) tick();
  } else if (op == "until") {
    const long long limit = s.whole(0);
    std::string found;
    // The condition is tested before the first tick and after each one: a limit of 3 allows three
    // ticks and four tests, a limit of 0 one test and no tick.
    for (long long i = 0; !holds(*s.condition, found); ++i) {
      if (i >= limit)
        fail("expected " + s.condition->written + " within " + std::to_string(limit) + " ticks, found " + found);
      tick();
    }
  } else if (op == "net") {
    const int ms = static_cast<int>(s.whole(0));
    // Both hosts stop early once no request is in flight; ms is just the longest wait.
    const bool settled =
        window_ ? window_->runFor(ms, [&] { return rt.http().inFlight() == 0; })
                : host_->settleNetwork(ms);
    if (!settled)
      fail("expected no request in flight within " + std::to_string(ms) + " ms, found " +
           std::to_string(rt.http().inFlight()));
  } else if (op == "wait-ms") {
    if (window_)
      window_->runFor(s.number(0));
    else
      host_->waitMs(s.number(0));
  } else if (op == "click" || op == "press" || op == "release") {
    auto p = reachableCentre(s.text(0));
    // The pointer moves there first, as a person's would. `press` leaves the button down and
    // `release` only lifts it, so the two together make a click with other steps possible in
    // between.
    rt.pointerMove(p.x, p.y);
    if (op != "release") rt.pointerDown(p.x, p.y);
    if (op != "press") rt.pointerUp(p.x, p.y);
  } else if (op == "click-at" || op == "press-at" || op == "release-at") {
    // Whatever lies topmost at the point takes it, as for a person's pointer there.
    const double x = s.number(0), y = s.number(1);
    rt.pointerMove(x, y);
    if (op != "release-at") rt.pointerDown(x, y);
    if (op != "press-at") rt.pointerUp(x, y);
  } else if (op == "move") {
    rt.pointerMove(s.number(0), s.number(1));
  } else if (op == "drag") {
    // Only the start must be reachable; the end point is taken as given. No frame passes between
    // the four events.
    auto p = reachableCentre(s.text(0));
    const double x = s.number(1), y = s.number(2);
    rt.pointerMove(p.x, p.y);
    rt.pointerDown(p.x, p.y);
    rt.pointerMove(x, y);
    rt.pointerUp(x, y);
  } else if (op == "type" || op == "clear") {
    auto* field = dynamic_cast<rt::TextField*>(&need(s.text(0)));
    if (!field) fail(s.text(0) + " is not a text field");
    if (field->type != rt::TextField::Type::Input) fail(s.text(0) + " is not an input field");
    if (op == "clear") {
      // The field takes the focus and is emptied directly, without key strokes.
      rt.stage().setFocus(field);
      field->setText("");
      return;
    }
    // A field that takes the focus here is typed into at its end; one that has it, at its caret.
    if (rt.stage().focus() != field) {
      rt.stage().setFocus(field);
      field->caretEnd();
    }
    const std::string& text = s.text(1);
    // One key stroke per character: key down, the character, key up.
    for (std::size_t i = 0; i < text.size();) {
      // Steps by whole UTF-8 characters, so a letter of two bytes arrives as one text input and
      // not as two broken halves.
      const std::size_t len = rt::utf8CharLength(static_cast<unsigned char>(text[i]));
      const std::string ch = text.substr(i, len);
      i += len;
      // A line break is sent as the Enter key alone, with no text input.
      if (ch == "\n") {
        rt.keyDown(rt::key::Enter);
        rt.keyUp(rt::key::Enter);
        continue;
      }
      // A one-byte character gives its capital's code, so "a" and "A" both send 65; a longer one
      // sends 0 and is known by its text alone. The cast keeps toupper within its valid range.
      int code = len == 1 ? std::toupper(static_cast<unsigned char>(ch[0])) : 0;
      rt.keyDown(code);
      rt.textInput(ch);
      rt.keyUp(code);
    }
  } else if (op == "key") {
    const int code = static_cast<int>(s.whole(1));
    if (s.text(0) == "down") rt.keyDown(code);
    else rt.keyUp(code);
  } else if (op == "random") {
    std::vector<double> values;
    for (std::size_t k = 0; k < s.args.size(); ++k) values.push_back(s.number(k));
    rt.random().queue(values);
  } else if (op == "put-store") {
    rt.stores().open(storeMovie(), s.text(0)).set(s.text(1), rt::fromJson(s.value(2)));
  } else if (op == "set") {
    testShell_->sesion.forEach([&](const char* n, std::string& v) {
      // Only the value whose name matches is written.
      if (s.text(0) == n) v = s.text(1);
    });
  } else if (op == "show") {
    auto value = need(s.text(0)).exposedValue(s.text(1));
    out << s.text(0) << " " << s.text(1) << " = " << (value ? rt::toJson(*value).dump() : "(none)") << "\n";
  } else if (op == "expect") {
    std::string found;
    // Tests once, in the present state, without letting a frame pass; `until` is the one that
    // waits.
    if (!holds(*s.condition, found)) fail("expected " + s.condition->written + ", found " + found);
  } else if (op == "dump") {
    dump(need(s.text(0)), s.text(0), out);
  } else if (op == "allow-report") {
    // Stays allowed for the rest of the run. The kind's name must be known here, since the result
    // is dereferenced unchecked.
    allowed_.insert(*rt::faultFromName(s.text(0)));
  } else if (op == "snapshot") {
    if (!rt::snapshotPng(rt, s.text(0))) fail("could not write the snapshot " + s.text(0));
  }
}

// Returns 0 when every step passed, 1 at the first failure and 2 when the script has errors.
int Driver::run(std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Script script = parseScript(text, testShell_ != nullptr);
  // All errors are listed and no step runs, so a faulty script has no partial effect.
  if (!script.errors.empty()) {
    for (const ScriptError& e : script.errors) err << "ERROR line " << e.line << ": " << e.message << "\n";
    return 2;
  }
  bool loadRequested = false;
  for (const Step& s : script.steps) {
    try {
      // These steps may come before the movie loads; the first step of any other kind triggers the
      // load. The same steps later in the script act on a movie already running.
      const bool setup = s.name == "set" || s.name == "put-store" || s.name == "random" || s.name == "allow-report";
      if (testShell_ && !setup && !loadRequested) {
        // The movie loads like any content, between frames, once the session values are set.
        loadRequested = true;
        std::string why;
        bool failed = false;
        // The callback writes to locals of this block, so a failure has to arrive during the
        // betweenFrames call that follows.
        testShell_->load(options_.movie, [&](const std::string& w) {
          failed = true;
          why = w;
        });
        runtime().betweenFrames();
        if (failed) fail("the movie " + options_.movie + " did not load: " + why);
      }
      step(s, out);
      // Runs before checkReports, so anything it reports counts against this step and not the
      // next.
      texts_->check(runtime().stage());
      checkReports();
    } catch (const StepFailure& f) {
      err << "FAIL line " << s.line << ": " << f.message << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace driver
