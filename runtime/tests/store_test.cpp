#include "runtime/store.hpp"
#include "runtime/value_json.hpp"
#include "testsupport/temp_dir.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace rt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A store's contents as JSON, to compare with a literal.
struct AsJson {};
constexpr AsJson asJson;
// The empty tag type selects this overload, which puts both sides of a comparison in JSON form.
json operator|(const Value::Map& all, AsJson) { return toJson(Value(all)); }

// A missing file reads as "", just like an empty one, so a caller that needs the difference must
// check for the file separately.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces what was there. The stream is a temporary, so the file is flushed and closed before
// this returns.
void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// Everything written to stderr while `fn` runs (a pipe, so no file limit applies to it).
template <class Fn>
std::string stderrOf(Fn fn) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // Both descriptors are obtained before `fn` runs, because `fn` may use up the process's limit.
  const int saved = ::dup(2);
  ::dup2(fds[1], 2);
  fn();
  // Must come before descriptor 2 is pointed back, or buffered text would miss the pipe.
  std::cerr.flush();
  ::dup2(saved, 2);
  ::close(saved);
  ::close(fds[1]);
  // Nothing reads until `fn` has returned, so its output must fit in the pipe's buffer. Both write
  // ends are closed by now, the one at 2 by the second dup2, so read reports the end instead of
  // waiting.
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  ::close(fds[0]);
  return text;
}

class StoreTest : public ::testing::Test {
 protected:
  // Declared before `dir`, which is built from it: members are initialised in declaration order.
  testsupport::TempDir root{"store-test"};
  fs::path dir = root / "data" / "curso-ingles";  // created on the first write
};

TEST_F(StoreTest, ValuesPersistAcrossRuns) {
  {
    StoreService stores(dir);
    LocalStore& game = stores.open("U2/L2P7", "game");
    EXPECT_FALSE(game.get("max_score"));
    game.set("max_score", 120);
    game.set("volume", 0);
    game.set("name", "ñandú");
    game.set("gone", true);
    game.remove("gone");
    EXPECT_EQ(&stores.open("U2/L2P7", "game"), &game);  // one object per store
  }
  StoreService again(dir);
  const LocalStore& game = again.open("U2/L2P7", "game");
  EXPECT_EQ(game.all() | asJson, (json{{"max_score", 120}, {"volume", 0}, {"name", "ñandú"}}));
  EXPECT_EQ(game.get("max_score"), Value(120));
  EXPECT_FALSE(game.get("gone"));
  // The folder is for its owner alone: mode 0700, with no group or other bits.
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(StoreTest, EachMovieAndStoreNameHasItsOwnStore) {
  StoreService stores(dir);
  stores.open("U2/L2P7", "game").set("max_score", 1);
  stores.open("U2/L8P7", "game").set("max_score", 2);
  stores.open("U2/L6P7", "SaveData").set("Level3", 40);
  stores.open("a.b", "c").set("k", "first");
  stores.open("a", "b.c").set("k", "second");  // same letters, another store
  StoreService again(dir);
  EXPECT_EQ(again.open("U2/L2P7", "game").get("max_score"), Value(1));
  EXPECT_EQ(again.open("U2/L8P7", "game").get("max_score"), Value(2));
  EXPECT_EQ(again.open("U2/L6P7", "SaveData").all() | asJson, (json{{"Level3", 40}}));
  EXPECT_EQ(again.open("a.b", "c").get("k"), Value("first"));
  EXPECT_EQ(again.open("a", "b.c").get("k"), Value("second"));
  // Five pairs, five files. Joining movie and name with a plain dot would turn both of the last
  // two into "a.b.c" and leave four.
  EXPECT_EQ(namesIn(dir).size(), 5u);
}

TEST_F(StoreTest, WritesLeaveOnlyTheFinishedFile) {
  StoreService stores(dir);
  LocalStore& s = stores.open("U2/L5P7", "game");
  for (int i = 0; i < 5; ++i) s.set("max_score", i);
  s.clear();
  s.set("mute", 1);
  const fs::path file = stores.fileFor("U2/L5P7", "game");
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{file.filename().string()}));
  // The clear reached the file too: max_score, last saved as 4, is gone and only the later key
  // remains.
  EXPECT_EQ(json::parse(readFile(file)), (json{{"mute", 1}}));
}

