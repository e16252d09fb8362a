/*
 * Turns fault specs from text into checked rules and finds the fault that applies to a given call.
 * Rules for one numbered call and rules for every call sit in separate maps, so a lookup tries the
 * exact call first and then falls back. A bad spec and a repeated rule both end in
 * std::invalid_argument, with a message fit to show the user.
 */
#include "fake/faults.hpp"

#include <array>
#include <charconv>
#include <stdexcept>

namespace fake {

bool isServiceOperation(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kOperations = {
      "obtieneWSUsuario", "login", "verificaConexion", "obtieneDatosModulo",
      "cerrarSesion",     "registraTiempo", "registraEvaluacion"};
  for (auto op : kOperations)
    if (op == name) return true;
  return false;
}

FaultRule parseFaultRule(std::string_view spec) {
  auto bad = [&](const std::string& why) {
    return std::invalid_argument("fault '" + std::string(spec) + "': " + why +
                                 " (expected OP:N=KIND or OP:*=KIND, KIND drop|stall|500|body:TEXT)");
  };
  auto colon = spec.find(':');
  // Only the first '=' after the colon separates, so the body text may hold more of either sign:
  // "login:2=body:a=b" gives call "2" and kind "body:a=b".
  auto equals = spec.find('=', colon == std::string_view::npos ? 0 : colon);
  if (colon == std::string_view::npos || equals == std::string_view::npos) throw bad("malformed");

  FaultRule rule;
  rule.operation = std::string(spec.substr(0, colon));
  if (!isServiceOperation(rule.operation)) throw bad("unknown operation '" + rule.operation + "'");

  std::string_view call = spec.substr(colon + 1, equals - colon - 1);
  if (call != "*") {
    unsigned n = 0;
    auto [end, ec] = std::from_chars(call.data(), call.data() + call.size(), n);
    // from_chars stops at the first character that is no digit, so "2x" is caught by the end
    // check; an empty or overflowing number sets ec.
    if (ec != std::errc() || end != call.data() + call.size() || n == 0) throw bad("call must be 1, 2, ... or *");
    rule.call = n;
  }

  std::string_view kind = spec.substr(equals + 1);
  if (kind == "drop") {
    rule.fault = {FaultKind::Drop, {}};
  } else if (kind == "stall") {
    rule.fault = {FaultKind::Stall, {}};
  } else if (kind == "500") {
    rule.fault = {FaultKind::Http500, {}};
  } else if (kind.starts_with("body:")) {
    rule.fault = {FaultKind::Body, std::string(kind.substr(5))};
  } else {
    throw bad("unknown kind '" + std::string(kind) + "'");
  }
  return rule;
}

void FaultPlan::add(FaultRule rule) {
  // emplace keeps an existing entry and reports false, which is how a duplicate shows. "login:2"
  // and "login:*" go to different maps and do not clash.
  bool fresh = rule.call ? byCall_.emplace(std::pair{rule.operation, *rule.call}, rule.fault).second
                         : everyCall_.emplace(rule.operation, rule.fault).second;
  if (!fresh) {
    std::string call = rule.call ? std::to_string(*rule.call) : "*";
    throw std::invalid_argument("fault for " + rule.operation + ":" + call + " given twice");
  }
}

const Fault* FaultPlan::find(const std::string& operation, unsigned call) const {
  // The returned pointer refers into the plan's own map, so it must not outlive the plan.
  if (auto it = byCall_.find({operation, call}); it != byCall_.end()) return &it->second;
  if (auto it = everyCall_.find(operation); it != everyCall_.end()) return &it->second;
  return nullptr;
}

}  // namespace fake
