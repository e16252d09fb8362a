// The platform-fake program itself: options, port file, write-back and a clean stop.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include "testsupport/temp_dir.hpp"

#include "support.hpp"

namespace fake::test {
namespace {

namespace fs = std::filesystem;

// Runs the real executable as a child process in a directory of its own. A test calls launch,
// usually waits for the port file, talks to the program and collects it with exitStatus; the
// destructor ends a child that was not collected.
class Program : public ::testing::Test {
 protected:
  Program() {
    // Works on a copy, so a test with write-back cannot alter the demo state that the other tests
    // start from.
    fs::copy_file(PLATFORM_FAKE_DEMO_STATE, state(), fs::copy_options::overwrite_existing);
  }
  ~Program() override {
    // The guard is vital: kill with -1 would signal every process the user may signal. exitStatus
    // sets child_ to -1 once the child is collected.
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
  }

  fs::path state() const { return dir_ / "state.json"; }
  fs::path portFile() const { return dir_ / "port"; }

  // With `maxFiles`, the program may hold at most that many open files.
  void launch(std::vector<std::string> args, rlim_t maxFiles = 0) {
    args.insert(args.begin(), PLATFORM_FAKE_EXE);
    child_ = ::fork();
    // From here to _exit the code runs in the child. Should execv fail, status 127 differs from
    // the 0, 1 and 2 that the tests expect.
    if (child_ == 0) {
      // Set after the fork, so the limit holds for the program, which keeps it across exec, and
      // not for the test process.
      if (maxFiles > 0) {
        rlimit limit{maxFiles, maxFiles};
        ::setrlimit(RLIMIT_NOFILE, &limit);
      }
      // Appends, so a test that launches several times keeps the error output of the earlier runs.
      std::FILE* err = std::fopen((dir_ / "stderr.txt").c_str(), "a");
      if (err) ::dup2(::fileno(err), STDERR_FILENO);
      std::vector<char*> argv;
      // These pointers go into the strings of args, which must not change before execv reads them;
      // execv also needs the closing null.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  // Bounded wait for the port file, which appears whole or not at all.
  std::uint16_t waitForPort() {
    // At most 1000 waits of 10 ms, about 10 seconds.
    for (int i = 0; i < 1000 && !fs::exists(portFile()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(portFile());
    // Stays 0 if the file never came, which is why callers assert a non-zero port before they
    // connect.
    unsigned port = 0;
    in >> port;
    return static_cast<std::uint16_t>(port);
  }
  // Processor time the program has used, in clock ticks.
  long cpuTicks() const {
    std::ifstream in("/proc/" + std::to_string(child_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may itself hold spaces or ')', so
    // counting starts after the last ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    // Passes over fields 3 to 13, eleven in all; fields 14 and 15 are the user and system time.
    for (int k = 3; k < 14; ++k) fields >> skipped;  // state … cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
  }
  // Blocks until the child ends, so it must have been signalled or be about to exit by itself. A
  // death by signal is reported as in a shell: SIGKILL (9) gives 137.
  int exitStatus() {
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  testsupport::TempDir dir_{"platform-fake-exe"};
  pid_t child_ = -1;
};

// Port 0 lets the system choose, and the port file tells which one it was. Exit status 0 shows
// that SIGTERM was handled; dying from it would give 143.
TEST_F(Program, ServesOnAFreePortAndStopsCleanlyOnSigterm) {
  launch({"--state", state().string(), "--port", "0", "--port-file", portFile().string()});
  std::uint16_t port = waitForPort();
  ASSERT_NE(port, 0);
  HttpResponse response =
      parseResponse(roundTrip(port, rawPost("/wss.php?wsdl", soapBody("obtieneWSUsuario", {{"usuario", "mateo.gonzalez"}}))));
  // The address in the reply must carry the port really bound, not the 0 of the option.
  EXPECT_EQ(ReadReply(response.body).text({0}), "http://127.0.0.1:" + std::to_string(port) + "/nubo/wss.php");
  ::kill(child_, SIGTERM);
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(Program, WritesChangesBackToTheStateFile) {
  launch({"--state", state().string(), "--port", "0", "--port-file", portFile().string(), "--write-back"});
  std::uint16_t port = waitForPort();
  ASSERT_NE(port, 0);
  State before = loadState(state());
  const std::string id = before.userByLogin("valentina.rojas")->id;
  // The request names the lesson by id, while progress is keyed by code, so both are needed.
  const std::string lesson = before.moduleByCode("Level 8_u2_l4")->id_modulo;
  roundTrip(port, rawPost("/nubo/wss.php", soapBody("registraTiempo", {{"usuario_id", id},
                                                                      {"curso", before.unit.curso},
                                                                      {"id_modulo", lesson},
                                                                      {"id_unidad", before.unit.id_unidad},
                                                                      {"paso", "1"},
                                                                      {"nombre_paso", "6"},
                                                                      {"Ttotal", "52"}})));
  // Read while the program still runs, so the change must reach the file without the help of a
  // shutdown.
  State after = loadState(state());
  // The recorded page is the 6 of nombre_paso, not the 1 of paso.
  EXPECT_EQ(after.userByLogin("valentina.rojas")->progress.at("Level 8_u2_l4").pasos, std::set<int>{6});
  EXPECT_FALSE(fs::exists(state().string() + ".tmp"));
  ::kill(child_, SIGINT);
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(Program, AtTheOpenFileLimitWaitsWithoutSpinningAndServesEveryoneLater) {
  launch({"--state", state().string(), "--port", "0", "--port-file", portFile().string()}, 16);
  std::uint16_t port = waitForPort();
  ASSERT_NE(port, 0);
  // Silent clients take every descriptor the program has left; the others wait in the backlog.
  std::vector<int> clients;
  // With 16 descriptors allowed in the program, at least 8 of the 24 clients must be left waiting.
  for (int i = 0; i < 24; ++i) clients.push_back(connectTo(port));
  // Lets the program reach its limit first, so the measured second holds no start-up work.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long before = cpuTicks();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // A second holds sysconf(_SC_CLK_TCK) ticks (100): a loop that retries at once takes them all.
  EXPECT_LT(cpuTicks() - before, ::sysconf(_SC_CLK_TCK) / 5);

  const std::string lookup = rawPost("/wss.php", soapBody("obtieneWSUsuario", {{"usuario", "mateo.gonzalez"}}));
  // Clients not yet accepted can send too: the kernel keeps their bytes until the program reads
  // them.
  for (int fd : clients) sendAll(fd, lookup);
  // Read in the order of connecting, since each finished connection frees a descriptor for one
  // still in the backlog.
  for (int fd : clients) {
    EXPECT_EQ(parseResponse(readToEnd(fd)).status, 200);
    ::close(fd);
  }
}

// Mistakes in the options give status 2 and a state file that cannot be opened gives 1. The port
// 70000 lies above 65535 and would become 4464 if it were cut down to 16 bits.
TEST_F(Program, RefusesBadOptionsAndBadState) {
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--port", "0"}, 2},
      {{"--state", state().string(), "--fault", "login:0=drop"}, 2},
      {{"--state", state().string(), "--port", "70000"}, 2},
      {{"--state", state().string(), "--bogus"}, 2},
      {{"--state", (dir_ / "missing.json").string(), "--port", "0"}, 1},
  };
  for (const Case& c : cases) {
    launch(c.args);
    EXPECT_EQ(exitStatus(), c.status) << c.args.back();
  }
}

}  // namespace
}  // namespace fake::test