// A process id that was in use and is not any more.
pid_t goneProcess() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output the child copied from the test. The parent
  // must then wait for it, since an unreaped child still holds its process id.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(StoreTest, OpeningRemovesTheTemporaryFilesOfSavesWhoseProcessIsGone) {
  {
    StoreService stores(dir);
    stores.open("U2/L5P7", "game").set("max_score", 7);
    stores.open("U2/L2P7", "game").set("max_score", 2);
  }
  StoreService stores(dir);
  const std::string file = stores.fileFor("U2/L5P7", "game").filename().string();
  const std::string other = stores.fileFor("U2/L2P7", "game").filename().string();
  const std::string gone = std::to_string(goneProcess());
  // A leftover goes only if it carries the opened store's file name, a process id and a number,
  // and that process is gone. Each name here breaks one of those conditions and must survive.
  const std::string kept[] = {
      file + ".tmp-" + std::to_string(::getppid()) + "-1",  // its writer may still finish
      file + ".tmp-" + std::to_string(::getpid()) + "-9",   // this process's own
      file + ".tmp-" + gone,                                // not the name a save gives
      file + ".tmp-" + gone + "-1x",
      other + ".tmp-" + gone + "-1",                        // another store's
  };
  for (const std::string& name : kept) writeFile(dir / name, "{");
  writeFile(dir / (file + ".tmp-" + gone + "-3"), "{\"max_score\": 1");
  // Neither size nor content matters for removal: one leftover is cut-off JSON, this one is a
  // mebibyte of spaces.
  writeFile(dir / (file + ".tmp-" + gone + "-4"), std::string(1 << 20, ' '));

  // The score is the 7 from the finished file, not the 1 in the leftover: an unfinished save is
  // never taken up.
  EXPECT_EQ(stores.open("U2/L5P7", "game").get("max_score"), Value(7));
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({file, other});
  EXPECT_EQ(namesIn(dir), expected);
}

TEST_F(StoreTest, NamesCannotLeaveTheFolder) {
  const std::pair<std::string, std::string> names[] = {
      {"../../evil", "game"}, {"U2/L1P1", "../../../x"}, {"..", "."}, {"/etc/passwd", ""},
      {"", ""},               {"a\\b", "c:d"},          {"%2F", "x"}};
  StoreService stores(dir);
  for (const auto& [movie, store] : names) stores.open(movie, store).set("k", movie + "|" + store);
  // A name that climbed out would show up in one of the two folders above: "../../evil", followed
  // literally from `dir`, lands in `root`.
  const auto above = namesIn(root.path());
  EXPECT_EQ(above, (std::set<std::string>{"data"}));
  EXPECT_EQ(namesIn(root / "data"), (std::set<std::string>{"curso-ingles"}));
  EXPECT_EQ(namesIn(dir).size(), std::size(names));
  for (const auto& [movie, store] : names) {
    const fs::path file = stores.fileFor(movie, store);
    EXPECT_EQ(file.parent_path(), dir) << movie << " " << store;
    // The stored text spells out its own pair, so two pairs sharing a file would be noticed here.
    EXPECT_EQ(StoreService(dir).open(movie, store).get("k"), Value(movie + "|" + store));
  }
}

TEST_F(StoreTest, CorruptFilesReadAsEmptyAndAreKeptAside) {
  // A value that cannot be held does not excuse broken text around or inside it.
  const std::string cases[] = {"not json at all", "", "[1, 2, 3]", "\"just text\"", "{\"a\": 1",
                               "{\"a\": 1, \"b\": 1e400", "{\"a\": 1, \"b\": \"\\ud800\\uZZZZ\"}"};
  fs::create_directories(dir);
  StoreService stores(dir);
  const fs::path file = stores.fileFor("U2/L7P7", "game");
  int n = 0;
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    writeFile(file, text);
    std::string err = stderrOf([&] { EXPECT_TRUE(StoreService(dir).open("U2/L7P7", "game").all().empty()); });
    ++n;
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    EXPECT_EQ(readFile(aside), text);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(err.find(aside.filename().string()), std::string::npos) << err;
  }
  // The store works again afterwards, and the kept files stay as they were.
  StoreService(dir).open("U2/L7P7", "game").set("mute", 0);
  EXPECT_EQ(StoreService(dir).open("U2/L7P7", "game").get("mute"), Value(0));
  EXPECT_EQ(namesIn(dir).size(), std::size(cases) + 1);
}

