#pragma once
#include <cstdint>
#include <memory>

#include "runtime/stage.hpp"

namespace rt {

// Lays out every text field that the stage shows, as a frame would draw it, without drawing:
// a field whose text does not fit its box is reported (`text-overflow`) as the window's own
// drawing would report it. For a host that draws no frames, such as the test driver.
class TextFitCheck {
 public:
  TextFitCheck();
  ~TextFitCheck();
  TextFitCheck(const TextFitCheck&) = delete;
  TextFitCheck& operator=(const TextFitCheck&) = delete;

  void check(Stage& stage);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
