#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.hpp"

namespace rt {

// The installed file of a content movie: its library of artwork, sounds and videos.
struct MovieManifest {
  struct Entry {
    std::string kind;  // "image", "sound" or "video"
    std::string file;  // relative to the installation folder; may be absent on disk
  };
  int format = 1;
  std::string name;
  std::map<std::string, Entry> library;
};

// Reads and checks a manifest; on failure returns nothing and says why.
std::optional<MovieManifest> readManifest(const std::filesystem::path& file, std::string* why);
// The same for a manifest's text; `source` names it in the reasons.
std::optional<MovieManifest> parseManifest(std::string_view text, const std::string& source,
                                           std::string* why);

// Content movies are compiled in and registered by path ("U2/L1P1"); the loader builds them
// once their installed manifest has been read.
class MovieLoader {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  explicit MovieLoader(std::filesystem::path contentDir);
  void registerMovie(const std::string& path, Factory make);
  bool registered(const std::string& path) const;
  std::vector<std::string> registeredPaths() const;

  // Makes `root` the main timeline of the movie `path`: reads its installed manifest and
  // registers its library, as a load does. For a movie that is not loaded, like the shell.
  // False (and why) when the manifest cannot be used; the root is then left as it was.
  bool adoptLibrary(Clip& root, const std::string& path, std::string* why);
  // Finishes the loads that were asked for since the last call (between frames).
  bool poll();  // false: nothing was due
  bool busy() const { return !queue_.empty(); }

 private:
  friend class Loader;
  struct Job {
    std::weak_ptr<class Loader> loader;
    std::uint64_t ticket;
  };
  void registerLibrary(Clip& root, const std::string& path, const MovieManifest& manifest);
  std::filesystem::path contentDir_;
  std::map<std::string, Factory> factories_;
  std::vector<Job> queue_;
};

// A display object that holds at most one content movie.
class Loader : public Container {
 public:
  std::string_view kind() const override { return "loader"; }
  unsigned typeBits() const override { return Container::typeBits() | type_bit::Loader; }

  // Loads the movie between frames; exactly one of the callbacks follows, unless the load is
  // replaced or the loader unloaded first.
  void load(const std::string& moviePath, std::function<void(Clip&)> onComplete,
            std::function<void(const std::string& why)> onIoError);
  // Stops everything the movie started (timers, sounds, requests, listeners, drags), then
  // removes it. It is freed once the current dispatch has returned.
  void unloadAndStop();

  Clip* content() const { return content_.get(); }
  const std::string& moviePath() const { return path_; }
  const MovieManifest* manifest() const { return manifest_ ? &*manifest_ : nullptr; }

 private:
  friend class MovieLoader;
  void finish(MovieLoader& movies);
  std::string path_, pendingPath_;
  std::uint64_t ticket_ = 0;
  std::function<void(Clip&)> onComplete_;
  std::function<void(const std::string&)> onIoError_;
  std::shared_ptr<Clip> content_;
  std::optional<MovieManifest> manifest_;
};

template <>
struct TypeBitOf<Loader> {
  static constexpr unsigned value = type_bit::Loader;
};

}  // namespace rt
