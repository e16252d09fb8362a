#include "tools/course-driver/driver.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/course.hpp"
#include "runtime/clip.hpp"
#include "runtime/loader.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/report.hpp"
#include "runtime/utf8.hpp"
#include "runtime/value_json.hpp"
#include "tools/course-driver/test_movie.hpp"

namespace driver {

using nlohmann::json;

namespace {
struct StepFailure {
  std::string message;
  bool syntax;
};

std::string describe(const json& j) { return j.dump(); }

// Numbers compare as numbers, everything else as JSON values.
bool sameValue(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-9;
  return a == b;
}

double number(const std::string& s) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used == s.size()) return v;
  } catch (...) {
  }
  throw StepFailure{"not a number: " + s, true};
}

json parseJson(const std::string& s) {
  json j = json::parse(s, nullptr, false);
  if (j.is_discarded()) throw StepFailure{"not JSON: " + s, true};
  return j;
}

std::string parseJsonString(const std::string& s) {
  json j = parseJson(s);
  if (!j.is_string()) throw StepFailure{"not a JSON string: " + s, true};
  return j.get<std::string>();
}

bool parseBool(const std::string& s) {
  if (s == "true") return true;
  if (s == "false") return false;
  throw StepFailure{"expected true or false, got " + s, true};
}

json rectJson(const rt::Rect& r) {
  if (r.empty()) return nullptr;
  return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
}
}  // namespace

void Driver::fail(std::string message) { throw StepFailure{std::move(message), false}; }
void Driver::syntax(std::string message) { throw StepFailure{std::move(message), true}; }

// Words split at blanks; a JSON string ("...", escapes allowed) is one word.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') i += (line[i] == '\\') ? 2 : 1;
      i = std::min(i + 1, line.size());
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// ---- the recording test shell ------------------------------------------------------------------

TestShell::TestShell() {
  name = "shell";
  markMovieRoot();
  loader_ = std::make_shared<rt::Loader>();
  loader_->name = "loader";
  addChild(loader_);
  exponerSesion();
}

void TestShell::goMovie(const std::string& id) {
  calls_.push_back({"goMovie", id});
  loader_->unloadAndStop();
}

void TestShell::exitMovie(const std::string& id) {
  calls_.push_back({"exitMovie", id});
  loader_->unloadAndStop();
}

void TestShell::avancePaginas(const std::string& id) { calls_.push_back({"avancePaginas", id}); }

// ---- the driver --------------------------------------------------------------------------------

Driver::Driver(const Options& o) : options_(o) {
  rt::HeadlessHost::Options h;
  h.storeDir = o.storeDir;
  h.contentDir = o.contentDir;
  h.seed = o.seed;
  h.clockMs = o.clockMs;
  h.localTime = o.localTime;
  host_ = std::make_unique<rt::HeadlessHost>(h);
  rt::Runtime& rt = host_->runtime();
  curso::registrarPeliculas(rt.movies());
  registerTestMovies(rt.movies());
  if (o.movie.empty()) {
    shell_ = curso::crearShell(rt.movies());
  } else {
    auto shell = std::make_shared<TestShell>();
    testShell_ = shell.get();
    shell_ = shell;
  }
  rt.stage().addChild(shell_);
  rt::setReportSink([this](rt::Fault kind, const std::string& text) {
    reports_.push_back({kind, text});
  });
}

Driver::~Driver() {
  shell_.reset();
  host_.reset();
  rt::setReportSink({});
}

// A content fault fails the step it happened in, unless the script allowed its kind.
void Driver::checkReports() {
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
  rt::walk(*shell_, [&](rt::DisplayObject& o) {
    if (auto* l = dynamic_cast<rt::Loader*>(&o); l && !found) found = l->content();
  });
  return found;
}

std::string Driver::storeMovie() const {
  if (!options_.movie.empty()) return options_.movie;
  rt::Clip* c = contentRoot();
  if (!c) fail("no content movie is loaded, so there is no movie store");
  return c->library;
}

