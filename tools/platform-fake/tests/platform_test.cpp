/*
 * Drives a Platform in memory: tests build SOAP request bodies, hand them to Platform::answer and
 * check the Reply it returns, with no socket in between. Reply bodies go through ReadReply, which
 * addresses elements by a path of zero-based positions, so text({5, 0, 9}) is the tenth item of
 * the first entry inside the sixth item. PlatformTest holds one fault-free Platform plus helpers,
 * and what a call changed is seen through later calls or through snapshot(). Fault injection and
 * saving need a fault plan or a state file at construction, so those tests build their own
 * Platform.
 */
#include "fake/platform.hpp"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>
#include "testsupport/temp_dir.hpp"

#include "support.hpp"

namespace fake::test {
namespace {

// GoogleTest builds a new fixture object for each test, so a test starts from fixtureState() and
// sees just the changes it made itself. Within one test the state carries over from call to call.
class PlatformTest : public ::testing::Test {
 protected:
  // No state file is passed, so these tests work on memory alone. The base URL must be set before
  // the first call, because the endpoint and voice addresses expected in replies start with it.
  PlatformTest() : platform_(fixtureState(), FaultPlan{}) { platform_.setBaseUrl("http://127.0.0.1:4321"); }

  Reply call(const std::string& op, const Params& params, const std::string& target = kDefaultEndpoint) {
    return platform_.answer(post(soapBody(op, params), target));
  }
  std::string datos(const std::string& op, const Params& params) { return call(op, params).body; }

  // Goes to the directory path instead of the default endpoint, which refuses this operation. An
  // unknown login is an ordinary answer, "0" with status 200, so the status check holds for hits
  // and misses alike.
  std::string lookup(const std::string& login) {
    Reply reply = call("obtieneWSUsuario", {{"usuario", login}}, "/wss.php?wsdl");
    EXPECT_EQ(reply.status, 200);
    return ReadReply(reply.body).text({0});
  }
  Reply login(const std::string& user, const std::string& password, const std::string& module = "Level 8_u2_l1") {
    return call("login", {{"usuario", user}, {"clave", password}, {"modulo", module}});
  }
  // These operations put their value directly in the return element, with no items below it, hence
  // text() without a path.
  std::string session(const char* op, const std::string& id) {
    return ReadReply(datos(op, {{"usuario_id", id}})).text();
  }
  // The module here is the numeric id, such as "12", while progressOf takes the code, such as
  // "Level 8_u2_l2". A page number in nombrePaso reports a lesson page; a name such as
  // "evaluacion2" reports time on a quiz.
  Reply page(const std::string& user, const std::string& module, const std::string& nombrePaso,
             const std::string& seconds = "30") {
    return platform_.answer(post(timeReportBody(user, module, nombrePaso, seconds)));
  }
  // Returns a copy, because the reference points into the local snapshot, which ends with the
  // function. A module without a record gives a default Progress, so a caller that must tell "no
  // record" from "empty record" has to look at the map itself. The user id must exist, as the
  // result of userById is dereferenced unchecked.
  Progress progressOf(const std::string& userId, const std::string& code) {
    State state = platform_.snapshot();
    auto& progress = state.userById(userId)->progress;
    return progress.count(code) ? progress.at(code) : Progress{};
  }

