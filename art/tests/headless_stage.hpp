#pragma once
// A headless run whose stage shows artwork, and the pictures the renderer makes of it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/headless_host.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/stage.hpp"
#include "testsupport/temp_dir.hpp"

namespace art::test {

class HeadlessStage {
 public:
  HeadlessStage() {
    rt::HeadlessHost::Options o;
    o.storeDir = dir_ / "stores";
    o.contentDir = dir_ / "content";
    std::filesystem::create_directories(o.contentDir);
    host_ = std::make_unique<rt::HeadlessHost>(o);
  }
  rt::HeadlessHost& host() { return *host_; }
  rt::Stage& stage() { return host_->runtime().stage(); }

 private:
  testsupport::TempDir dir_{"art"};
  std::unique_ptr<rt::HeadlessHost> host_;
};

// The renderer's pixels as plain 0xRRGGBB colours (the stage is opaque).
inline std::vector<std::uint32_t> pixelsOf(const rt::Renderer& r) {
  std::vector<std::uint32_t> out;
  out.reserve(static_cast<std::size_t>(r.width()) * r.height());
  for (int y = 0; y < r.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(r.pixels() + y * r.stride());
    for (int x = 0; x < r.width(); ++x) out.push_back(row[x] & 0xFFFFFF);
  }
  return out;
}

}  // namespace art::test