rt::DisplayObject* Driver::resolve(const std::string& path) const {
  const auto dot = path.find('.');
  const std::string head = path.substr(0, dot);
  const std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
  rt::Container* base = nullptr;
  if (head == "stage") base = &host_->runtime().stage();
  else if (head == "shell") base = shell_.get();
  else if (head == "content") base = contentRoot();
  else syntax("a path begins with stage, shell or content: " + path);
  if (!base) return nullptr;
  return rest.empty() ? base : base->find(rest);
}

rt::DisplayObject& Driver::need(const std::string& path) const {
  rt::DisplayObject* o = resolve(path);
  if (!o) fail("expected " + path + " to exist, found nothing");
  return *o;
}

bool Driver::holds(const std::vector<std::string>& w, std::size_t at, std::string& found) {
  auto arg = [&](std::size_t k) -> const std::string& {
    if (at + k >= w.size()) syntax("missing argument for " + w[at]);
    return w[at + k];
  };
  const std::string& what = arg(0);
  rt::Runtime& rt = host_->runtime();
  auto clipAt = [&](const std::string& path) -> rt::Clip& {
    auto* c = dynamic_cast<rt::Clip*>(&need(path));
    if (!c) fail(path + " is not a clip");
    return *c;
  };
  if (what == "frame") {
    auto& c = clipAt(arg(1));
    found = std::to_string(c.currentFrame());
    return c.currentFrame() == static_cast<int>(number(arg(2)));
  }
  if (what == "label") {
    auto& c = clipAt(arg(1));
    found = c.currentLabel();
    return found == arg(2);
  }
  if (what == "scene") {
    auto& c = clipAt(arg(1));
    found = c.currentSceneName();
    return found == arg(2);
  }
  if (what == "text") {
    auto* t = dynamic_cast<rt::TextField*>(&need(arg(1)));
    if (!t) fail(arg(1) + " is not a text field");
    found = json(t->text()).dump();
    return t->text() == parseJsonString(arg(2));
  }
  if (what == "visible" || what == "playing") {
    bool want = parseBool(arg(2));
    bool is;
    if (what == "visible") {
      is = need(arg(1)).visible;
    } else {
      is = clipAt(arg(1)).isPlaying();
    }
    found = is ? "true" : "false";
    return is == want;
  }
  if (what == "exists") {
    bool is = resolve(arg(1)) != nullptr;
    found = is ? "it" : "nothing";
    return is;
  }
  if (what == "var") {
    auto value = need(arg(1)).exposedValue(arg(2));
    if (!value) {
      found = "no value named " + arg(2);
      return false;
    }
    found = describe(rt::toJson(*value));
    return sameValue(rt::toJson(*value), parseJson(arg(3)));
  }
  if (what == "volume") {
    found = std::to_string(rt.mixer().globalVolume());
    return std::abs(rt.mixer().globalVolume() - number(arg(1))) < 1e-9;
  }
  if (what == "framerate") {
    found = std::to_string(rt.stage().frameRate());
    return std::abs(rt.stage().frameRate() - number(arg(1))) < 1e-9;
  }
  if (what == "cursor") {
    static const char* names[] = {"auto", "hand", "button"};
    found = names[static_cast<int>(rt.settings().cursor())];
    return found == arg(1);
  }
  if (what == "sound-playing") {
    found = rt.mixer().isPlaying(arg(1)) ? "playing" : "not playing";
    return rt.mixer().isPlaying(arg(1));
  }
  if (what == "shell-call") {
    if (!testShell_) syntax("shell-call needs --movie");
    const auto n = static_cast<std::size_t>(number(arg(1)));
    const auto& calls = testShell_->calls();
    if (n < 1 || n > calls.size()) {
      found = std::to_string(calls.size()) + " calls";
      return false;
    }
    found = calls[n - 1].operation + " " + json(calls[n - 1].argument).dump();
    return calls[n - 1].operation == arg(2) && calls[n - 1].argument == parseJsonString(arg(3));
  }
  if (what == "exited") {
    found = host_->app().exited ? "true" : "false";
    return host_->app().exited == parseBool(arg(1));
  }
  if (what == "opened-url") {
    const std::string want = parseJsonString(arg(1));
    const auto& opened = host_->app().opened;
    found = json(opened).dump();
    return std::find(opened.begin(), opened.end(), want) != opened.end();
  }
  if (what == "store") {
    auto& store = rt.stores().open(storeMovie(), arg(1));
    auto value = store.get(arg(2));
    found = value ? describe(rt::toJson(*value)) : "absent";
    if (arg(3) == "absent") return !value;
    return value && sameValue(rt::toJson(*value), parseJson(arg(3)));
  }
  syntax("unknown condition: " + what);
}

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
  j["visible"] = o.visible;
  j["x"] = o.x;
  j["y"] = o.y;
  j["bounds"] = rectJson(o.stageBounds());
  if (auto* t = dynamic_cast<rt::TextField*>(&o)) j["text"] = t->text();
  out << j.dump() << "\n";
  if (auto* c = dynamic_cast<rt::Container*>(&o))
    for (auto& ch : c->children())
      dump(*ch, path + "." + (ch->name.empty() ? "?" : ch->name), out);
}