  Platform platform_;
};

// The answer depends on the user: two logins lead to two different endpoints. An empty login
// counts as unknown and gets "0", not a fault.
TEST_F(PlatformTest, DirectoryAnswersZeroOrTheUsersOwnEndpoint) {
  struct Case {
    const char* login;
    const char* expected;
  } cases[] = {
      {"ana.rojas", "http://127.0.0.1:4321/nubo/wss.php"},
      {"a&b<c>", "http://127.0.0.1:4321/colegio/wss.php"},  // travels escaped, both ways
      {"nadie", "0"},
      {"ana.rojas ", "0"},  // names match exactly
      {"ANA.ROJAS", "0"},
      {"", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(c.login), c.expected) << c.login;
}

TEST_F(PlatformTest, AcceptedLoginGivesIdAndTheSixProfileItemsInOrder) {
  ReadReply reply(login("ana.rojas", "s3creta").body);
  // Stops here if the body did not parse, since the position checks below would then say nothing
  // useful.
  ASSERT_TRUE(reply.readable());
  EXPECT_EQ(reply.count(), 3u);
  EXPECT_EQ(reply.text({0}), "1");
  EXPECT_EQ(reply.text({1}), "501");
  ASSERT_EQ(reply.count({2}), 6u);
  EXPECT_EQ(reply.text({2, 0}), "Ana Rojas");
  EXPECT_EQ(reply.text({2, 1}), "Colegio Los Aromos & Cía");
  EXPECT_EQ(reply.text({2, 2}), "1");
  // The HTML and its CDATA markers are plain text on the wire and arrive unchanged.
  EXPECT_EQ(reply.text({2, 3}), "<b>Hola</b><br><![CDATA[Lee el <i>aviso</i>]]>");
  EXPECT_EQ(reply.text({2, 4}), "1");
  EXPECT_EQ(reply.text({2, 5}), "http://127.0.0.1:4321/voz");
}

// The cases cover a wrong password, a password differing in case alone, an unknown login, and
// right credentials with an unknown module. The last shows that the module is checked too before a
// session opens.
TEST_F(PlatformTest, RefusedLoginGivesFlagZeroAndASpanishTextAndOpensNoSession) {
  struct Case {
    const char* user;
    const char* password;
    const char* module;
  } cases[] = {
      {"ana.rojas", "otra", "Level 8_u2_l1"},
      {"ana.rojas", "S3CRETA", "Level 8_u2_l1"},
      {"nadie", "s3creta", "Level 8_u2_l1"},
      {"ana.rojas", "s3creta", "Level 9_u1_l1"},
  };
  for (const Case& c : cases) {
    ReadReply reply(login(c.user, c.password, c.module).body);
    EXPECT_EQ(reply.text({0}), "0") << c.user << "/" << c.password;
    EXPECT_FALSE(reply.text({1}).empty());
    // Position 1 carries the user id after an accepted login and the message after a refused one,
    // so a refusal must not leave the id there.
    EXPECT_NE(reply.text({1}), "501");
    EXPECT_EQ(session("verificaConexion", "501"), "0");
  }
}

// Follows one session through closed, open and closed again, asking after each step. Logging out a
// user id that does not exist answers "0" instead of a fault.
TEST_F(PlatformTest, SessionIsOpenFromLoginUntilCerrarSesion) {
  EXPECT_EQ(session("verificaConexion", "501"), "0");
  login("ana.rojas", "s3creta");
  EXPECT_EQ(session("verificaConexion", "501"), "1");
  EXPECT_EQ(session("verificaConexion", "502"), "0");  // sessions are per user
  EXPECT_EQ(session("cerrarSesion", "501"), "1");
  EXPECT_EQ(session("verificaConexion", "501"), "0");
  EXPECT_EQ(session("cerrarSesion", "999"), "0");
}

// The reply has five leading values and then, at position 5, a list with one ten-item entry per
// module. Clients read by position, so a change in the order or number of items breaks them even
// when the values are right.
TEST_F(PlatformTest, LessonDataListsEveryModuleWithTheStudentsRecordsByPosition) {
  ReadReply reply(datos("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "Level 8_u2_l1"}}));
  ASSERT_EQ(reply.count(), 6u);
  EXPECT_EQ(reply.text({0}), "900");
  EXPECT_EQ(reply.text({1}), "31");
  EXPECT_EQ(reply.text({2}), "0");
  EXPECT_EQ(reply.text({3}), "1");
  EXPECT_EQ(reply.text({4}), "0");
  ASSERT_EQ(reply.count({5}), 5u);
  const char* codes[] = {"Level 8_u2_l1", "Level 8_u2_test1", "Level 8_u2_l2", "Level 8_u2_test2",
                         "Level 8_u2_pretest2"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(reply.count({5, i}), 10u);
    EXPECT_EQ(reply.text({5, i, 0}), codes[i]);
  }
  // Lesson 1: the student's own closed flag, taken, score, total, not approved, sorted pages.
  const char* lesson1[] = {"Level 8_u2_l1", "11", "111", "leccion", "0", "1", "2", "8", "0", "1,2,5"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(reply.text({5, 0, k}), lesson1[k]) << "item " << k;
  // Lesson 2: nothing recorded, the module's own closed flag.
  const char* lesson2[] = {"Level 8_u2_l2", "12", "112", "leccion", "0", "0", "0", "3", "0", "0"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(reply.text({5, 2, k}), lesson2[k]) << "item " << k;
  EXPECT_EQ(reply.text({5, 1, 8}), "1");
}

// Same query as for user 501, who gets "0" at positions 2 and 4; user 502 has values of their own
// there and gets "1". Position 0 stays "900" for both.
TEST_F(PlatformTest, StudentsOwnUnitValuesOverrideTheUnits) {
  ReadReply reply(datos("obtieneDatosModulo", {{"usuario_id", "502"}, {"modulo", "Level 8_u2_l1"}}));
  EXPECT_EQ(reply.text({0}), "900");
  EXPECT_EQ(reply.text({2}), "1");
  EXPECT_EQ(reply.text({4}), "1");
}

// Asking with the final test's code shrinks the list at position 5 from five entries to one, so
// its entry moves from index 4 to index 0.
TEST_F(PlatformTest, FinalTestQueryAnswersItsOwnRecordOnly) {
  ReadReply reply(datos("obtieneDatosModulo", {{"usuario_id", "502"}, {"modulo", "Level 8_u2_pretest2"}}));
  EXPECT_EQ(reply.text({4}), "1");
  ASSERT_EQ(reply.count({5}), 1u);
  EXPECT_EQ(reply.text({5, 0, 0}), "Level 8_u2_pretest2");
  EXPECT_EQ(reply.text({5, 0, 1}), "30");
  EXPECT_EQ(reply.text({5, 0, 2}), "130");
}

// The two failures differ in kind: an unknown module is a normal reply with an empty first item
// and no list entries, while an unknown user is a fault with status 500.
TEST_F(PlatformTest, UnknownModuleGetsTheNoCourseAnswerAndUnknownUserAFault) {
  ReadReply none(datos("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "Level 9_u1_l1"}}));
  EXPECT_EQ(none.text({0}), "");
  EXPECT_EQ(none.count({5}), 0u);

  Reply unknown = call("obtieneDatosModulo", {{"usuario_id", "999"}, {"modulo", "Level 8_u2_l1"}});
  EXPECT_EQ(unknown.status, 500);
  EXPECT_EQ(ReadReply(unknown.body).faultCode(), "SOAP-ENV:Client");
}

TEST_F(PlatformTest, PageReportsBuildASortedStepListWithoutRepeats) {
  struct Step {
    const char* page;
    const char* expected;
  } steps[] = {{"3", "3"}, {"1", "1,3"}, {"3", "1,3"}};
  // The steps build on each other: page 3 gives "3", page 1 is put in front to give "1,3", and the
  // second report of page 3 leaves the list as it was.
  for (const Step& s : steps) {
    ReadReply reply(page("502", "12", s.page).body);
    EXPECT_EQ(reply.text({0}), "1");
    EXPECT_EQ(reply.text({1}), s.expected) << "after page " << s.page;
  }
  ReadReply data(datos("obtieneDatosModulo", {{"usuario_id", "502"}, {"modulo", "Level 8_u2_l1"}}));
  EXPECT_EQ(data.text({5, 2, 9}), "1,3");
  EXPECT_EQ(data.text({5, 0, 9}), "0");  // other lessons untouched
  // Time is added even when the page was already recorded: three reports of 30 seconds make 90,
  // though the list holds just two pages.
  EXPECT_EQ(progressOf("502", "Level 8_u2_l2").seconds, 90);
}

// Lesson 12 has three pages. Pages 1 and 3 are not enough, although the highest page is already
// reached; page 2 completes the set and approves the lesson, so the order of reports does not
// matter.
TEST_F(PlatformTest, RecordingEveryPageOfALessonApprovesIt) {
  page("502", "12", "1");
  page("502", "12", "3");
  EXPECT_EQ(progressOf("502", "Level 8_u2_l2").aprobado, 0);
  page("502", "12", "2");
  Progress done = progressOf("502", "Level 8_u2_l2");
  EXPECT_EQ(done.aprobado, 1);
  EXPECT_EQ(done.modulo_cursado, 1);
}

// Both spellings of the quiz name are accepted, with and without the number. Each report adds 250
// seconds, 500 in total, but adds no page and does not mark the quiz as taken; that takes an
// assessment report.
TEST_F(PlatformTest, QuizTimeReportRecordsTimeOnly) {
  for (const char* name : {"evaluacion2", "evaluacion"}) {
    ReadReply reply(page("501", "22", name, "250").body);
    EXPECT_EQ(reply.text({0}), "1");
    EXPECT_EQ(reply.text({1}), "0");
  }
  Progress quiz = progressOf("501", "Level 8_u2_test2");
  EXPECT_EQ(quiz.seconds, 500);
  EXPECT_TRUE(quiz.pasos.empty());
  EXPECT_EQ(quiz.modulo_cursado, 0);
}

// The table covers page 0, page 4 of a three-page lesson, a page that is not a number, negative,
// fractional and empty seconds, and an unknown module and user. 4294967297 is 2^32 + 1, which
// would turn into page 1 if cut to 32 bits, so the range must be checked before narrowing.
TEST_F(PlatformTest, BadTimeReportsAreRefusedAndChangeNothing) {
  struct Case {
    const char* user;
    const char* module;
    const char* nombrePaso;
    const char* seconds;
  } cases[] = {
      {"501", "11", "0", "30"},  {"501", "12", "4", "30"},   {"501", "11", "dos", "30"},
      {"501", "11", "2", "-3"},  {"501", "11", "2", "12.5"}, {"501", "11", "2", ""},
      {"501", "99", "2", "30"},  {"999", "11", "2", "30"},
      // The seconds total would not hold the sum; a page number beyond what a page list holds,
      // on a module without a page count.
      {"501", "11", "2", "9223372036854775807"}, {"501", "11", "2", "9223372036854775808"},
      {"501", "21", "4294967297", "30"},         {"501", "21", "2147483648", "30"},
  };
  // Comparing the whole state as JSON also catches a report that changed something before it was
  // refused, or that touched another user or module.
  const Json before = stateToJson(platform_.snapshot());
  for (const Case& c : cases) {
    Reply reply = page(c.user, c.module, c.nombrePaso, c.seconds);
    EXPECT_EQ(reply.status, 500) << c.module << " " << c.nombrePaso << " " << c.seconds;
    EXPECT_EQ(ReadReply(reply.body).faultCode(), "SOAP-ENV:Client");
  }
  EXPECT_EQ(stateToJson(platform_.snapshot()), before);
}

// The limits themselves are valid: page 2^31 - 1, and 2^63 - 1 seconds on a module with no time
// recorded yet. With the total full, one more second is refused and zero seconds still passes, so
// the check is on the sum and not on the new value alone.
TEST_F(PlatformTest, TheLargestPageAndTotalThatFitAreRecorded) {
  EXPECT_EQ(ReadReply(page("502", "21", "2147483647", "9223372036854775807").body).text({1}), "2147483647");
  Progress quiz = progressOf("502", "Level 8_u2_test1");
  EXPECT_EQ(quiz.seconds, 9223372036854775807);
  EXPECT_EQ(page("502", "21", "evaluacion1", "1").status, 500);
  EXPECT_EQ(page("502", "21", "evaluacion1", "0").status, 200);
}

// The limit is inclusive and is not reached by rounding: 7/10, 14/20 and 21/30 are exactly 70% and
// pass, while 9/13, about 69.2%, fails. An assessment with 0 answers must not divide by zero; it
// counts as taken but not approved.
TEST_F(PlatformTest, AssessmentIsApprovedFromSeventyPercentOfRightAnswers) {
  struct Case {
    unsigned correct, answers;
    int approved;
  } cases[] = {{9, 13, 0}, {10, 14, 1}, {7, 10, 1}, {6, 9, 0}, {14, 20, 1},
               {13, 20, 0}, {21, 30, 1}, {20, 30, 0}, {14, 14, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    // A new Platform per case is needed because approval is never withdrawn: on a shared one, 6/9
    // after 7/10 would still read as approved.
    Platform platform(fixtureState(), FaultPlan{});
    Reply reply = platform.answer(post(evaluationBody("502", "22", c.correct, c.answers)));
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_TRUE(ReadReply(reply.body).readable());
    // Copies the record out. The snapshot is a temporary that lives to the end of this statement,
    // so a reference into it would dangle on the next line.
    Progress p = platform.snapshot().userById("502")->progress.at("Level 8_u2_test2");
    EXPECT_EQ(p.aprobado, c.approved) << c.correct << "/" << c.answers;
    EXPECT_EQ(p.modulo_cursado, 1);
    EXPECT_EQ(p.puntaje_usuario, std::to_string(c.correct));
  }
}

// 12/14 passes and 3/14 does not. Approval keeps the best outcome, while the score shows the
// latest attempt and both attempts are counted.
TEST_F(PlatformTest, AnApprovedAssessmentStaysApprovedAfterAWorseAttempt) {
  platform_.answer(post(evaluationBody("502", "22", 12, 14)));
  platform_.answer(post(evaluationBody("502", "22", 3, 14)));
  Progress p = progressOf("502", "Level 8_u2_test2");
  EXPECT_EQ(p.aprobado, 1);
  EXPECT_EQ(p.attempts, 2);
  EXPECT_EQ(p.puntaje_usuario, "3");
}

TEST_F(PlatformTest, AssessmentWithoutItsUserBlockIsAFault) {
  std::string body = evaluationBody("502", "22", 10, 14);
  auto at = body.find("<datos_usuario>");
  // Opening and closing tags are renamed together so that the XML stays well-formed and the fault
  // comes from the absent block, not from the parser. The lengths 15 and 16 are those of the two
  // original tags and must change with them.
  body.replace(at, 15, "<datos_alumno>");
  body.replace(body.find("</datos_usuario>"), 16, "</datos_alumno>");
  Reply reply = platform_.answer(post(body));
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(progressOf("502", "Level 8_u2_test2").modulo_cursado, 0);
}

// How other clients may write the same call: other prefixes, a default namespace, parameters
// in another order, a header block.
TEST_F(PlatformTest, ReadsCallsByLocalNamesWhateverThePrefixes) {
  const char* bodies[] = {
      R"(<S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/"><S:Body>)"
      R"(<w:obtieneWSUsuario xmlns:w="urn:wssNubo"><usuario>ana.rojas</usuario></w:obtieneWSUsuario>)"
      R"(</S:Body></S:Envelope>)",
      R"(<Envelope xmlns="http://schemas.xmlsoap.org/soap/envelope/"><Header><x:t xmlns:x="urn:x"/></Header>)"
      R"(<Body><obtieneWSUsuario xmlns="urn:wssNubo"><usuario xmlns="">ana.rojas</usuario></obtieneWSUsuario>)"
      R"(</Body></Envelope>)",
      R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
      R"( xmlns:ns1="urn:wssNubo"><SOAP-ENV:Body><ns1:obtieneWSUsuario><otro>1</otro>)"
      R"(<usuario><![CDATA[ana.]]>rojas</usuario></ns1:obtieneWSUsuario></SOAP-ENV:Body></SOAP-ENV:Envelope>)",
  };
  // The same answer is expected for all three bodies. The last one also has an unknown parameter
  // ahead of the wanted one, which is skipped, and splits the login between CDATA and plain text,
  // which must be joined to "ana.rojas".
  for (const char* body : bodies) {
    Reply reply = platform_.answer(post(body, "/wss.php?wsdl"));
    EXPECT_EQ(reply.status, 200) << body;
    EXPECT_EQ(ReadReply(reply.body).text({0}), "http://127.0.0.1:4321/nubo/wss.php") << body;
  }
}

// The cases go from the outside in: not XML, no SOAP envelope, the SOAP 1.2 namespace, which alone
// gives VersionMismatch, an empty or absent Body, a foreign service namespace, an unknown
// operation and a missing parameter. The last two send a valid call to the wrong path: the
// directory and the service endpoints each refuse the other's operation.
TEST_F(PlatformTest, BadCallsGetASoapFaultWithStatus500) {
  const std::string envelope = "http://schemas.xmlsoap.org/soap/envelope/";
  struct Case {
    std::string body;
    std::string target;
    const char* faultcode;
  } cases[] = {
      {"this is not xml", kDefaultEndpoint, "SOAP-ENV:Client"},
      {"", kDefaultEndpoint, "SOAP-ENV:Client"},
      {soapBody("login", {{"usuario", "a"}}).substr(0, 120), kDefaultEndpoint, "SOAP-ENV:Client"},
      {"<html><body>hola</body></html>", kDefaultEndpoint, "SOAP-ENV:Client"},
      {"<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><u:login xmlns:u=\"urn:wssNubo\"/>"
       "</e:Body></e:Envelope>",
       kDefaultEndpoint, "SOAP-ENV:VersionMismatch"},
      {"<e:Envelope xmlns:e=\"" + envelope + "\"><e:Body/></e:Envelope>", kDefaultEndpoint, "SOAP-ENV:Client"},
      {"<e:Envelope xmlns:e=\"" + envelope + "\"><e:Header/></e:Envelope>", kDefaultEndpoint, "SOAP-ENV:Client"},
      {"<e:Envelope xmlns:e=\"" + envelope + "\"><e:Body><u:verificaConexion xmlns:u=\"urn:otro\">"
       "<usuario_id>501</usuario_id></u:verificaConexion></e:Body></e:Envelope>",
       kDefaultEndpoint, "SOAP-ENV:Client"},
      {soapBody("obtieneNotas", {{"usuario_id", "501"}}), kDefaultEndpoint, "SOAP-ENV:Client"},
      {soapBody("login", {{"usuario", "ana.rojas"}, {"clave", "s3creta"}}), kDefaultEndpoint, "SOAP-ENV:Client"},
      {soapBody("obtieneWSUsuario", {{"usuario", "ana.rojas"}}), kDefaultEndpoint, "SOAP-ENV:Client"},
      {soapBody("verificaConexion", {{"usuario_id", "501"}}), "/wss.php?wsdl", "SOAP-ENV:Client"},
  };
  for (const Case& c : cases) {
    Reply reply = platform_.answer(post(c.body, c.target));
    EXPECT_EQ(reply.status, 500) << c.body;
    EXPECT_EQ(ReadReply(reply.body).faultCode(), c.faultcode) << c.body;
  }
}

// Each names an unknown user, whose id an answered fault would quote: refused before that,
// so that the fault carries none of it and stays well-formed.
TEST_F(PlatformTest, IllFormedRequestsAreRefusedWithoutEchoingThem) {
  struct Case {
    const char* what;
    // Put into the body unescaped. Some literals are split after a hex escape because \x takes in
    // all hex digits that follow: "9\x01" "9" is three bytes, whereas in "9\x019" the last 9 would
    // belong to the escape.
    std::string id;
    std::string_view echo;  // what must not come back
  } cases[] = {
      {"a reference to a control character", "9&#1;9", "&#1;"},
      {"a reference to U+FFFE", "9&#xFFFE;", "FFFE"},
      {"a reference to U+0000", "9&#0;", "&#0;"},
      {"a reference beyond Unicode", "9&#99999999999;", "99999999999"},
      {"a reference without digits", "9&#x;", "&#x;"},
      {"an undeclared entity", "9&nbsp;", "nbsp"},
      {"a bare ampersand", "9 & 9", " & "},
      {"a raw control character", "9\x01" "9", "\x01"},
      {"a raw escape character", "9\x1b[2J", "\x1b"},
      {"broken UTF-8", "9\xff\xfe" "9", "\xff"},
      {"a cut-short sequence", "9\xc3", "\xc3"},
      {"an overlong '<'", "9\xc0\xbc", "\xc0"},
      {"an encoded surrogate", "9\xed\xa0\x80", "\xed"},
      {"U+FFFF", "9\xef\xbf\xbf", "\xef\xbf\xbf"},
  };
  for (const Case& c : cases) {
    // Written by hand: the XML writer would not write these.
    const std::string body = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
                             "<u:obtieneDatosModulo xmlns:u=\"urn:wssNubo\"><usuario_id>" + c.id +
                             "</usuario_id><modulo>m</modulo></u:obtieneDatosModulo></e:Body></e:Envelope>";
    Reply reply = platform_.answer(post(body));
    EXPECT_EQ(reply.status, 500) << c.what;
    EXPECT_EQ(ReadReply(reply.body).faultCode(), "SOAP-ENV:Client") << c.what;
    // The unknown user would give the same status and fault code, so the message is what proves
    // that the request was refused at the XML stage.
    EXPECT_NE(reply.body.find("no es XML bien formado"), std::string::npos) << c.what;
    EXPECT_EQ(reply.body.find(c.echo), std::string::npos) << c.what;
  }
}

// The login makes no sense on purpose: getting "0" with status 200 shows that the text passed the
// XML checks and reached the lookup. "&#1;" is allowed here because inside CDATA it is four plain
// characters and not a reference.
TEST_F(PlatformTest, WhatXmlAllowsIsAccepted) {
  // Tab, line ends, carriage return by reference, characters beyond the BMP, "&" in CDATA
  // and comments and the five predefined entities.
  const std::string body = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
                           "<!-- a & b --><u:obtieneWSUsuario xmlns:u=\"urn:wssNubo\"><usuario>a&amp;b&lt;c&gt;"
                           "<![CDATA[&#1;]]>\t\n&#13;&#x1F600;\xf0\x9f\x98\x80&quot;&apos;</usuario>"
                           "</u:obtieneWSUsuario></e:Body></e:Envelope>";
  Reply reply = platform_.answer(post(body, "/wss.php"));
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(ReadReply(reply.body).text({0}), "0");  // no such login
}

// An unknown path gives 404 and a wrong method on a known path 405, both apart from the SOAP
// faults with 500. The voice page repeats its query parameter in HTML, so the value must come back
// escaped.
TEST_F(PlatformTest, RoutesByPathAndMethod) {
  EXPECT_EQ(platform_.answer(post(soapBody("verificaConexion", {{"usuario_id", "501"}}), "/otro.php")).status, 404);
  EXPECT_EQ(platform_.answer({"GET", "/nubo/wss.php", {}, ""}).status, 405);
  EXPECT_EQ(platform_.answer(post(soapBody("verificaConexion", {{"usuario_id", "501"}}), "/colegio/wss.php")).status,
            200);

  Reply voice = platform_.answer({"GET", "/voz?id_usuario=<script>&x=1", {}, ""});
  EXPECT_EQ(voice.status, 200);
  EXPECT_EQ(voice.body.find("<script>"), std::string::npos);
  EXPECT_NE(voice.body.find("&lt;script&gt;"), std::string::npos);
}

// Rules are written operation:call=effect, with * for any call. The rule for call 1 of
// verificaConexion wins over the * rule although it was added later, so the first call gets the
// canned body and the second the 500. Counting is per operation: the two verify calls in between
// do not advance login, whose second call is the one dropped.
TEST(PlatformFaults, InjectedFaultsFollowTheOperationsOwnCallNumbers) {
  FaultPlan plan;
  for (const char* spec : {"login:2=drop", "verificaConexion:*=500", "verificaConexion:1=body:<hola/>",
                           "cerrarSesion:1=stall"})
    plan.add(parseFaultRule(spec));
  Platform platform(fixtureState(), std::move(plan));
  auto login = [&] {
    return platform.answer(
        post(soapBody("login", {{"usuario", "ana.rojas"}, {"clave", "s3creta"}, {"modulo", "Level 8_u2_l1"}})));
  };
  auto verify = [&] { return platform.answer(post(soapBody("verificaConexion", {{"usuario_id", "501"}}))); };

  Reply first = login();
  EXPECT_EQ(first.action, Action::Respond);
  EXPECT_EQ(first.call, 1u);
  EXPECT_EQ(verify().body, "<hola/>");
  Reply second = verify();
  EXPECT_EQ(second.status, 500);
  EXPECT_EQ(second.call, 2u);
  EXPECT_EQ(ReadReply(second.body).faultCode(), "SOAP-ENV:Server");

  Reply dropped = login();
  EXPECT_EQ(dropped.action, Action::Drop);
  EXPECT_EQ(dropped.operation, "login");
  EXPECT_EQ(dropped.call, 2u);
  // The third login has no matching rule and is answered normally, so a numbered rule hits one
  // call and does not stay in force.
  EXPECT_EQ(login().action, Action::Respond);

  Reply stalled = platform.answer(post(soapBody("cerrarSesion", {{"usuario_id", "501"}})));
  EXPECT_EQ(stalled.action, Action::Stall);
  // The stalled logout did not close the session: a faulted call changes no state.
  Reply closed = platform.answer(post(soapBody("cerrarSesion", {{"usuario_id", "501"}})));
  EXPECT_EQ(ReadReply(closed.body).text(), "1");
}

TEST(PlatformFaults, AFaultedReportChangesNothing) {
  FaultPlan plan;
  plan.add(parseFaultRule("registraEvaluacion:1=500"));
  Platform platform(fixtureState(), std::move(plan));
  platform.answer(post(evaluationBody("502", "22", 14, 14)));
  // Looks at the map directly: progressOf would return a default Progress and hide whether a
  // record had been created.
  EXPECT_EQ(platform.snapshot().userById("502")->progress.count("Level 8_u2_test2"), 0u);
}

// Whatever the stand-in saves, it loads again: hostile reports leave the file as it was, the
// largest values it records load back as they were.
TEST(PlatformWriteBack, TheSavedStateAlwaysLoadsAgain) {
  testsupport::TempDir dir("platform-fake-rt");
  const auto file = dir / "state.json";
  saveStateAtomic(file, fixtureState());
  // The file has two roles here: its content is the starting state, and its path, as the third
  // argument, makes the Platform write changes back to it.
  Platform platform(loadState(file), FaultPlan{}, file);
  auto report = [&](const char* user, const char* module, const char* nombrePaso, const char* seconds) {
    return platform.answer(post(timeReportBody(user, module, nombrePaso, seconds)));
  };
  EXPECT_EQ(report("501", "21", "4294967297", "30").status, 500);
  EXPECT_EQ(report("501", "21", "2147483648", "30").status, 500);
  // Page 3 is valid for this lesson and not yet recorded, and just the seconds overflow. The
  // comparison below therefore fails if the page is stored before the total is checked.
  EXPECT_EQ(report("501", "11", "3", "9223372036854775807").status, 500);
  EXPECT_EQ(stateToJson(loadState(file)), stateToJson(fixtureState()));

  EXPECT_EQ(report("502", "21", "2147483647", "9223372036854775807").status, 200);
  EXPECT_EQ(stateToJson(loadState(file)), stateToJson(platform.snapshot()));
}

TEST(PlatformWriteBack, EveryChangeIsSavedToTheStateFile) {
  testsupport::TempDir dir("platform-fake-wb");
  const auto file = dir / "state.json";
  saveStateAtomic(file, fixtureState());
  {
    Platform platform(loadState(file), FaultPlan{}, file);
    platform.answer(post(timeReportBody("502", "12", "2", "41")));
    // Read while the Platform is still alive, which shows that the file is written as part of the
    // call and not when the object is destroyed.
    EXPECT_EQ(loadState(file).userById("502")->progress.at("Level 8_u2_l2").pasos, std::set<int>{2});
    platform.answer(post(evaluationBody("502", "22", 11, 14)));
  }
  State saved = loadState(file);
  EXPECT_EQ(saved.userById("502")->progress.at("Level 8_u2_test2").aprobado, 1);
  // The time from the first report must survive the save made by the second, since a save replaces
  // the whole state.
  EXPECT_EQ(saved.userById("502")->progress.at("Level 8_u2_l2").seconds, 41);
  // A leftover temporary file would mean that a save was not completed by its rename.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  // It holds passwords: owner only.
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(file).permissions() & perms::all, perms::owner_read | perms::owner_write);
}

}  // namespace
}  // namespace fake::test