// The size cap of a store file, as the class comment gives it.
constexpr std::size_t kCap = 1 << 20;

// A JSON object of exactly `size` bytes that holds {"max_score": 5}.
std::string objectOfSize(std::size_t size) {
  std::string text = "{\"max_score\": 5}";
  text.insert(1, size - text.size(), ' ');
  return text;
}

TEST_F(StoreTest, AFileOverTheSizeCapIsKeptAsideUnread) {
  fs::create_directories(dir);
  const fs::path file = StoreService(dir).fileFor("U2/L6P7", "SaveData");
  fs::path aside = file;
  aside += ".corrupt-1";

  writeFile(file, objectOfSize(kCap));
  EXPECT_EQ(StoreService(dir).open("U2/L6P7", "SaveData").get("max_score"), Value(5));
  EXPECT_FALSE(fs::exists(aside));

  const std::string over = objectOfSize(kCap + 1);
  writeFile(file, over);
  const std::string err = stderrOf(
      [&] { EXPECT_TRUE(StoreService(dir).open("U2/L6P7", "SaveData").all().empty()); });
  EXPECT_EQ(readFile(aside), over);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(err.find(aside.filename().string()), std::string::npos) << err;
}

// The store never writes a file that it would refuse to read.
TEST_F(StoreTest, AChangeThatWouldTakeTheFileOverTheCapIsNotWritten) {
  StoreService stores(dir);
  LocalStore& s = stores.open("U2/L8P7", "game");
  s.set("max_score", 10);
  const fs::path file = stores.fileFor("U2/L8P7", "game");
  const std::string before = readFile(file);

  const std::string err = stderrOf([&] { s.set("big", std::string(kCap, 'x')); });
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(s.get("big"), Value(std::string(kCap, 'x')));  // the run goes on with its values
  s.remove("big");
  EXPECT_EQ(StoreService(dir).open("U2/L8P7", "game").all() | asJson, (json{{"max_score", 10}}));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Runs `fn` in a child process, with its address space limited to 1 GiB if asked, that ends
// itself after a minute: an open that blocks, or a read that never ends, fails the test
// instead of hanging it or taking the machine's memory. Returns the child's exit code, or the
// negated signal that ended it.
int inChild(const std::function<int()>& fn, bool limitMemory) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);  // a hang guard only: the open under test returns at once or never
    if (limitMemory) {
      const rlimit gib{rlim_t(1) << 30, rlim_t(1) << 30};
      ::setrlimit(RLIMIT_AS, &gib);
    }
    int code = 99;
    try {
      code = fn();
    } catch (...) {  // it must not return into the test
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Whatever else is found at a store's path holds no store: it is not opened, so nothing waits
// on it or reads it without end, and it is kept aside as a corrupt file is.
TEST_F(StoreTest, OnlyARegularFileIsReadAndAnythingElseIsKeptAside) {
  struct Thing {
    const char* name;
    bool works;
    std::function<void(const fs::path&)> make;
    mode_t type;  // what is kept aside, as lstat sees it
  };
  const Thing things[] = {
      {"a FIFO, whose open waits for a writer", true,
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, S_IFIFO},
      // Under the address sanitizer no memory limit can be set, and a read would take it all.
      {"a link to /dev/zero, which never ends", !kAddressSanitizer,
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, S_IFLNK},
      {"a folder", true, [](const fs::path& p) { fs::create_directory(p); }, S_IFDIR},
  };
  fs::create_directories(dir);
  const fs::path file = StoreService(dir).fileFor("U2/L2P7", "game");
  fs::path aside = file;
  aside += ".corrupt-1";
  for (const Thing& thing : things) {
    if (!thing.works) continue;
    SCOPED_TRACE(thing.name);
    thing.make(file);
    const int opened = inChild(
        [&] { return StoreService(dir).open("U2/L2P7", "game").all().empty() ? 0 : 1; },
        !kAddressSanitizer);
    EXPECT_EQ(opened, 0);

    struct stat st {};
    EXPECT_NE(::lstat(file.c_str(), &st), 0);
    const bool keptAside = ::lstat(aside.c_str(), &st) == 0;
    EXPECT_TRUE(keptAside && (st.st_mode & S_IFMT) == thing.type);
    fs::remove_all(file);  // should it still be there, what follows must not wait on it
    // The game's first change starts a store of its own in its place.
    StoreService(dir).open("U2/L2P7", "game").set("max_score", 3);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(StoreService(dir).open("U2/L2P7", "game").all() | asJson, (json{{"max_score", 3}}));
    fs::remove(file);
    fs::remove_all(aside);
  }
}

TEST_F(StoreTest, AValueThatCannotBeHeldIsLeftOutAndTheOtherKeysAreKept) {
  struct Bad {
    const char* what;
    std::string member;
  };
  const Bad cases[] = {
      {"a number out of range", "\"best\": 1e400"},
      {"a negative one", "\"best\": -1e400"},
      {"a whole number too long for any number", "\"best\": " + std::string(400, '9')},
      {"a lone high surrogate", "\"name\": \"\\ud800\""},
      {"a high surrogate without its low one", "\"name\": \"a\\ud800\\u0041\""},
      {"a lone low surrogate", "\"name\": \"\\udc00x\""},
      {"a byte that is not UTF-8", "\"name\": \"caf\xE9\""},
      {"a cut-off UTF-8 sequence", "\"name\": \"\xE2\x82\""},
      {"an overlong UTF-8 form", "\"name\": \"\xC0\xAF\""},
      {"a surrogate written in UTF-8", "\"name\": \"\xED\xA0\x80\""},
      {"a key that is not UTF-8", "\"caf\xE9\": 1"},
      {"a bad number inside a list", "\"Levels\": [1, 2, 1e400]"},
      {"a bad key inside a map", "\"nested\": {\"ok\": 1, \"\\udfff\": 2}"},
      {"a value nested too deep", "\"x\": " + std::string(300, '[') + std::string(300, ']')},
  };
  // Around it, values at the edges of what can be held: they stay.
  const json kept = {{"max_score", 120}, {"tiny", 0.0}, {"face", "\U0001F600"}, {"volume", 0}};
  fs::create_directories(dir);
  const fs::path file = StoreService(dir).fileFor("U2/L6P7", "SaveData");
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.what);
    writeFile(file, "{\"max_score\": 120, \"tiny\": 1e-400, " + bad.member +
                        ", \"face\": \"\\ud83d\\ude00\", \"volume\": 0}");
    LocalStore* store = nullptr;
    StoreService stores(dir);
    const std::string err = stderrOf([&] { store = &stores.open("U2/L6P7", "SaveData"); });
    EXPECT_EQ(store->all() | asJson, kept);
    EXPECT_NE(err.find("left out"), std::string::npos) << err;
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{file.filename().string()}));  // not kept aside

    store->set("mute", 1);  // the next change writes what was kept
    json again = kept;
    again["mute"] = 1;
    EXPECT_EQ(StoreService(dir).open("U2/L6P7", "SaveData").all() | asJson, again);
  }
}

