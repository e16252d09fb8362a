/*
 * Checks the fault rules in two steps: parseFaultRule turns text of the form operation:call=kind
 * into a rule, and FaultPlan stores rules and finds the one for a given call. Calls count from 1,
 * and "*" stands for every call.
 */
#include "fake/faults.hpp"

#include <gtest/gtest.h>

namespace fake {
namespace {

// An absent call number means "*", as opposed to any particular call.
TEST(FaultRules, ParseOperationCallAndKind) {
  struct Case {
    const char* spec;
    const char* operation;
    std::optional<unsigned> call;
    FaultKind kind;
    const char* body;
  } cases[] = {
      {"login:2=drop", "login", 2u, FaultKind::Drop, ""},
      {"obtieneDatosModulo:1=stall", "obtieneDatosModulo", 1u, FaultKind::Stall, ""},
      {"verificaConexion:3=500", "verificaConexion", 3u, FaultKind::Http500, ""},
      {"login:*=500", "login", std::nullopt, FaultKind::Http500, ""},
      // Everything after "body:" is the body, colons and equals signs included.
      {"registraTiempo:1=body:<a x=\"1\">b:c</a>", "registraTiempo", 1u, FaultKind::Body, "<a x=\"1\">b:c</a>"},
      {"cerrarSesion:12=body:", "cerrarSesion", 12u, FaultKind::Body, ""},
  };
  for (const Case& c : cases) {
    FaultRule rule = parseFaultRule(c.spec);
    EXPECT_EQ(rule.operation, c.operation) << c.spec;
    EXPECT_EQ(rule.call, c.call) << c.spec;
    EXPECT_EQ(rule.fault.kind, c.kind) << c.spec;
    EXPECT_EQ(rule.fault.body, c.body) << c.spec;
  }
}

TEST(FaultRules, RefuseMistakes) {
  // Covers missing parts, an unknown operation, call numbers that are not positive whole numbers,
  // unknown kinds, wrong case and a stray space.
  for (const char* spec : {"login", "login:2", "login=drop", "logon:1=drop", ":1=drop", "login:0=drop",
                           "login:-1=drop", "login:x=drop", "login:1=timeout", "login:1=404", "login:1=DROP",
                           "login: 1=drop"})
    EXPECT_THROW(parseFaultRule(spec), std::invalid_argument) << spec;
}

TEST(FaultPlan, ACallsOwnRuleWinsOverTheRuleForEveryCall) {
  FaultPlan plan;
  plan.add(parseFaultRule("login:*=500"));
  plan.add(parseFaultRule("login:2=drop"));
  // An assertion, because the next lines dereference the result.
  ASSERT_NE(plan.find("login", 1), nullptr);
  EXPECT_EQ(plan.find("login", 1)->kind, FaultKind::Http500);
  EXPECT_EQ(plan.find("login", 2)->kind, FaultKind::Drop);
  EXPECT_EQ(plan.find("login", 3)->kind, FaultKind::Http500);
  // No rule names this operation, so the answer is null.
  EXPECT_EQ(plan.find("verificaConexion", 2), nullptr);
}

TEST(FaultPlan, RefusesTwoRulesForTheSameCall) {
  FaultPlan plan;
  plan.add(parseFaultRule("login:2=drop"));
  plan.add(parseFaultRule("login:*=stall"));
  // A second rule clashes even when its kind differs, while "login:2" and "login:*" may stand
  // together.
  EXPECT_THROW(plan.add(parseFaultRule("login:2=500")), std::invalid_argument);
  EXPECT_THROW(plan.add(parseFaultRule("login:*=500")), std::invalid_argument);
}

}  // namespace
}  // namespace fake
