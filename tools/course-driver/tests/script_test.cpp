/*
 * Feeds short scripts to `parseScript` and single lines to `splitWords` and checks what comes
 * back; no step is ever run. A refused script is judged by the line number and message in
 * `errors`, an accepted one by the converted arguments in `steps`. The typed getters are part of
 * the check: `whole`, `text` and the others throw when an argument holds another type or is not
 * there, so a wrong conversion fails the test as well as a wrong value.
 */
#include "tools/course-driver/script.hpp"

#include <gtest/gtest.h>

namespace driver {
namespace {

TEST(ScriptReading, RefusesAMalformedLineSayingWhatIsWrong) {
  struct Case {
    const char* script;
    bool movie;
    int line;
    // A fragment that the message must contain, not its whole text, so "got nan" is enough where
    // an earlier case has already pinned the full wording.
    const char* message;
  } cases[] = {
      // A step that needs a condition and has none.
      {"until", false, 1, "until needs a condition"},
      {"expect", true, 1, "expect needs a condition"},
      {"until within 5", false, 1, "unknown condition: within"},
      // Numbers beyond what a step can take.
      {"tick 1e300", false, 1, "expected a whole number from 0 to 1000000, got 1e300"},
      {"tick nan", false, 1, "got nan"},
      {"tick 3e9", false, 1, "got 3e9"},
      {"tick -1", false, 1, "got -1"},
      {"tick 2.5", false, 1, "got 2.5"},
      {"tick 1e400", false, 1, "got 1e400"},
      {"net 1e300", false, 1, "from 0 to 600000, got 1e300"},
      {"until frame content 2 within 1e300", false, 1, "got 1e300"},
      {"expect frame content 1e35", false, 1, "from 1 to 2147483647, got 1e35"},
      {"expect shell-call -1 goMovie \"L1P2\"", true, 1, "from 1 to 2147483647, got -1"},
      {"wait-ms inf", false, 1, "expected milliseconds from 0 to 86400000, got inf"},
      {"wait-ms -5", false, 1, "got -5"},
      {"move 10 nan", false, 1, "not a number: nan"},
      {"random 0.5 nan", false, 1, "random values lie in [0, 1), got nan"},
      {"random 1", false, 1, "random values lie in [0, 1), got 1"},
      {"expect volume inf", false, 1, "not a number: inf"},
      // Keys and other names from a fixed set.
      {"key down 99999999999", false, 1, "unknown key 99999999999"},
      {"key down F13", false, 1, "unknown key F13"},
      {"key press SPACE", false, 1, "expected down|up, got press"},
      {"expect cursor pointer", false, 1, "expected hand|button|auto, got pointer"},
      {"expect shell-call 1 gotoMovie \"x\"", true, 1, "got gotoMovie"},
      {"allow-report typo", false, 1, "no such kind of report: typo"},
      {"set nombre \"x\"", true, 1, "no session value named nombre"},
      {"fly content", false, 1, "unknown step: fly"},
      {"expect colour content red", false, 1, "unknown condition: colour"},
      // Shapes of lines.
      {"click", false, 1, "expected click <path>"},
      {"tick 2 3", false, 1, "expected tick [<ticks>], got tick 2 3"},
      {"expect frame content 3 4", false, 1, "expected expect <condition>"},
      {"until frame content 3 within", false, 1, "expected until <condition> [within <ticks>]"},
      {"click contents.btn", false, 1, "a path begins with stage, shell or content: contents.btn"},
      {"type content.campo hola", false, 1, "not JSON: hola"},
      {"type content.campo 12", false, 1, "not a JSON string: 12"},
      {"expect visible content.a yes", false, 1, "expected true or false, got yes"},
      {"put-store game k {\"a\":", false, 1, "not JSON"},
      {"put-store game", false, 1, "expected put-store <store> <key> <json>"},
      // Where and when a step may come.
      {"tick\nput-store game k 1", false, 2, "put-store must come before the first tick"},
      {"net\nset idUsuarioApp \"1\"", true, 2, "set must come before the first tick"},
      {"set idUsuarioApp \"1\"", false, 1, "set needs --movie"},
      {"expect shell-call 1 goMovie \"x\"", false, 1, "shell-call needs --movie"},
      {"login ana", false, 1, "expected login <user> <password>"},
      {"session http://h/s 7", true, 1, "expected session <url> <idUsuarioApp> <v_id_moduloApp>"},
      {"tick\nsession http://h/s 7 5101", true, 2, "session must come before the first tick"},
      {"session http://h/s 7 5101", false, 1, "session needs --movie"},
  };
  for (const Case& c : cases) {
    const Script script = parseScript(c.script, c.movie);
    // Exactly one error: a bad line must not be reported twice, nor a good line before it at all.
    // A failed ASSERT leaves the test at once, which protects `errors[0]` below but also skips the
    // remaining cases.
    ASSERT_EQ(script.errors.size(), 1u) << c.script;
    EXPECT_EQ(script.errors[0].line, c.line) << c.script;
    EXPECT_NE(script.errors[0].message.find(c.message), std::string::npos)
        << c.script << "\n  gives: " << script.errors[0].message;
  }
}

TEST(ScriptReading, ReportsEveryMalformedLineAtOnce) {
  const Script script = parseScript("# a comment\ntick 1e300\n\nclick content.btn\r\nexpect\nuntil", false);
  ASSERT_EQ(script.errors.size(), 3u);
  EXPECT_EQ(script.errors[0].line, 2);
  EXPECT_EQ(script.errors[1].line, 5);
  EXPECT_EQ(script.errors[2].line, 6);
}

TEST(ScriptReading, GivesEachStepItsConvertedArgumentsAndDefaults) {
  const Script script = parseScript(
      "put-store game best {\"puntos\": [1, 2.5], \"nombre\": \"a b\"}\n"
      "random 0 0.25\n"
      "tick\n"
      "until label content.reloj espera\n"
      "until frame content 5 within 10\n"
      "key up space\n"
      "type content.campo \"dos  palabras \\\" y comillas\"\n"
      "expect store game best absent\n"
      "net\n"
      "dump\n",
      true);
  // The streamed message is evaluated only on failure, when `errors` has a first element to show.
  ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
  ASSERT_EQ(script.steps.size(), 10u);
  const auto& s = script.steps;
  // This JSON has blanks outside its strings, where `splitWords` would cut it, yet it must arrive
  // as one argument.
  EXPECT_EQ(s[0].value(2), nlohmann::json::parse(R"({"puntos": [1, 2.5], "nombre": "a b"})"));
  EXPECT_EQ(s[1].args.size(), 2u);
  EXPECT_EQ(s[1].number(1), 0.25);
  EXPECT_EQ(s[2].whole(0), 1);
  EXPECT_EQ(s[2].line, 3);
  // Without `within`, the step gets a limit of 2400 ticks; the condition keeps its own arguments,
  // apart from the step's.
  EXPECT_EQ(s[3].whole(0), 2400);
  EXPECT_EQ(s[3].condition->text(1), "espera");
  EXPECT_EQ(s[4].whole(0), 10);
  EXPECT_EQ(s[4].condition->whole(1), 5);
  // The quoted words stop before `within 10`, which belongs to the step.
  EXPECT_EQ(s[4].condition->written, "frame content 5");  // as failure messages quote it
  EXPECT_EQ(s[5].whole(1), 32);
  EXPECT_EQ(s[6].text(1), "dos  palabras \" y comillas");
  // The bare word `absent` becomes the empty alternative, not a string.
  EXPECT_TRUE(s[7].condition->absent(2));
  EXPECT_EQ(s[8].whole(0), 10000);
  EXPECT_EQ(s[9].text(0), "stage");
}

// Neither shorthand remains as a step: `session` becomes five `set` steps and `login` three, each
// carrying the line number of the shorthand it came from.
TEST(ScriptReading, LoginAndSessionStandForTheStepsTheyShorten) {
  const Script script = parseScript("session http://h:1/nubo/wss.php 30411 5101\nlogin ana.paz clave-1\n", true);
  ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
  std::vector<std::string> got;
  for (const Step& s : script.steps) {
    std::string line = std::to_string(s.line) + " " + s.name;
    // `text` throws on anything but a string, so ids such as 30411 must stay strings.
    for (std::size_t k = 0; k < s.args.size(); ++k) line += " " + s.text(k);
    got.push_back(line);
  }
  // Order matters here, with both fields typed before the click. 2087 and 316 repeat
  // `kSessionCourse` and `kSessionUnit`, so a change there needs one here.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "1 set urlNuboSoapApp http://h:1/nubo/wss.php", "1 set idUsuarioApp 30411",
                     "1 set v_cursoApp 2087", "1 set v_id_unidadApp 316", "1 set v_id_moduloApp 5101",
                     "2 type shell.user ana.paz", "2 type shell.pass clave-1", "2 click shell.login_btn"}));
}

TEST(ScriptWords, AJsonStringIsOneWordEvenWhenCutShort) {
  struct Case {
    const char* line;
    // Words keep their quotes and backslashes as written. An unclosed string runs to the end of
    // the line, even after a final backslash, and a line of blanks, CR included, gives no words.
    std::vector<std::string> words;
  } cases[] = {
      {"  type  content.c \"a \\\"b\\\" c\"  ", {"type", "content.c", "\"a \\\"b\\\" c\""}},
      {"type content.c \"sin cierre", {"type", "content.c", "\"sin cierre"}},
      {"type content.c \"barra\\", {"type", "content.c", "\"barra\\"}},
      {"\t\r", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    for (const Word& w : splitWords(c.line)) words.push_back(w.text);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

}  // namespace
}  // namespace driver
