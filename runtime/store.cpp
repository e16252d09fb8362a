#include "runtime/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "runtime/utf8.hpp"
#include "runtime/value_json.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 256;  // deeper values are left out: copies of them recurse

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

// What a store's path holds.
struct StoreFile {
  enum class State { Absent, Unreadable, NotARegularFile, TooLarge, Read } state;
  std::string text{};  // when Read
  int error = 0;       // when Unreadable
};

// Reads a store file, following a link as any open does. Only a regular file is opened: a FIFO
// would keep the open waiting for a writer, a device may never end and opening one may act on
// it. Should the path become something else between the check and the open, O_NONBLOCK keeps
// the open from waiting and fstat tells. No more than the cap and one byte is read.
StoreFile readStoreFile(const fs::path& file) {
  using State = StoreFile::State;
  const auto failed = [](int err) {
    return err == ENOENT ? StoreFile{State::Absent} : StoreFile{State::Unreadable, {}, err};
  };
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return {State::NotARegularFile};
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  StoreFile out{State::Read};
  if (::fstat(fd, &st) != 0) {
    out = failed(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.state = State::NotARegularFile;
  } else {
    char buf[8192];
    while (out.text.size() <= LocalStore::kMaxFileBytes) {
      const std::size_t most = std::min(sizeof buf, LocalStore::kMaxFileBytes + 1 - out.text.size());
      const ssize_t n = ::read(fd, buf, most);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out = failed(errno);
        break;
      }
      if (n == 0) break;
      out.text.append(buf, static_cast<std::size_t>(n));
    }
    if (out.text.size() > LocalStore::kMaxFileBytes) out = {State::TooLarge};
  }
  ::close(fd);
  return out;
}

// The JSON reader stops at the first number it cannot hold and the first string that is not
// UTF-8 or holds a lone surrogate. So that such a token costs only the key it is in, the reader
// is given a copy of the text in which each of them is made readable (an out-of-range number
// becomes 0, a bad byte '?' and a lone surrogate escape \u003f), with everything else as it
// was, broken syntax included. `bad` marks them by their place among the text's strings (keys
// too) and numbers, the order in which the reader reports those.
struct ReadableText {
  std::string text;
  std::vector<bool> bad;
};