void Driver::step(const std::vector<std::string>& w, const std::string& rest, std::ostream& out) {
  rt::Runtime& rt = host_->runtime();
  const std::string& op = w[0];
  auto arg = [&](std::size_t k) -> const std::string& {
    if (k >= w.size()) syntax("missing argument for " + op);
    return w[k];
  };
  auto centre = [&](const std::string& path) {
    rt::Rect b = need(path).stageBounds();
    if (b.empty()) fail(path + " has no bounds to click");
    return b.centre();
  };
  auto beforeStart = [&] {
    if (started_) syntax(op + " must come before the first tick");
  };
  auto markStarted = [&] { started_ = true; };

  if (op == "tick") {
    markStarted();
    const int n = w.size() > 1 ? static_cast<int>(number(w[1])) : 1;
    for (int i = 0; i < n; ++i) host_->tick();
  } else if (op == "until") {
    markStarted();
    // until <condition ...> [within N]
    std::vector<std::string> cond(w.begin(), w.end());
    long limit = 2400;
    if (cond.size() >= 3 && cond[cond.size() - 2] == "within") {
      limit = static_cast<long>(number(cond.back()));
      cond.resize(cond.size() - 2);
    }
    std::string found;
    for (long i = 0;; ++i) {
      if (holds(cond, 1, found)) break;
      if (i >= limit)
        fail("expected " + [&] {
          std::string s;
          for (std::size_t k = 1; k < cond.size(); ++k) s += (k > 1 ? " " : "") + cond[k];
          return s;
        }() + " within " + std::to_string(limit) + " ticks, found " + found);
      host_->tick();
    }
  } else if (op == "net") {
    markStarted();
    const int ms = w.size() > 1 ? static_cast<int>(number(w[1])) : 10000;
    if (!host_->settleNetwork(ms))
      fail("expected no request in flight within " + std::to_string(ms) + " ms, found " +
           std::to_string(rt.http().inFlight()));
  } else if (op == "wait-ms") {
    markStarted();
    host_->waitMs(number(arg(1)));
  } else if (op == "click") {
    auto p = centre(arg(1));
    rt.pointerMove(p.x, p.y);
    rt.pointerDown(p.x, p.y);
    rt.pointerUp(p.x, p.y);
  } else if (op == "press") {
    auto p = centre(arg(1));
    rt.pointerMove(p.x, p.y);
    rt.pointerDown(p.x, p.y);
  } else if (op == "release") {
    auto p = centre(arg(1));
    rt.pointerMove(p.x, p.y);
    rt.pointerUp(p.x, p.y);
  } else if (op == "move") {
    rt.pointerMove(number(arg(1)), number(arg(2)));
  } else if (op == "drag") {
    auto p = centre(arg(1));
    const double x = number(arg(2)), y = number(arg(3));
    rt.pointerMove(p.x, p.y);
    rt.pointerDown(p.x, p.y);
    rt.pointerMove(x, y);
    rt.pointerUp(x, y);
  } else if (op == "type" || op == "clear") {
    auto* field = dynamic_cast<rt::TextField*>(&need(arg(1)));
    if (!field) fail(arg(1) + " is not a text field");
    if (field->type != rt::TextField::Type::Input) fail(arg(1) + " is not an input field");
    rt.stage().setFocus(field);
    if (op == "clear") {
      field->setText("");
      return;
    }
    field->caretEnd();
    const std::string text = parseJsonString(arg(2));
    // One key stroke per character: key down, the character, key up.
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t len = rt::utf8CharLength(static_cast<unsigned char>(text[i]));
      const std::string ch = text.substr(i, len);
      i += len;
      if (ch == "\n") {
        rt.keyDown(rt::key::Enter);
        rt.keyUp(rt::key::Enter);
        continue;
      }
      int code = len == 1 ? std::toupper(static_cast<unsigned char>(ch[0])) : 0;
      rt.keyDown(code);
      rt.textInput(ch);
      rt.keyUp(code);
    }
  } else if (op == "key") {
    const int code = rt::key::fromName(arg(2));
    if (code < 0) syntax("unknown key " + arg(2));
    if (arg(1) == "down") rt.keyDown(code);
    else if (arg(1) == "up") rt.keyUp(code);
    else syntax("key down or key up");
  } else if (op == "random") {
    std::vector<double> values;
    for (std::size_t k = 1; k < w.size(); ++k) {
      double v = number(w[k]);
      if (v < 0 || v >= 1) syntax("random values lie in [0, 1)");
      values.push_back(v);
    }
    rt.random().queue(values);
  } else if (op == "put-store") {
    beforeStart();
    // put-store <store> <key> <json>: the JSON is the rest of the line.
    if (w.size() < 4) syntax("put-store <store> <key> <json>");
    const std::size_t keyAt = rest.find(w[2], rest.find(w[1]) + w[1].size());
    rt.stores().open(storeMovie(), w[1]).set(w[2], rt::fromJson(parseJson(rest.substr(keyAt + w[2].size()))));
  } else if (op == "set") {
    beforeStart();
    if (!testShell_) syntax("set needs --movie");
    bool known = false;
    const std::string value = parseJsonString(arg(2));
    testShell_->sesion.forEach([&](const char* n, std::string& v) {
      if (arg(1) == n) {
        v = value;
        known = true;
      }
    });
    if (!known) syntax("no session value named " + arg(1));
  } else if (op == "show") {
    auto value = need(arg(1)).exposedValue(arg(2));
    out << arg(1) << " " << arg(2) << " = " << (value ? rt::toJson(*value).dump() : "(none)") << "\n";
  } else if (op == "expect") {
    std::string found;
    if (!holds(w, 1, found)) {
      std::string cond;
      for (std::size_t k = 1; k < w.size(); ++k) cond += (k > 1 ? " " : "") + w[k];
      fail("expected " + cond + ", found " + found);
    }
  } else if (op == "dump") {
    const std::string path = w.size() > 1 ? w[1] : "stage";
    dump(need(path), path, out);
  } else if (op == "allow-report") {
    const auto kind = rt::faultFromName(arg(1));
    if (!kind) syntax("no such kind of report: " + arg(1));
    allowed_.insert(*kind);
  } else if (op == "snapshot") {
    if (!rt::snapshotPng(rt, arg(1))) fail("could not write the snapshot " + arg(1));
  } else {
    syntax("unknown step: " + op);
  }
}

int Driver::run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int lineNo = 0;
  bool loadRequested = false;
  while (std::getline(script, line)) {
    ++lineNo;
    const auto words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    try {
      const bool setup = words[0] == "set" || words[0] == "put-store" || words[0] == "random" ||
                         words[0] == "allow-report";
      if (testShell_ && !setup && !loadRequested) {
        // The movie loads like any content, between frames, once the session values are set.
        loadRequested = true;
        std::string why;
        bool failed = false;
        testShell_->loader().load(options_.movie, nullptr, [&](const std::string& w) {
          failed = true;
          why = w;
        });
        host_->runtime().betweenFrames();
        if (failed) fail("the movie " + options_.movie + " did not load: " + why);
      }
      step(words, line.substr(line.find(words[0]) + words[0].size()), out);
      checkReports();
    } catch (const StepFailure& f) {
      err << (f.syntax ? "ERROR" : "FAIL") << " line " << lineNo << ": " << f.message << "\n";
      return f.syntax ? 2 : 1;
    }
  }
  return 0;
}

}  // namespace driver
