#pragma once
// Tests of the course's movies as the course loads them: from the installed movie files, each
// with its library, on a headless stage of their own, every content report kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/course.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/loader.hpp"
#include "runtime/report.hpp"
#include "runtime/runtime.hpp"
#include "runtime/stage.hpp"
#include "testsupport/temp_dir.hpp"

namespace curso::test {

// A test's name from its movie path: "U2/L1P7" gives "U2_L1P7".
inline std::string nombreDePelicula(const ::testing::TestParamInfo<std::string>& i) {
  std::string n = i.param;
  std::replace(n.begin(), n.end(), '/', '_');
  return n;
}

class PeliculaInstalada : public ::testing::TestWithParam<std::string> {
 protected:
  PeliculaInstalada() {
    rt::HeadlessHost::Options o;
    o.storeDir = dir_ / "stores";
    o.contentDir = COURSE_CONTENT_DIR;
    host_ = std::make_unique<rt::HeadlessHost>(o);
    rt::setReportSink([this](rt::Fault, const std::string& what) { reports_.push_back(what); });
    registrarPeliculas(host_->runtime().movies());
  }
  ~PeliculaInstalada() override {
    host_.reset();
    rt::setReportSink({});
  }

  // A fresh copy of the movie on each call, the one before taken off the stage.
  rt::Clip& carga(const std::string& ruta) {
    if (loader_) host_->runtime().stage().removeChild(*loader_);
    loader_ = std::make_shared<rt::Loader>();
    host_->runtime().stage().addChild(loader_);
    loader_->load(ruta, [](rt::Clip&) {}, [](const std::string& why) { ADD_FAILURE() << why; });
    host_->runtime().betweenFrames();
    return *loader_->content();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) host_->tick();
  }

  testsupport::TempDir dir_{"pelicula"};
  std::unique_ptr<rt::HeadlessHost> host_;
  std::shared_ptr<rt::Loader> loader_;
  std::vector<std::string> reports_;
};

}  // namespace curso::test