bool isNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The value of the four hex digits at s[at], or -1.
int hex4(std::string_view s, std::size_t at) {
  if (at + 4 > s.size()) return -1;
  int v = 0;
  for (std::size_t k = at; k < at + 4; ++k) {
    const char c = s[k];
    const int d = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The string token that starts at in[at] ('"'), made readable; whether it had to be.
bool copyString(std::string_view in, std::size_t& at, std::string& out) {
  std::size_t end = at + 1;
  while (end < in.size() && in[end] != '"') end += in[end] == '\\' ? 2 : 1;
  end = std::min(end + 1, in.size());
  std::string_view token = in.substr(at, end - at);
  at = end;
  std::string s = replaceInvalidUtf8(token);  // U+FFFD is readable; the reader checks nothing else here
  bool bad = s != token;
  for (std::size_t k = 0; k + 1 < s.size();) {
    if (s[k] != '\\') {
      ++k;
    } else if (s[k + 1] != 'u') {
      k += 2;
    } else {
      const int unit = hex4(s, k + 2);
      const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
      if (high && s.compare(k + 6, 2, "\\u") == 0 && hex4(s, k + 8) >= 0xDC00 &&
          hex4(s, k + 8) <= 0xDFFF) {
        k += 12;  // a pair
      } else if (high || low) {
        s.replace(k, 6, "\\u003f");
        bad = true;
        k += 6;
      } else {
        k += 2;  // a plain escape, or broken: the reader judges
      }
    }
  }
  out += s;
  return bad;
}

// The number token that starts at in[at], made readable; whether it had to be. A token that
// strtod does not read whole is broken syntax, left to the reader.
bool copyNumber(std::string_view in, std::size_t& at, std::string& out) {
  std::size_t end = at;
  while (end < in.size() && isNumberByte(in[end])) ++end;
  const std::string token(in.substr(at, end - at));
  at = end;
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);  // whatever the course's locale
  char* stop = nullptr;
  const bool overflows = std::isinf(::strtod_l(token.c_str(), &stop, c)) &&
                         stop == token.c_str() + token.size();
  out += overflows ? "0" : token;
  return overflows;
}

ReadableText readable(std::string_view in) {
  ReadableText r;
  r.text.reserve(in.size());
  for (std::size_t at = 0; at < in.size();) {
    const char c = in[at];
    if (c == '"')
      r.bad.push_back(copyString(in, at, r.text));
    else if (c == '-' || (c >= '0' && c <= '9'))
      r.bad.push_back(copyNumber(in, at, r.text));
    else
      r.text += in[at++];
  }
  return r;
}

// Builds a store's values from the reader's events. The store's object is depth 1; each of its
// keys is built apart, and left out when the key or a token in its value is bad or the value
// nests deeper than kMaxDepth. Anything but an object at the top fails the read.
class StoreBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit StoreBuilder(const std::vector<bool>& bad) : bad_(bad) {}
  StoreContents result;

  bool null() override { return add(nullptr, false); }
  bool boolean(bool b) override { return add(b, false); }
  bool number_integer(number_integer_t n) override { return add(n, nextIsBad()); }
  bool number_unsigned(number_unsigned_t n) override { return add(fromJson(n), nextIsBad()); }
  bool number_float(number_float_t n, const string_t&) override { return add(n, nextIsBad()); }
  bool string(string_t& s) override { return add(std::move(s), nextIsBad()); }
  bool binary(binary_t&) override { return false; }  // not in JSON text
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    const bool bad = nextIsBad();
    if (depth_ == 1) {
      key_ = std::move(k);
      spoiled_ = bad;
    } else if (!(spoiled_ |= bad)) {
      open_.back().key = std::move(k);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Open {
    bool isMap;
    Value::List list;
    Value::Map map;
    std::string key;  // of the next value in a map
  };

  bool nextIsBad() { return next_ < bad_.size() && bad_[next_++]; }

  bool add(Value v, bool bad) {
    if (depth_ == 0) return false;  // a value at the top: no object
    spoiled_ |= bad;
    if (depth_ == 1) return endKey(std::move(v));
    if (spoiled_) return true;
    Open& o = open_.back();
    if (o.isMap)
      o.map.insert_or_assign(std::move(o.key), std::move(v));
    else
      o.list.push_back(std::move(v));
    return true;
  }
  bool open(bool isMap) {
    if (depth_ == 0 && !isMap) return false;
    if (++depth_ == 1) return true;  // the store's object
    spoiled_ |= depth_ > kMaxDepth;
    if (!spoiled_) open_.push_back({isMap, {}, {}, {}});
    return true;
  }
  bool close() {
    if (--depth_ == 0) return true;
    if (spoiled_) return depth_ == 1 ? endKey({}) : true;
    Open o = std::move(open_.back());
    open_.pop_back();
    return add(o.isMap ? Value(std::move(o.map)) : Value(std::move(o.list)), false);
  }
  bool endKey(Value v) {
    if (spoiled_)
      ++result.leftOut;
    else
      result.values.insert_or_assign(std::move(key_), std::move(v));
    open_.clear();
    return true;
  }

  const std::vector<bool>& bad_;
  std::size_t next_ = 0;
  int depth_ = 0;
  std::string key_;       // the key at depth 1 whose value is being read
  bool spoiled_ = false;  // it is left out
  std::vector<Open> open_;
};

}  // namespace

std::optional<StoreContents> parseStore(std::string_view text) {
  const ReadableText r = readable(text);
  StoreBuilder builder(r.bad);
  if (!nlohmann::json::sax_parse(r.text, &builder)) return std::nullopt;
  return std::move(builder.result);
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
  StoreFile read = readStoreFile(file_);
  switch (read.state) {
    case StoreFile::State::Absent: return;
    case StoreFile::State::Unreadable:
      unread_ = true;
      report("cannot read (" + errorText(read.error) +
             "); starting empty, and this run's changes are not written over it");
      return;
    case StoreFile::State::NotARegularFile: return setAside("not a regular file");
    case StoreFile::State::TooLarge:
      return setAside("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    case StoreFile::State::Read: break;
  }
  auto parsed = parseStore(read.text);
  if (!parsed) return setAside("not a JSON object");
  if (parsed->leftOut > 0)
    report(std::to_string(parsed->leftOut) +
           " key(s) left out, their value cannot be read; the others are kept");
  data_ = std::move(parsed->values);
}

// Moves a corrupt file out of the way, to the first free "<file>.corrupt-<n>", so that nothing
// written later destroys what someone may want to look at.
void LocalStore::setAside(const std::string& why) {
  for (int n = 1;; ++n) {
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(n);
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(file_.c_str(), aside.c_str()) == 0)
      report(why + "; kept as " + aside.filename().string() + ", starting empty");
    else
      report(why + " and cannot be kept aside (" + errorText(errno) + "); starting empty");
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

  if (bytes.size() > kMaxFileBytes) return fail("size", EFBIG, false);  // it would not be read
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
