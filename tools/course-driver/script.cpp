/*
 * Turns the text of a driver script into steps ready to run, together with an error for each
 * malformed line. Each line is cut into words, its first word is looked up in a table of step
 * descriptions, and the words after it are checked and converted as that table entry says.
 * Conditions come from a second table and are read by the same code. A problem is thrown from
 * wherever it is found and caught at the line loop, so later lines are still read. Whether the run
 * has begun is the only state that passes from one line to the next.
 */
#include "tools/course-driver/script.hpp"

#include <charconv>
#include <climits>
#include <cmath>

#include "runtime/events.hpp"
#include "runtime/report.hpp"
#include "shell/contenido.hpp"

namespace driver {

using nlohmann::json;

namespace {

// What is wrong with a line; caught once per line.
struct Malformed {
  std::string message;
};
[[noreturn]] void malformed(std::string message) { throw Malformed{std::move(message)}; }

// The kind decides both the check on the word and the type it is stored as: long long for ticks,
// net time, frames, ordinals and keys, double for the other numbers, and a string for paths, names
// and text.
enum class Kind {
  Path,         // stage, shell or content, then instance names joined by dots
  Word,         // any word; with choices, one of them
  Text,         // a JSON string, decoded
  Json,         // a JSON value
  JsonOrAbsent, // a JSON value or the word absent
  JsonRest,     // the rest of the line as one JSON value
  Ticks,        // a whole number of ticks
  NetMs,        // a whole number of real milliseconds
  WaitMs,       // virtual milliseconds
  Frame,        // a frame number
  Ordinal,      // the n-th of something, from 1
  Number,       // any finite number
  Fraction,     // a random value in [0, 1)
  Bool,
  Key,          // a key name or code
  ReportKind,   // a kind of runtime report
  SessionName,  // one of the test shell's session values
};

struct Param {
  Kind kind;
  std::string_view placeholder;
  std::vector<std::string_view> choices = {};
  // A fallback goes into the arguments without passing through convert, so it must already have
  // the type convert would give, such as 1LL for ticks. An empty one marks the parameter as
  // required.
  Arg fallback = {};  // given: the parameter is optional
  bool optional() const { return !std::holds_alternative<std::monostate>(fallback); }
};

enum class When {
  Any,
  Setup,   // only before the first tick
  Starts,  // the run has begun: setup steps may no longer come
};

// One row of the script's grammar. Parsing and the usage text in error messages both work from it.
struct Spec {
  std::string_view name;
  std::vector<Param> params;
  When when = When::Any;
  bool movieOnly = false;     // needs --movie
  bool repeats = false;       // the last parameter takes one word or more
  bool condition = false;     // a condition follows the name
};

const Param kPath{Kind::Path, "<path>"};
const Param kBool{Kind::Bool, "true|false"};

// Built on the first call and kept for the rest of the program, so the pointers findSpec hands out
// stay valid.
const std::vector<Spec>& stepSpecs() {
  static const std::vector<Spec> specs = {
      {.name = "tick", .params = {{Kind::Ticks, "<ticks>", {}, 1LL}}, .when = When::Starts},
      {.name = "until", .params = {}, .when = When::Starts, .condition = true},
      {.name = "net", .params = {{Kind::NetMs, "<ms>", {}, 10000LL}}, .when = When::Starts},
      {.name = "wait-ms", .params = {{Kind::WaitMs, "<ms>"}}, .when = When::Starts},
      {.name = "click", .params = {kPath}},
      {.name = "press", .params = {kPath}},
      {.name = "release", .params = {kPath}},
      {.name = "move", .params = {{Kind::Number, "<x>"}, {Kind::Number, "<y>"}}},
      {.name = "click-at", .params = {{Kind::Number, "<x>"}, {Kind::Number, "<y>"}}},
      {.name = "press-at", .params = {{Kind::Number, "<x>"}, {Kind::Number, "<y>"}}},
      {.name = "release-at", .params = {{Kind::Number, "<x>"}, {Kind::Number, "<y>"}}},
      {.name = "drag", .params = {kPath, {Kind::Number, "<x>"}, {Kind::Number, "<y>"}}},
      {.name = "type", .params = {kPath, {Kind::Text, "<json string>"}}},
      {.name = "clear", .params = {kPath}},
      {.name = "key", .params = {{Kind::Word, "down|up", {"down", "up"}}, {Kind::Key, "<key>"}}},
      {.name = "random", .params = {{Kind::Fraction, "<value>"}}, .repeats = true},
      {.name = "put-store",
       .params = {{Kind::Word, "<store>"}, {Kind::Word, "<key>"}, {Kind::JsonRest, "<json>"}},
       .when = When::Setup},
      {.name = "set",
       .params = {{Kind::SessionName, "<name>"}, {Kind::Text, "<json string>"}},
       .when = When::Setup,
       .movieOnly = true},
      {.name = "login", .params = {{Kind::Word, "<user>"}, {Kind::Word, "<password>"}}},
      {.name = "session",
       .params = {{Kind::Word, "<url>"}, {Kind::Word, "<idUsuarioApp>"}, {Kind::Word, "<v_id_moduloApp>"}},
       .when = When::Setup,
       .movieOnly = true},
      {.name = "allow-report", .params = {{Kind::ReportKind, "<kind>"}}},
      {.name = "show", .params = {kPath, {Kind::Word, "<name>"}}},
      {.name = "expect", .params = {}, .condition = true},
      {.name = "dump", .params = {{Kind::Path, "<path>", {}, std::string("stage")}}},
      {.name = "snapshot", .params = {{Kind::Word, "<file.png>"}}},
  };
  return specs;
}

// A condition's row is not checked for when it may come; the step that carries it settles that.
const std::vector<Spec>& conditionSpecs() {
  static const std::vector<Spec> specs = {
      {.name = "frame", .params = {kPath, {Kind::Frame, "<n>"}}},
      {.name = "label", .params = {kPath, {Kind::Word, "<label>"}}},
      {.name = "scene", .params = {kPath, {Kind::Word, "<name>"}}},
      {.name = "text", .params = {kPath, {Kind::Text, "<json string>"}}},
      {.name = "visible", .params = {kPath, kBool}},
      {.name = "exists", .params = {kPath}},
      {.name = "shows", .params = {kPath, kBool}},
      {.name = "focus", .params = {kPath}},
      {.name = "playing", .params = {kPath, kBool}},
      {.name = "var", .params = {kPath, {Kind::Word, "<name>"}, {Kind::Json, "<json>"}}},
      {.name = "volume", .params = {{Kind::Number, "<x>"}}},
      {.name = "framerate", .params = {{Kind::Number, "<x>"}}},
      {.name = "cursor", .params = {{Kind::Word, "hand|button|auto", {"hand", "button", "auto"}}}},
      {.name = "sound-playing", .params = {{Kind::Word, "<name>"}}},
      {.name = "shell-call",
       .params = {{Kind::Ordinal, "<n>"},
                  {Kind::Word, "<operation>", {"goMovie", "exitMovie", "avancePaginas"}},
                  {Kind::Text, "<json string>"}},
       .movieOnly = true},
      {.name = "exited", .params = {kBool}},
      {.name = "opened-url", .params = {{Kind::Text, "<json string>"}}},
      {.name = "store", .params = {{Kind::Word, "<store>"}, {Kind::Word, "<key>"}, {Kind::JsonOrAbsent, "<json>|absent"}}},
  };
  return specs;
}

const Spec* findSpec(const std::vector<Spec>& specs, std::string_view name) {
  for (const Spec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

std::string usage(const Spec& spec) {
  std::string text(spec.name);
  if (spec.condition) text += " <condition>";
  // The limit comes after the condition's own arguments, so it cannot be a parameter in the table.
  // It is added here by hand, and readStep reads it by hand too.
  if (spec.name == "until") text += " [within <ticks>]";
  for (const Param& p : spec.params)
    text += p.optional() ? " [" + std::string(p.placeholder) + "]" : " " + std::string(p.placeholder);
  if (spec.repeats) text += " …";
  return text;
}

std::string names(const std::vector<Spec>& specs) {
  std::string text;
  for (const Spec& s : specs) text += (text.empty() ? "" : ", ") + std::string(s.name);
  return text;
}

// A finite number written in full, or nothing.
std::optional<double> finiteNumber(const std::string& word) {
  double value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The end check refuses trailing characters, as in 12px. The finite check is needed because
  // from_chars also accepts inf and nan.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The word is read as a double, so 1e3 passes as 1000 and 2.0 as 2, while 2.5 is refused. The
// range is checked before the cast, since casting a double that does not fit is undefined.
long long wholeNumber(const std::string& word, long long low, long long high) {
  const auto value = finiteNumber(word);
  if (!value || *value != std::floor(*value) || *value < static_cast<double>(low) ||
      *value > static_cast<double>(high))
    malformed("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
              ", got " + word);
  return static_cast<long long>(*value);
}

json jsonValue(std::string_view text) {
  // With exceptions off, a bad text gives a discarded value, which becomes a Malformed. The
  // library's own exception would pass the catch in parseScript and end the parse.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) malformed("not JSON: " + std::string(text));
  return value;
}

Arg convert(const Param& param, const std::string& word) {
  switch (param.kind) {
    case Kind::Path: {
      // Only the part before the first dot is checked, or the whole word if there is no dot. The
      // instance names after it are accepted as written.
      const std::string head = word.substr(0, word.find('.'));
      if (head != "stage" && head != "shell" && head != "content")
        malformed("a path begins with stage, shell or content: " + word);
      return word;
    }
    case Kind::Word:
      if (!param.choices.empty() &&
          std::find(param.choices.begin(), param.choices.end(), word) == param.choices.end())
        malformed("expected " + std::string(param.placeholder) + ", got " + word);
      return word;
    case Kind::Text: {
      json value = jsonValue(word);
      if (!value.is_string()) malformed("not a JSON string: " + word);
      return value.get<std::string>();
    }
    // The value must be a single word: {"a":1} works, but {"a": 1} is split at the space and its
    // first half is refused. JsonRest avoids this by taking the raw line.
    case Kind::Json: return jsonValue(word);
    case Kind::JsonOrAbsent:
      // The bare word gives an empty argument, which stays distinct from the JSON value null.
      if (word == "absent") return std::monostate{};
      return jsonValue(word);
    case Kind::JsonRest: return jsonValue(word);
    case Kind::Ticks: return wholeNumber(word, 0, kMaxTicks);
    case Kind::NetMs: return wholeNumber(word, 0, kMaxNetMs);
    case Kind::Frame:
    case Kind::Ordinal: return wholeNumber(word, 1, INT_MAX);
    // Unlike ticks and net time, fractions of a millisecond are accepted here.
    case Kind::WaitMs: {
      const auto value = finiteNumber(word);
      if (!value || *value < 0 || *value > kMaxWaitMs)
        malformed("expected milliseconds from 0 to " + std::to_string(static_cast<long long>(kMaxWaitMs)) +
                  ", got " + word);
      return *value;
    }
    case Kind::Number: {
      const auto value = finiteNumber(word);
      if (!value) malformed("not a number: " + word);
      return *value;
    }
    case Kind::Fraction: {
      const auto value = finiteNumber(word);
      if (!value || *value < 0 || *value >= 1) malformed("random values lie in [0, 1), got " + word);
      return *value;
    }
    case Kind::Bool:
      if (word == "true") return true;
      if (word == "false") return false;
      malformed("expected true or false, got " + word);
    case Kind::Key: {
      const int code = rt::key::fromName(word);
      if (code < 0) malformed("unknown key " + word);
      return static_cast<long long>(code);
    }
    case Kind::ReportKind:
      // The name is only checked here; the argument stays a word.
      if (!rt::faultFromName(word)) malformed("no such kind of report: " + word);
      return word;
    case Kind::SessionName: {
      bool known = false;
      // A fresh session is walked just for its names, so the accepted words follow whatever
      // DatosSesion lists.
      curso::DatosSesion session;
      session.forEach([&](const char* name, std::string&) { known = known || word == name; });
      if (!known) malformed("no session value named " + word);
      return word;
    }
  }
  malformed("unreadable argument " + word);
}

// Joins the words from `from` up to but not including `to`, with one space between them whatever
// the line had.
std::string joined(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t k = from; k < to; ++k) text += (k > from ? " " : "") + words[k].text;
  return text;
}

// Reads the arguments of `spec` from words[at]; returns where its words end.
std::size_t readArgs(const Spec& spec, const std::vector<Word>& words, std::size_t at, std::string_view line,
                     Clause& clause) {
  clause.name = spec.name;
  // The caller passes the index just after the name, so the name is one word back. It is kept so
  // that the written form includes it.
  const std::size_t first = at - 1;
  for (const Param& param : spec.params) {
    if (param.kind == Kind::JsonRest && at < words.size()) {
      // Cutting from the word's offset keeps the spaces inside the JSON. In put-store a b {"x": 1}
      // the value starts at offset 14, and everything from there on is parsed.
      clause.args.push_back(convert(param, std::string(line.substr(words[at].at))));
      at = words.size();
    } else if (at < words.size()) {
      clause.args.push_back(convert(param, words[at++].text));
    } else if (param.optional()) {
      clause.args.push_back(param.fallback);
    } else {
      malformed("expected " + usage(spec));
    }
  }
  // The loop above has already taken one value, so at least one is required. The line random 0.1
  // 0.5 gives two arguments.
  if (spec.repeats)
    while (at < words.size()) clause.args.push_back(convert(spec.params.back(), words[at++].text));
  clause.written = joined(words, first, at);
  return at;
}

Step readStep(const std::vector<Word>& words, std::string_view line, bool movie, bool& started) {
  const Spec* spec = findSpec(stepSpecs(), words[0].text);
  if (!spec) malformed("unknown step: " + words[0].text);
  if (spec->when == When::Setup && started) malformed(words[0].text + " must come before the first tick");
  // Set before the arguments are read, so even a malformed tick line counts as the start, and a
  // setup step after it is reported as well.
  if (spec->when == When::Starts) started = true;
  if (spec->movieOnly && !movie) malformed(words[0].text + " needs --movie");

  Step step;
  std::size_t at = readArgs(*spec, words, 1, line, step);
  if (spec->condition) {
    // One not is taken here; a second would be looked up as a condition name and refused.
    const bool negated = at < words.size() && words[at].text == "not";
    if (negated) ++at;
    if (at >= words.size()) malformed(words[0].text + " needs a condition: " + names(conditionSpecs()));
    const Spec* condition = findSpec(conditionSpecs(), words[at].text);
    if (!condition) malformed("unknown condition: " + words[at].text);
    if (condition->movieOnly && !movie) malformed(words[at].text + " needs --movie");
    step.condition.emplace();
    at = readArgs(*condition, words, at + 1, line, *step.condition);
    step.condition->negated = negated;
    // This has to follow readArgs, which sets the written form from the condition's own words.
    if (negated) step.condition->written = "not " + step.condition->written;
    if (spec->name == "until") {
      long long limit = 2400;
      // No condition has an optional or repeating parameter that could swallow the word within. In
      // until exists stage.a within 50 the condition ends at index 3 of 5 words, so exactly two
      // remain and the limit is 50.
      if (at + 2 == words.size() && words[at].text == "within") {
        limit = wholeNumber(words[at + 1].text, 0, kMaxTicks);
        at = words.size();
      }
      // The until step has no parameters of its own, so the limit, 2400 if none is written, is its
      // first argument.
      step.args.emplace_back(std::in_place_type<long long>, limit);
    }
  }
  // Leftover words make the line malformed, so a surplus argument is not silently dropped.
  if (at != words.size()) malformed("expected " + usage(*spec) + ", got " + joined(words, 0, words.size()));
  return step;
}

// The steps that `login` and `session` stand for, each on the line that wrote the short form.
std::vector<Step> expanded(Step step) {
  // These steps do not go through convert, so their arguments must be given in final form. Each
  // copies the short form's text as well as its line.
  auto make = [&](std::string name, std::vector<Arg> args) {
    Step s;
    s.name = std::move(name);
    s.args = std::move(args);
    s.line = step.line;
    s.written = step.written;
    return s;
  };
  if (step.name == "login")
    return {make("type", {std::string("shell.user"), step.text(0)}),
            make("type", {std::string("shell.pass"), step.text(1)}),
            make("click", {std::string("shell.login_btn")})};
  if (step.name == "session")
    return {make("set", {std::string("urlNuboSoapApp"), step.text(0)}),
            make("set", {std::string("idUsuarioApp"), step.text(1)}),
            make("set", {std::string("v_cursoApp"), std::string(kSessionCourse)}),
            make("set", {std::string("v_id_unidadApp"), std::string(kSessionUnit)}),
            make("set", {std::string("v_id_moduloApp"), step.text(2)})};
  return {std::move(step)};
}

}  // namespace

// Quotes and escapes stay in the word for the JSON parser to decode. A quote groups only at the
// start of a word, so a"b c" becomes two words.
std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') i += (line[i] == '\\') ? 2 : 1;
      // Steps over the closing quote. The limit is needed when the quote is never closed or the
      // line ends in a backslash, where the index can already be past the end.
      i = std::min(i + 1, line.size());
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    words.push_back({std::string(line.substr(start, i - start)), start});
  }
  return words;
}

Script parseScript(std::string_view text, bool movie) {
  Script script;
  bool started = false;
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the numbers match the script as an
    // editor shows it.
    ++lineNo;
    const auto words = splitWords(line);
    // A # starts a comment only at the first word; later in a line it is ordinary text.
    if (words.empty() || words[0].text[0] == '#') continue;
    try {
      Step step = readStep(words, line, movie, started);
      // The number must be set before expanded runs, which copies it into each step it makes.
      step.line = lineNo;
      for (Step& s : expanded(std::move(step))) script.steps.push_back(std::move(s));
    } catch (const Malformed& m) {
      // Nothing was added for this line, since readStep throws before any step is stored. Only the
      // line's first problem is recorded.
      script.errors.push_back({lineNo, m.message});
    }
  }
  // When there are errors, the steps still hold the well-formed lines, so a caller must look at
  // the errors before running them.
  return script;
}

}  // namespace driver
