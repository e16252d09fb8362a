#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/value.hpp"

namespace rt {

// The values a store file's text holds, and how many of its keys were left out because their
// value cannot be held: a number out of range, text (a key's too) that is not UTF-8 or holds a
// lone surrogate, or nesting deeper than any store is written. Nothing when the text is not a
// JSON object.
struct StoreContents {
  Value::Map values;
  int leftOut = 0;
};
std::optional<StoreContents> parseStore(std::string_view text);
// The text of a store file holding `values` (text that is not UTF-8 gets replacement characters).
std::string formatStore(const Value::Map& values);

// One persistent key-value store: a JSON object in one file, read when opened and written
// through at once on every change. A key whose value cannot be held is left out, and the others
// are read. Anything at the file's path that is not a regular file (which is never opened, so
// that nothing waits on a FIFO or reads a device without end), or a file over kMaxFileBytes, or
// one that does not hold a JSON object, reads as empty and is kept aside. A failing write, and a
// change that would take the file over kMaxFileBytes, keep the old file and the values in
// memory. A file that exists but cannot be read is never written over: that run's values stay
// in memory only. Opening it removes the temporary files of its saves that a process ended
// before they were done.
class LocalStore {
 public:
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  explicit LocalStore(std::filesystem::path file);

  std::optional<Value> get(const std::string& key) const;
  void set(const std::string& key, Value value);
  void remove(const std::string& key);
  void clear();
  const Value::Map& all() const { return data_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void removeStaleTemps();
  void setAside(const std::string& why);
  void save();
  void report(const std::string& what);

  std::filesystem::path file_;
  Value::Map data_;
  bool writeFailed_ = false;  // also keeps a run of failures to one report
  bool unread_ = false;       // the file is there but could not be read: it is left alone
};

// The stores of every content movie under one folder: one file per (movie, store name), so that
// each movie's store of a given name is its own.
class StoreService {
 public:
  explicit StoreService(std::filesystem::path dir);
  // $XDG_DATA_HOME/curso-ingles, or ~/.local/share/curso-ingles.
  static std::filesystem::path defaultDir();
  // The same store object for the same names for the life of the service.
  LocalStore& open(const std::string& movie, const std::string& storeName);

  // The file that holds a store: both names encoded so that none can leave the folder.
  std::filesystem::path fileFor(const std::string& movie, const std::string& storeName) const;

 private:
  std::filesystem::path dir_;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<LocalStore>> open_;
};

}  // namespace rt
