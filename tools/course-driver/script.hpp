#pragma once
// The driver's script language, read and checked in full before the first step runs: every
// malformed line is reported at once, and the steps that run hold checked, converted arguments.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace driver {

// One checked argument: a path, word or decoded JSON string; a whole number; a number; a flag;
// a JSON value; or nothing (`absent` of the store condition).
using Arg = std::variant<std::monostate, std::string, long long, double, bool, nlohmann::json>;

// A step or a condition: its name and its arguments, optional ones filled with their defaults.
struct Clause {
  std::string name;
  std::vector<Arg> args;
  std::string written;  // the words as the script has them, for messages
  bool negated = false;  // a condition written after `not`: it holds when the condition does not

  const std::string& text(std::size_t i) const { return std::get<std::string>(args.at(i)); }
  long long whole(std::size_t i) const { return std::get<long long>(args.at(i)); }
  double number(std::size_t i) const { return std::get<double>(args.at(i)); }
  bool flag(std::size_t i) const { return std::get<bool>(args.at(i)); }
  const nlohmann::json& value(std::size_t i) const { return std::get<nlohmann::json>(args.at(i)); }
  bool absent(std::size_t i) const { return std::holds_alternative<std::monostate>(args.at(i)); }
};

struct Step : Clause {
  int line = 0;
  std::optional<Clause> condition;  // of `expect` and `until`
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Step> steps;
  std::vector<ScriptError> errors;  // empty: the script may run
};

// Reads a whole script. `movie`: the driver runs one movie in the test shell (`set` and
// `shell-call` need that).
Script parseScript(std::string_view text, bool movie);

// Words split at blanks; a JSON string ("...", escapes allowed) is one word.
struct Word {
  std::string text;
  std::size_t at;  // where it begins in the line
};
std::vector<Word> splitWords(std::string_view line);

// The course and unit that `session` sets: this unit's ids on the platform.
inline constexpr std::string_view kSessionCourse = "2087";
inline constexpr std::string_view kSessionUnit = "316";

// Limits of the numeric arguments, so that a script cannot ask for an endless run.
inline constexpr long long kMaxTicks = 1'000'000;      // tick, until … within
inline constexpr long long kMaxNetMs = 600'000;        // net (real time)
inline constexpr double kMaxWaitMs = 86'400'000;       // wait-ms (virtual time: a day)

}  // namespace driver
