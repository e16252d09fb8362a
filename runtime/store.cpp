#include "runtime/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "runtime/value_json.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 256;  // deeper files count as corrupt: copies of them recurse

// Every byte outside [A-Za-z0-9_-] becomes %XX, so "." and "/" never reach the file system and
// distinct names give distinct files.
std::string encodeName(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string errorText(int err) { return std::strerror(err); }

// Creates the missing folders of `dir`, each private to the user. Returns 0 or an errno.
int makeFolders(const fs::path& dir) {
  fs::path at;
  for (const auto& part : dir) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) == 0) continue;
    const int err = errno;  // an existing folder may also answer EACCES or EROFS
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0) return err;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  }
  return 0;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads a whole file; nothing when it is absent (errno ENOENT) or unreadable.
std::optional<std::string> readAll(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

std::optional<Value::Map> parseStore(std::string_view text) {
  bool tooDeep = false;
  const auto guard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  auto parsed = nlohmann::json::parse(text, guard, /*allow_exceptions=*/false);
  if (tooDeep || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return fromJson(parsed).asMap();
}

std::string formatStore(const Value::Map& values) {
  // Text that is not valid UTF-8 is stored with replacement characters instead of failing.
  return toJson(Value(values)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// ---- LocalStore ------------------------------------------------------------------------------

LocalStore::LocalStore(fs::path file) : file_(std::move(file)) { load(); }

void LocalStore::report(const std::string& what) {
  std::cerr << "store " << file_.string() << ": " << what << '\n';
}

namespace {

// The temporary file of a save that never finished: "<store file>.tmp-<pid>-<n>", whose writer
// is gone. This process's own are left alone, and so is one whose number is taken now.
bool isStaleTemp(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix)) return false;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view pid = rest.substr(0, dash), n = rest.substr(dash + 1);
  const auto digits = [](std::string_view d, std::size_t most) {
    return !d.empty() && d.size() <= most && std::all_of(d.begin(), d.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
  };
  if (!digits(pid, 9) || !digits(n, 10)) return false;
  const pid_t writer = std::stoi(std::string(pid));
  return writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

}  // namespace

void LocalStore::removeStaleTemps() {
  const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const std::string prefix = file_.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    struct stat st {};
    if (isStaleTemp(p.filename().string(), prefix) && ::lstat(p.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode))
      ::unlink(p.c_str());
  }
}

void LocalStore::load() {
  removeStaleTemps();
  errno = 0;
  const auto text = readAll(file_);
  if (!text) {
    if (errno == ENOENT) return;
    unread_ = true;
    report("cannot read (" + errorText(errno) +
           "); starting empty, and this run's changes are not written over it");
    return;
  }
  auto values = parseStore(*text);
  if (!values) {
    setAside();
    return;
  }
  data_ = std::move(*values);
}

// Moves a corrupt file out of the way, to the first free "<file>.corrupt-<n>", so that nothing
// written later destroys what someone may want to look at.
void LocalStore::setAside() {
  for (int n = 1;; ++n) {
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(file_.c_str(), aside.c_str()) == 0)
      report("not a JSON object; kept as " + aside.filename().string() + ", starting empty");
    else
      report("not a JSON object and cannot be kept aside (" + errorText(errno) +
             "); starting empty");
    return;
  }
}

std::optional<Value> LocalStore::get(const std::string& key) const {
  const auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

void LocalStore::set(const std::string& key, Value value) {
  const auto it = data_.find(key);
  if (it != data_.end() && it->second == value && !writeFailed_) return;
  data_[key] = std::move(value);
  save();
}

void LocalStore::remove(const std::string& key) {
  if (data_.erase(key) != 0 || writeFailed_) save();
}

void LocalStore::clear() {
  if (!data_.empty() || writeFailed_) {
    data_.clear();
    save();
  }
}

// Temp file in the same folder, write, fsync, rename over the old file, fsync the folder: the
// file on disk is always either the old store or the new one.
void LocalStore::save() {
  if (unread_) return;  // said when it was opened
  const std::string bytes = formatStore(data_);
  const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  static unsigned counter = 0;
  fs::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

  const auto fail = [&](const std::string& step, int err, bool removeTemp) {
    if (removeTemp) ::unlink(temp.c_str());
    if (!writeFailed_) report("cannot write (" + step + ": " + errorText(err) + ")");
    writeFailed_ = true;
  };

  if (const int err = makeFolders(dir); err != 0) return fail("folder", err, false);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("create", errno, false);
  if (!writeAll(fd, bytes)) {
    const int err = errno ? errno : EIO;
    ::close(fd);
    return fail("write", err, true);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("sync", err, true);
  }
  if (::close(fd) != 0) return fail("close", errno, true);
  if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("rename", errno, true);
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);  // the rename is done; a folder that cannot be synced changes nothing more
    ::close(dfd);
  }
  writeFailed_ = false;
}

// ---- StoreService ----------------------------------------------------------------------------

StoreService::StoreService(fs::path dir) : dir_(std::move(dir)) {}

fs::path StoreService::defaultDir() {
  constexpr const char* kApp = "curso-ingles";
  // Relative values of the variables are to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / kApp;
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir && *pw->pw_dir == '/' ? pw->pw_dir : nullptr;
  }
  if (!home) return fs::path(".local") / "share" / kApp;
  return fs::path(home) / ".local" / "share" / kApp;
}

fs::path StoreService::fileFor(const std::string& movie, const std::string& storeName) const {
  // "." cannot occur in an encoded name, so it separates the two unambiguously.
  return dir_ / (encodeName(movie) + "." + encodeName(storeName) + ".json");
}

LocalStore& StoreService::open(const std::string& movie, const std::string& storeName) {
  auto& slot = open_[{movie, storeName}];
  if (!slot) slot = std::make_unique<LocalStore>(fileFor(movie, storeName));
  return *slot;
}

}  // namespace rt
