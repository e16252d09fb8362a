/*
 * Turns an installed JSON manifest and a registered factory into a running movie. Loader::load
 * just records the request and queues a job; MovieLoader::poll later hands the job to
 * Loader::finish, which reads the manifest, builds the clip, registers its sounds and adds it as a
 * child. A ticket counter in the loader, copied into the job, tells a current request from an
 * outdated one. The factory is looked up in finish, so it has to be registered by then, not by the
 * time of load.
 */
#include "runtime/loader.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/runtime.hpp"

namespace rt {

namespace {
// Library paths stay inside the installation folder: relative, no "..", no empty parts.
bool safeRelativePath(const std::string& p) {
  // A backslash separates parts on Windows but is an ordinary character elsewhere, so it is
  // refused everywhere. An embedded NUL would cut the name short once it is passed on as a C
  // string.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos ||
      p.find('\0') != std::string::npos)
    return false;
  // Whole parts are compared: "a/../b.png" is refused, while "a..b.png" passes.
  for (const auto& part : std::filesystem::path(p))
    if (part == ".." || part == ".") return false;
  return true;
}
}  // namespace

std::optional<MovieManifest> readManifest(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot open " + file.string();
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parseManifest(buffer.str(), file.string(), why);
}

std::optional<MovieManifest> parseManifest(std::string_view text, const std::string& source,
                                           std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<MovieManifest> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // With the last argument false, malformed text gives a discarded value instead of an exception.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object: " + source);
  MovieManifest m;
  // The contains test comes first because operator[] on a non-const object would insert a missing
  // key. The integer test also turns away 1.0, which would compare equal to 1.
  if (!doc.contains("format") || !doc["format"].is_number_integer() || doc["format"] != 1)
    return fail("unsupported format in " + source);
  if (!doc.contains("name") || !doc["name"].is_string()) return fail("no name in " + source);
  m.name = doc["name"];
  if (doc.contains("library")) {
    if (!doc["library"].is_object()) return fail("library is not an object");
    for (auto& [key, entry] : doc["library"].items()) {
      if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string() ||
          !entry.contains("file") || !entry["file"].is_string())
        return fail("bad library entry '" + key + "'");
      MovieManifest::Entry e{entry["kind"], entry["file"]};
      if (e.kind != "image" && e.kind != "sound" && e.kind != "video")
        return fail("unknown kind of library entry '" + key + "'");
      if (!safeRelativePath(e.file)) return fail("library path outside the installation: " + key);
      m.library[key] = std::move(e);
    }
  }
  return m;
}

MovieLoader::MovieLoader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

void MovieLoader::registerMovie(const std::string& path, Factory make) {
  factories_[path] = std::move(make);
}

bool MovieLoader::registered(const std::string& path) const { return factories_.count(path) > 0; }

std::vector<std::string> MovieLoader::registeredPaths() const {
  std::vector<std::string> out;
  for (auto& [p, f] : factories_) out.push_back(p);
  return out;
}

void MovieLoader::registerLibrary(Clip& root, const std::string& path, const MovieManifest& manifest) {
  Mixer& mixer = Runtime::current().mixer();
  for (auto& [key, entry] : manifest.library) {
    if (entry.kind != "sound") continue;
    const auto file = contentDir_ / entry.file;
    // A missing file does not fail the load: its key is still registered, with an empty file name.
    mixer.registerSound(path, key, std::filesystem::exists(file) ? file.string() : std::string{});
  }
  root.library = path;
  root.markMovieRoot();
}

bool MovieLoader::adoptLibrary(Clip& root, const std::string& path, std::string* why) {
  const auto manifest = readManifest(contentDir_ / (path + ".movie"), why);
  if (!manifest) return false;
  registerLibrary(root, path, *manifest);
  return true;
}

bool MovieLoader::poll() {
  std::vector<Job> jobs;
  // Callbacks may call load again, which appends to queue_; swapping it out first keeps this
  // loop's iterators valid and leaves such loads for the next poll.
  jobs.swap(queue_);
  bool delivered = false;
  for (auto& job : jobs) {
    auto loader = job.loader.lock();
    // Two loads in a row queue tickets 1 and 2 while ticket_ is 2, so the first job is skipped and
    // the second finishes.
    if (!loader || loader->ticket_ != job.ticket) continue;  // replaced or unloaded meanwhile
    delivered = true;
    Runtime::current().dispatch([&] { loader->finish(*this); });
  }
  return delivered;
}

void Loader::load(const std::string& moviePath, std::function<void(Clip&)> onComplete,
                  std::function<void(const std::string&)> onIoError) {
  pendingPath_ = moviePath;
  onComplete_ = std::move(onComplete);
  onIoError_ = std::move(onIoError);
  ++ticket_;
  Runtime::current().movies().queue_.push_back(
      {std::static_pointer_cast<Loader>(shared_from_this()), ticket_});
}

void Loader::finish(MovieLoader& movies) {
  // These are copies because a callback may call load on this same loader, which overwrites the
  // members while the function is still running.
  auto onError = onIoError_;
  auto onComplete = onComplete_;
  const std::string path = pendingPath_;
  std::string why;
  auto manifest = readManifest(movies.contentDir_ / (path + ".movie"), &why);
  auto factory = movies.factories_.find(path);
  if (manifest && factory == movies.factories_.end()) {
    why = "no movie is registered as " + path;
    manifest.reset();
  }
  if (!manifest) {
    if (onError) onError(why);
    return;
  }
  // The new movie is built before the old one is unloaded, so a failure up to here leaves the
  // present content in place.
  std::shared_ptr<Clip> movie = factory->second();
  if (!movie) {
    if (onError) onError("the movie " + path + " could not be built");
    return;
  }
  // Unloading must precede registerLibrary: when a path is loaded over itself, forgetLibrary would
  // otherwise drop the sounds just registered.
  if (content_) unloadAndStop();
  movies.registerLibrary(*movie, path, *manifest);
  path_ = path;
  manifest_ = std::move(manifest);
  content_ = movie;
  addChild(movie);
  if (onComplete) onComplete(*movie);
}

void Loader::unloadAndStop() {
  ++ticket_;  // a load still on its way is dropped
  if (!content_) return;
  // Emptying content_ first makes a nested call return early, while the local pointer keeps the
  // movie alive through the steps below.
  auto movie = std::move(content_);
  Runtime& rt = Runtime::current();
  rt.releaseTree(*movie);
  // The movie may have been moved to another parent since, so it is removed just when it is still
  // a child here.
  if (movie->parent() == this) removeChild(*movie);
  rt.mixer().forgetLibrary(path_);
  rt.keepUntilDispatchEnds(movie);
  manifest_.reset();
  path_.clear();
}

}  // namespace rt