// Whatever keeps an existing file from being read, the first change must not replace it.
TEST_F(StoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  struct Way {
    const char* name;
    bool works;
    // Makes the file unreadable, runs the callback, then makes it readable again.
    std::function<void(const fs::path&, const std::function<void()>&)> whileUnreadable;
  };
  const Way ways[] = {
      // Every file descriptor in use: the open fails, for root too.
      {"no file descriptor left", true,
       [](const fs::path&, const std::function<void()>& fn) {
         rlimit saved{};
         ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
         // dup returns the lowest free number, which then becomes the limit. If it is 5,
         // descriptors 0 to 4 stay usable and the next open fails. Only the soft limit drops, so
         // it can be raised again without privileges.
         const int lowestFree = ::dup(0);
         ::close(lowestFree);
         rlimit none = saved;
         none.rlim_cur = static_cast<rlim_t>(lowestFree);
         ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
         fn();
         ::setrlimit(RLIMIT_NOFILE, &saved);
       }},
      {"no read permission", ::geteuid() != 0,
       [](const fs::path& file, const std::function<void()>& fn) {
         fs::permissions(file, fs::perms::none);
         fn();
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
       }},
  };
  for (const Way& way : ways) {
    if (!way.works) continue;  // root reads whatever the permissions say
    SCOPED_TRACE(way.name);
    const fs::path file = StoreService(dir).fileFor("U2/L3P7", "game");
    StoreService(dir).open("U2/L3P7", "game").set("max_score", 10);
    const std::string before = readFile(file);

    StoreService stores(dir);
    LocalStore* store = nullptr;
    const std::string err = stderrOf(
        [&] { way.whileUnreadable(file, [&] { store = &stores.open("U2/L3P7", "game"); }); });
    // An ASSERT inside the lambda leaves only the lambda, so a failed setup arrives here as a null
    // store.
    ASSERT_TRUE(store);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
    // Each of these changes would normally be saved. After the failed read they must stay in
    // memory, clear included.
    store->set("max_score", 11);
    store->clear();
    store->set("volume", 3);

    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{file.filename().string()}));
    EXPECT_EQ(store->get("volume"), Value(3));  // the run goes on with its values
    EXPECT_EQ(StoreService(dir).open("U2/L3P7", "game").get("max_score"), Value(10));
  }
}

