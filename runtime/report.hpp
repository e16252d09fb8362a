#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// Faults of content: a mistake in a movie, never a state of the machine. An asset that the
// library lists but whose file is absent, a corrupt store or a network failure is not one.
enum class Fault {
  MissingLabel,  // a goto to a label the clip does not have
  MissingScene,  // a goto to a scene the clip does not have
  MissingChild,  // get<T>() found no child of that name and kind
  UnknownName,   // a sound or symbol that the movie's library does not list
  RepeatedKey,   // a second handler under a text key that is already in use
  HandlerThrew,  // a script, handler, timer or completion ended with an exception
  TextOverflow,  // a text field's laid-out text does not fit its box
};

std::string_view faultName(Fault fault);  // "missing-label", "handler-threw", …
std::optional<Fault> faultFromName(std::string_view name);

// Every content fault goes here. The run goes on; the window build prints it, the test driver
// fails the step it happened in.
void report(Fault fault, const std::string& text);

using ReportSink = std::function<void(Fault, const std::string&)>;
// Replaces where reports go (an empty sink restores printing on standard error).
void setReportSink(ReportSink sink);

// Thrown after a fault was reported, to leave the handler that made it; the dispatcher does not
// report it a second time.
class ReportedFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one script or handler: an exception it ends with is reported (once) and goes no further,
// so that one faulty handler never stops the others.
template <class F>
void guarded(F&& fn) {
  try {
    fn();
  } catch (const ReportedFault&) {
  } catch (const std::exception& e) {
    report(Fault::HandlerThrew, e.what());
  } catch (...) {
    report(Fault::HandlerThrew, "an exception of unknown type");
  }
}

}  // namespace rt
