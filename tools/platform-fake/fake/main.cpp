// platform-fake: a stand-in of the learning platform's SOAP service on 127.0.0.1.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "fake/faults.hpp"
#include "fake/http_server.hpp"
#include "fake/platform.hpp"
#include "fake/request_log.hpp"
#include "fake/state.hpp"

namespace {

// Reads the command line, loads the records and serves them over HTTP on the loopback address
// until SIGTERM or SIGINT. Each request passes from the server through a small lambda to the
// platform object, which works on the loaded state and the parsed faults. Start-up order matters:
// the port is bound first, then the base URL and the signal handlers are set, and only then is the
// port announced.
constexpr const char* kUsage =
    "usage: platform-fake --state FILE [--write-back] [--port N] [--port-file FILE]\n"
    "                     [--log FILE] [--fault OP:N=KIND]...\n"
    "  --state FILE      the platform's records (JSON; see README.md)\n"
    "  --write-back      save the records to FILE after every change\n"
    "  --port N          port on 127.0.0.1 (default 8765; 0 picks a free one)\n"
    "  --port-file FILE  write the bound port there once listening\n"
    "  --log FILE        one JSON line per request received\n"
    "  --fault SPEC      OP:N=KIND or OP:*=KIND, KIND drop|stall|500|body:TEXT (repeatable)\n";

struct Options {
  std::filesystem::path state;
  bool writeBack = false;
  unsigned port = 8765;
  std::optional<std::filesystem::path> portFile;
  std::optional<std::filesystem::path> log;
  fake::FaultPlan faults;
};

[[noreturn]] void usageError(const std::string& message) {
  std::cerr << "platform-fake: " << message << "\n" << kUsage;
  // Status 2 marks a bad command line, while main returns 1 for failures after parsing.
  std::exit(2);
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Advances the loop's own index, so the value is not read again as an option. It is taken as
    // it stands, even when it begins with "--".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--state") {
      options.state = value();
    } else if (arg == "--write-back") {
      options.writeBack = true;
    } else if (arg == "--port") {
      std::string text = value();
      try {
        std::size_t used = 0;
        options.port = static_cast<unsigned>(std::stoul(text, &used));
        // stoul stops quietly at the first character that is no digit: for "80x" `used` is 2 of 3.
        // The throw lands in the catch just below, together with stoul's own errors.
        if (used != text.size() || options.port > 65535) throw std::out_of_range(text);
      } catch (const std::exception&) {
        usageError("bad port '" + text + "'");
      }
    } else if (arg == "--port-file") {
      options.portFile = value();
    } else if (arg == "--log") {
      options.log = value();
    } else if (arg == "--fault") {
      try {
        // One catch covers both a malformed spec and a second rule for the same operation and
        // call.
        options.faults.add(fake::parseFaultRule(value()));
      } catch (const std::invalid_argument& e) {
        usageError(e.what());
      }
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      usageError("unknown option '" + arg + "'");
    }
  }
  if (options.state.empty()) usageError("--state is required");
  return options;
}

// A reader never sees a half-written port file: it appears complete, by rename.
void writePortFile(const std::filesystem::path& file, std::uint16_t port) {
  const std::string temp = file.string() + ".tmp";
  {
    // The block closes the stream before the rename. The temporary file lies beside the target, so
    // both are in the same directory.
    std::ofstream out(temp, std::ios::trunc);
    out << port << "\n";
    // Flushing here brings a write error to light before the rename, so a failed write does not
    // replace an earlier port file.
    if (!out.flush()) throw std::runtime_error("cannot write " + temp);
  }
  std::filesystem::rename(temp, file);
}

// A signal handler gets no context argument, so it reaches the server through this pointer.
fake::HttpServer* gServer = nullptr;

extern "C" void onStopSignal(int) {
  if (gServer) gServer->stop();
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  try {
    fake::State state = fake::loadState(options.state);
    std::unique_ptr<fake::RequestLog> log;
    if (options.log) log = std::make_unique<fake::RequestLog>(*options.log);
    // The platform and the log are declared before the server, which refers to both, so they are
    // destroyed after it.
    fake::Platform platform(std::move(state), std::move(options.faults),
                            options.writeBack ? std::optional(options.state) : std::nullopt);
    fake::HttpServer server([&platform](const fake::HttpRequest& r) { return platform.answer(r); }, log.get());

    std::uint16_t port = server.listen(static_cast<std::uint16_t>(options.port));
    // With --port 0 the number is known only once listen returns, and it must be set before run
    // starts answering.
    platform.setBaseUrl("http://127.0.0.1:" + std::to_string(port));

    gServer = &server;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Writing to a pipe or socket whose other end has gone then fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Written once the socket listens and the handlers are in place, so whoever waits for the file
    // can connect or send a stop signal at once.
    if (options.portFile) writePortFile(*options.portFile, port);
    std::cerr << "platform-fake: listening on http://127.0.0.1:" << port << "\n";
    server.run();
    // A signal arriving from here on finds null and leaves the server alone while it is torn down.
    gServer = nullptr;
    std::cerr << "platform-fake: stopped\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "platform-fake: " << e.what() << "\n";
    return 1;
  }
}
