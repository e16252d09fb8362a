#pragma once
// Injected faults, chosen per operation and per call number from the command line.
//   OP:N=KIND   the N-th call of OP (counted from 1 since start)
//   OP:*=KIND   every call of OP that has no rule of its own
//   KIND        drop | stall | 500 | body:RAW TEXT

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fake {

enum class FaultKind { Drop, Stall, Http500, Body };

struct Fault {
  FaultKind kind;
  std::string body;  // for FaultKind::Body, sent as it stands with status 200
};

struct FaultRule {
  std::string operation;
  std::optional<unsigned> call;  // empty: every call
  Fault fault;
};

// The operations of the platform service, the only names a rule may target.
bool isServiceOperation(std::string_view name);

// Throws std::invalid_argument with a message naming the mistake.
FaultRule parseFaultRule(std::string_view spec);

class FaultPlan {
 public:
  // Throws std::invalid_argument when the same operation and call already have a rule.
  void add(FaultRule rule);
  const Fault* find(const std::string& operation, unsigned call) const;

 private:
  std::map<std::pair<std::string, unsigned>, Fault> byCall_;
  std::map<std::string, Fault> everyCall_;
};

}  // namespace fake
