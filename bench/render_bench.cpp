// Drawing one frame of a full 980 x 560 stage: 200 shapes and 40 text fields (goal: < 4 ms);
// laying out long wrapped text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/render/renderer.hpp"

namespace {

// A busy screen: filled and outlined shapes of every kind, some turned, scaled or faded, in
// nested clips, and a mix of plain, HTML and wrapped text.
void buildStage(rt::Stage& stage) {
  auto background = std::make_shared<rt::Shape>();
  background->graphics().beginFill(0xEEF4FF);
  background->graphics().drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
  stage.addChild(background);

  for (int g = 0; g < 20; ++g) {
    auto clip = std::make_shared<rt::Clip>();
    clip->x = 20 + (g % 5) * 190;
    clip->y = 20 + (g / 5) * 130;
    if (g % 4 == 1) clip->rotation = 5;
    if (g % 4 == 2) clip->scaleX = clip->scaleY = 0.9;
    for (int k = 0; k < 10; ++k) {  // 200 shapes in all
      auto s = std::make_shared<rt::Shape>();
      auto& gr = s->graphics();
      const std::uint32_t color = 0x102030u * static_cast<std::uint32_t>(k + 1) + 0x405060u * g;
      s->x = (k % 5) * 34;
      s->y = (k / 5) * 50;
      if (k % 3 == 0) gr.lineStyle(2, 0x333333);
      if (k == 4) {
        rt::Fill f;
        f.kind = rt::Fill::Kind::Linear;
        f.x1 = 30;
        f.stops = {{0xFF0000, 1, 0}, {0x0000FF, 1, 1}};
        gr.beginGradientFill(f);
      } else {
        gr.beginFill(color & 0xFFFFFF);
      }
      switch (k % 4) {
        case 0: gr.drawRect(0, 0, 30, 30); break;
        case 1: gr.drawCircle(15, 15, 15); break;
        case 2: gr.drawRoundRect(0, 0, 30, 40, 8); break;
        case 3: gr.drawEllipse(0, 0, 30, 20); break;
      }
      gr.endFill();
      if (k == 7) s->alpha = 0.6;
      clip->addChild(s);
    }
    stage.addChild(clip);
  }

  for (int t = 0; t < 40; ++t) {
    auto field = std::make_shared<rt::TextField>(180, 24);
    field->x = 20 + (t % 5) * 190;
    field->y = 100 + (t / 5) * 56;
    field->format.size = 12 + t % 5;
    if (t % 4 == 0) {
      field->setHtmlText("<b>Lesson " + std::to_string(t) +
                         "</b> <font color=\"#CC0000\">score</font> <i>" +
                         std::to_string(t * 100) + "</i>");
    } else if (t % 4 == 1) {
      field->boxHeight = 40;
      field->multiline = field->wordWrap = true;
      field->setText("Where are you from? I am from Mexico, and you?");
    } else {
      field->setText("Question " + std::to_string(t) + ": What is your name?");
    }
    if (t % 3 == 0) field->border = field->background = true;
    if (t % 5 == 2) field->format.align = rt::TextFormat::Align::Centre;
    stage.addChild(field);
  }
}

void BM_RenderFullStage(benchmark::State& state) {
  rt::HeadlessHost::Options o;
  o.storeDir = std::filesystem::temp_directory_path() / "render-bench-stores";
  rt::HeadlessHost host(o);
  buildStage(host.runtime().stage());
  rt::Renderer renderer;
  const auto quality = static_cast<rt::RenderQuality>(state.range(0));
  renderer.render(host.runtime().stage(), quality);  // lays out the text once
  // The background moves a whole pixel each frame: the whole stage is drawn again, from the
  // pictures kept of it.
  rt::DisplayObject& background = *host.runtime().stage().children().front();
  for (auto _ : state) {
    background.x = background.x == 0 ? 1 : 0;
    renderer.render(host.runtime().stage(), quality);
    benchmark::DoNotOptimize(renderer.pixels());
  }
  state.SetLabel(quality == rt::RenderQuality::Low ? "low quality" : "high quality");
}
BENCHMARK(BM_RenderFullStage)
    ->Arg(static_cast<int>(rt::RenderQuality::High))
    ->Arg(static_cast<int>(rt::RenderQuality::Low))
    ->Unit(benchmark::kMillisecond);

// The worst case for the picture cache: every shape moves by a fraction of a pixel each frame,
// so none is drawn from a kept image.
void BM_RenderFullStageAllMoving(benchmark::State& state) {
  rt::HeadlessHost::Options o;
  o.storeDir = std::filesystem::temp_directory_path() / "render-bench-stores";
  rt::HeadlessHost host(o);
  rt::Stage& stage = host.runtime().stage();
  buildStage(stage);
  std::vector<rt::DisplayObject*> shapes;
  for (const auto& child : stage.children())
    if (auto* clip = dynamic_cast<rt::Clip*>(child.get()))
      for (const auto& s : clip->children()) shapes.push_back(s.get());
  rt::Renderer renderer;
  double step = 0.25;
  for (auto _ : state) {
    for (rt::DisplayObject* s : shapes) s->x += step;
    step = -step;
    renderer.render(stage, rt::RenderQuality::High);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_RenderFullStageAllMoving)->Unit(benchmark::kMillisecond);

// Laying out a word-wrapped field anew: 40,000 characters as one unbroken run, and as words of
// eight letters. The run costs about what the words cost.
void BM_LayOutWrappedText(benchmark::State& state) {
  rt::HeadlessHost::Options o;
  o.storeDir = std::filesystem::temp_directory_path() / "render-bench-stores";
  rt::HeadlessHost host(o);
  auto field = std::make_shared<rt::TextField>(300, 200);
  field->multiline = field->wordWrap = true;
  host.runtime().stage().addChild(field);
  std::string text;
  for (int i = 0; i < 40000; ++i) text += (state.range(0) && i % 9 == 8) ? ' ' : 'a';
  rt::Renderer renderer;
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    field->setText(odd ? text + "b" : text);  // a new text: laid out again
    renderer.render(host.runtime().stage(), rt::RenderQuality::High);
    benchmark::DoNotOptimize(renderer.pixels());
  }
  state.SetLabel(state.range(0) ? "words" : "one unbroken run");
}
BENCHMARK(BM_LayOutWrappedText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
