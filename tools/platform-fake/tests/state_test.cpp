/*
 * Checks the state loader, saver and step text on the small fixture JSON, then the demo state file
 * through a Platform. The fixture tests damage a parsed copy in one place and expect a refusal, or
 * save a State, load it back and compare both as JSON. The DemoState tests go through SOAP
 * requests instead: each builds its own Platform from PLATFORM_FAKE_DEMO_STATE, posts a query for
 * one student and reads the reply by element position.
 */
#include "fake/state.hpp"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>
#include "testsupport/temp_dir.hpp"

#include "fake/platform.hpp"
#include "support.hpp"

namespace fake::test {
namespace {

Json fixtureJson() { return Json::parse(kFixtureState); }

// Each case makes a single edit to valid JSON, and the error must mention the place. Besides the
// value explained below, -4294967295 would also wrap to 1 in a 32-bit int, and
// 18446744073709551615 to -1 in a signed 64-bit one, so both could pass a range check made after
// narrowing.
TEST(StateFile, RefusesMistakesNamingWhereTheyAre) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas in the table may not capture anything.
    void (*edit)(Json&);
    const char* where;
  } cases[] = {
      {"unknown top key", [](Json& j) { j["usuarios"] = Json::array(); }, "usuarios"},
      {"misspelt module key", [](Json& j) { j["modules"][1]["cursar"] = 1; }, "modules[1]"},
      {"id as a number", [](Json& j) { j["modules"][0]["id_modulo"] = 11; }, "modules[0].id_modulo"},
      {"repeated code", [](Json& j) { j["modules"][1]["cod_modulo"] = "Level 8_u2_l1"; }, "given twice"},
      {"repeated module id", [](Json& j) { j["modules"][1]["id_modulo"] = "11"; }, "given twice"},
      {"repeated login", [](Json& j) { j["users"][1]["login"] = "ana.rojas"; }, "users[1]"},
      {"repeated user id", [](Json& j) { j["users"][1]["id"] = "501"; }, "users[1]"},
      {"missing password", [](Json& j) { j["users"][0].erase("password"); }, "password"},
      {"missing profile name", [](Json& j) { j["users"][0]["perfil"].erase("nombreApellido"); }, "perfil"},
      {"progress of no module", [](Json& j) { j["users"][0]["progress"]["Level 8_u2_l9"] = Json::object(); },
       "Level 8_u2_l9"},
      {"page zero", [](Json& j) { j["users"][0]["progress"]["Level 8_u2_l1"]["pasos"] = {0}; }, "pasos"},
      {"page beyond the lesson", [](Json& j) { j["users"][0]["progress"]["Level 8_u2_l1"]["pasos"] = {9}; },
       "pasos"},
      {"endpoint with a query", [](Json& j) { j["users"][1]["endpoint"] = "/a.php?x=1"; }, "endpoint"},
      {"flag as text", [](Json& j) { j["unit"]["unidad_libre"] = "1"; }, "unidad_libre"},
      // Numbers that an int would cut down to another value (4294967297 to 1).
      {"page beyond an int", [](Json& j) { j["modules"][1]["pages"] = 4294967297LL; }, "modules[1].pages"},
      {"listed page beyond an int",
       [](Json& j) { j["users"][0]["progress"]["Level 8_u2_test1"]["pasos"] = {4294967297LL}; }, "pasos"},
      {"attempts below an int", [](Json& j) { j["users"][0]["progress"]["Level 8_u2_l1"]["attempts"] = -4294967295LL; },
       "attempts"},
      {"seconds beyond a long long",
       [](Json& j) { j["users"][0]["progress"]["Level 8_u2_l1"]["seconds"] = 18446744073709551615ULL; }, "seconds"},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case. With a shared object the edits would pile up, and an early
    // mistake would be reported in place of the one under test.
    Json json = fixtureJson();
    c.edit(json);
    try {
      stateFromJson(json);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(StateFile, SavingAndLoadingKeepsEveryValue) {
  State state = fixtureState();
  // The second student has no progress in the fixture, so this creates the record. Pages 3 and 1
  // fit the lesson's three pages, and cursar_modulo stays unset for the check below.
  state.users[1].progress["Level 8_u2_l2"].pasos = {3, 1};
  state.users[1].progress["Level 8_u2_l2"].seconds = 77;
  testsupport::TempDir dir("platform-fake-rt");
  const auto file = dir / "state.json";
  saveStateAtomic(file, state);
  State loaded = loadState(file);

  // A value that stateToJson left out would be missing on both sides and go unnoticed here, hence
  // the direct checks that follow.
  EXPECT_EQ(stateToJson(loaded), stateToJson(state));
  // An optional compared with 0 is equal only if it holds 0, so a stored zero must not come back
  // as absent.
  EXPECT_EQ(loaded.users[0].progress.at("Level 8_u2_l1").cursar_modulo, 0);
  EXPECT_FALSE(loaded.users[1].progress.at("Level 8_u2_l2").cursar_modulo.has_value());
  EXPECT_EQ(loaded.users[1].unit.unidad_libre, 1);
  // The unit itself has cursar_unidad 1; loading must not copy it into the student's own settings.
  EXPECT_FALSE(loaded.users[1].unit.cursar_unidad.has_value());
  EXPECT_TRUE(loaded.modules[4].queried_alone);
}

TEST(StateFile, StepListTextIsZeroOrSortedPages) {
  EXPECT_EQ(stepListText({}), "0");
  EXPECT_EQ(stepListText({7}), "7");
  EXPECT_EQ(stepListText({5, 1, 2}), "1,2,5");
}

// The demo students, seen the way the unit menu sees them.
class DemoState : public ::testing::Test {
 protected:
  DemoState() : platform_(loadState(PLATFORM_FAKE_DEMO_STATE), FaultPlan{}) {}

  ReadReply unitData(const std::string& user, const std::string& module = "Level 8_u2_l1") {
    return ReadReply(platform_
                         .answer(post(soapBody("obtieneDatosModulo", {{"usuario_id", user}, {"modulo", module}})))
                         .body);
  }
  // `item` of the record with this code.
  std::string field(const ReadReply& reply, const std::string& code, int item) {
    // Looks the record up by its code in item 0, so the tests don't depend on record order.
    for (int i = 0; i < static_cast<int>(reply.count({5})); ++i)
      if (reply.text({5, i, 0}) == code) return reply.text({5, i, item});
    // ReadReply gives an empty text for a missing item, so this marker keeps a missing record
    // apart from an empty item.
    return "(no record)";
  }
  // The login must exist in the demo state, as the lookup result is dereferenced directly.
  std::string idOf(const std::string& login) { return platform_.snapshot().userByLogin(login)->id; }

  Platform platform_;
};

TEST_F(DemoState, LessonDataHoldsTheSeventeenModulesOfTheUnit) {
  ReadReply reply = unitData(idOf("valentina.rojas"));
  // Eight lessons, eight quizzes and the final test make 17, so once all those codes are found no
  // other record is left.
  ASSERT_EQ(reply.count({5}), 17u);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_NE(field(reply, "Level 8_u2_l" + std::to_string(k), 1), "(no record)");
    EXPECT_NE(field(reply, "Level 8_u2_test" + std::to_string(k), 1), "(no record)");
  }
  EXPECT_NE(field(reply, "Level 8_u2_pretest2", 1), "(no record)");
  EXPECT_EQ(unitData(idOf("valentina.rojas"), "Level 8_u2_pretest2").count({5}), 1u);
}

TEST_F(DemoState, StudentsStandAtDifferentStages) {
  ReadReply fresh = unitData(idOf("valentina.rojas"));
  EXPECT_EQ(fresh.text({2}), "0");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(field(fresh, "Level 8_u2_l" + std::to_string(k), 5), "0");

  ReadReply halfway = unitData(idOf("mateo.gonzalez"));
  EXPECT_EQ(field(halfway, "Level 8_u2_l2", 8), "1");
  EXPECT_EQ(field(halfway, "Level 8_u2_test1", 8), "1");
  EXPECT_EQ(field(halfway, "Level 8_u2_test2", 5), "1");  // taken, not approved
  EXPECT_EQ(field(halfway, "Level 8_u2_test2", 8), "0");
  // Item 9 is the step list, expected in the sorted form that stepListText gives.
  EXPECT_EQ(field(halfway, "Level 8_u2_l3", 9), "1,2,5");

  const std::string done = idOf("camila.fernandez");
  ReadReply finished = unitData(done);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(field(finished, "Level 8_u2_l" + std::to_string(k), 8), "1");
    EXPECT_EQ(field(finished, "Level 8_u2_test" + std::to_string(k), 8), "1");
  }
  EXPECT_EQ(unitData(done, "Level 8_u2_pretest2").text({4}), "1");

  EXPECT_EQ(unitData(idOf("benjamin.soto")).text({2}), "1");
  EXPECT_EQ(unitData(idOf("isidora.morales")).text({3}), "0");
}

}  // namespace
}  // namespace fake::test