TEST_F(StoreTest, TextThatIsNotUtf8IsStoredAnyway) {
  StoreService stores(dir);
  stores.open("m", "s").set("name", std::string("caf\xE9"));  // Latin-1, not UTF-8
  // The lone byte E9 comes back as U+FFFD, whose UTF-8 bytes are EF BF BD.
  EXPECT_EQ(StoreService(dir).open("m", "s").get("name"), Value("caf\xEF\xBF\xBD"));
}

// A file size limit makes writes fail even for root, with the old file in place.
TEST_F(StoreTest, FailingWriteKeepsTheOldFileAndReportsOnce) {
  StoreService stores(dir);
  LocalStore& s = stores.open("U2/L8P7", "game");
  s.set("max_score", 10);
  const fs::path file = stores.fileFor("U2/L8P7", "game");
  const std::string before = readFile(file);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the oversized write fail with an
  // error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Room for the small store, but not for the 1000 characters set below.
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string err = stderrOf([&] {
    s.set("big", std::string(1000, 'x'));
    s.set("bigger", std::string(2000, 'y'));
  });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{file.filename().string()}));  // no temp left
  EXPECT_EQ(s.get("bigger"), Value(std::string(2000, 'y')));  // the run goes on with its values
  std::size_t reports = 0;
  for (std::size_t at = 0; (at = err.find("cannot write", at)) != std::string::npos; ++at)
    ++reports;
  EXPECT_EQ(reports, 1u) << err;

  s.set("max_score", 11);  // writing works again: everything reaches the disk
  // The three are max_score, big and bigger: one successful save also writes what the failed ones
  // could not.
  EXPECT_EQ(StoreService(dir).open("U2/L8P7", "game").all().size(), 3u);
}

TEST(StoreDefaultDir, FollowsTheDataHomeSetting) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Unset and empty are different states, so the flags remember which it was. The values are
  // copied because setenv may invalidate the pointers from getenv.
  const bool hadXdg = xdg, hadHome = home;
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  ::setenv("HOME", "/home/alumno", 1);
  ::setenv("XDG_DATA_HOME", "/srv/datos", 1);
  EXPECT_EQ(StoreService::defaultDir(), fs::path("/srv/datos/curso-ingles"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative data home counts as unset, so the folder under HOME is used.
  EXPECT_EQ(StoreService::defaultDir(), fs::path("/home/alumno/.local/share/curso-ingles"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(StoreService::defaultDir(), fs::path("/home/alumno/.local/share/curso-ingles"));
  hadXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  hadHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace rt
