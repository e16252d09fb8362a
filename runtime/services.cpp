#include "runtime/services.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace rt {

// ---- StageSettings ---------------------------------------------------------------------------

void StageSettings::announce() {
  if (changed) changed();
}

void StageSettings::setQuality(RenderQuality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  announce();
}

void StageSettings::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  announce();
}

void StageSettings::setCursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  announce();
}

void StageSettings::onResize(OwnerId owner, std::string key, std::function<void(int, int)> fn) {
  for (auto& l : listeners_) {
    if (l.owner == owner && l.key == key) {
      l.fn = std::move(fn);
      return;
    }
  }
  listeners_.push_back({nextSeq_++, owner, std::move(key), std::move(fn)});
}

void StageSettings::offResize(OwnerId owner, const std::string& key) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner && l.key == key; });
}

void StageSettings::releaseOwner(OwnerId owner) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
}

void StageSettings::notifyResize(int w, int h) {
  // Walk by sequence number, looking each listener up again, because a listener may change the
  // list under us.
  const std::uint64_t end = nextSeq_;
  std::uint64_t after = 0;
  for (;;) {
    const auto next = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
      return l.seq > after && l.seq < end;
    });
    if (next == listeners_.end()) return;
    after = next->seq;
    auto fn = next->fn;  // the listener may remove itself while it runs
    if (fn) fn(w, h);
  }
}

// ---- AppServices -----------------------------------------------------------------------------

bool isWebUrl(const std::string& url) {
  // No blank or control character anywhere: a browser or launcher must get one unambiguous word.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
      }))
    return false;
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  // The authority runs to the first "/", "?" or "#"; its host (after any "user@", before any
  // ":port") must not be empty.
  const std::string_view rest = std::string_view(url).substr(colon + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const auto at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.starts_with('[')) {  // an IPv6 literal
    const auto close = host.find(']');
    return close != std::string_view::npos && close > 1;
  }
  return !host.empty() && host.front() != ':';
}

AppServices::AppServices(AppBackend& backend) : backend_(backend) {}

void AppServices::exit() { backend_.exit(); }

AppServices::Opened AppServices::openUrl(const std::string& url) {
  if (!isWebUrl(url)) return Opened::Refused;
  return backend_.openUrl(url) ? Opened::Yes : Opened::NoBrowser;
}

}  // namespace rt
