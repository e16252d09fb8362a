#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/report.hpp"
#include "testsupport/temp_dir.hpp"

namespace rt::test {

// A headless run with a temporary store and content folder.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    std::filesystem::create_directories(dir_ / "content");
    HeadlessHost::Options o;
    o.storeDir = dir_ / "stores";
    o.contentDir = dir_ / "content";
    host_ = std::make_unique<HeadlessHost>(o);
    setReportSink([this](Fault f, const std::string&) { reports.push_back(f); });
  }
  ~RuntimeTest() override {
    host_.reset();
    setReportSink({});
  }
  Runtime& rt() { return host_->runtime(); }
  Stage& stage() { return rt().stage(); }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) host_->tick();
  }
  // Moves the pointer there, presses and releases.
  void click(double x, double y) {
    rt().pointerMove(x, y);
    rt().pointerDown(x, y);
    rt().pointerUp(x, y);
  }
  std::filesystem::path contentDir() const { return dir_ / "content"; }

  testsupport::TempDir dir_{"rt-test"};
  std::unique_ptr<HeadlessHost> host_;
  std::vector<Fault> reports;  // the content faults reported so far
};

// A clip of `frames` frames whose every frame script logs "<name>:<frame>".
inline std::shared_ptr<Clip> loggingClip(const std::string& name, int frames,
                                         std::vector<std::string>& log) {
  auto c = std::make_shared<Clip>(frames);
  c->name = name;
  for (int f = 1; f <= frames; ++f)
    c->frameScript(f, [&log, name, f] { log.push_back(name + ":" + std::to_string(f)); });
  return c;
}

// A clip of `frames` empty frames, each a rest frame: a stand-in for a state clip.
inline std::shared_ptr<Clip> restingClip(int frames) {
  auto c = std::make_shared<Clip>(frames);
  c->restOnEveryFrame();
  return c;
}

inline std::shared_ptr<Clip> box(double x, double y, double w, double h) {
  auto c = std::make_shared<Clip>();
  c->graphics().beginFill(0x808080);
  c->graphics().drawRect(0, 0, w, h);
  c->x = x;
  c->y = y;
  return c;
}

}  // namespace rt::test
