/*
 * Translates faults to names and back through one table, and hands each report to a replaceable
 * sink, or to standard error while the sink is empty.
 */
#include "runtime/report.hpp"

#include <cstdio>
#include <utility>

namespace rt {

namespace {
constexpr std::pair<Fault, std::string_view> kNames[] = {
    {Fault::MissingLabel, "missing-label"}, {Fault::MissingScene, "missing-scene"},
    {Fault::MissingChild, "missing-child"}, {Fault::UnknownName, "unknown-name"},
    {Fault::RepeatedKey, "repeated-key"},   {Fault::HandlerThrew, "handler-threw"},
    {Fault::TextOverflow, "text-overflow"},
};

ReportSink& sink() {
  // Built on first use, so a report during static initialisation finds it ready.
  static ReportSink s;
  return s;
}
}  // namespace

std::string_view faultName(Fault fault) {
  for (const auto& [f, name] : kNames)
    if (f == fault) return name;
  // faultFromName does not know this fallback and returns nullopt for it.
  return "fault";
}

std::optional<Fault> faultFromName(std::string_view name) {
  for (const auto& [f, n] : kNames)
    if (n == name) return f;
  return std::nullopt;
}

void report(Fault fault, const std::string& text) {
  if (sink()) return sink()(fault, text);
  const auto name = faultName(fault);
  std::fprintf(stderr, "runtime: %.*s: %s\n", static_cast<int>(name.size()), name.data(),
               text.c_str());
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

}  // namespace rt
