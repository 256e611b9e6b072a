// The widget animators in the headless host: the timing of one pulse, stop and restart, pauses, and the ripple.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"

namespace game::testing {
namespace {

// One widget of each kind, pulsing once (no repeat) with 0.4 s steps and a 1 s gap, on game time.
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "ImageColor", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "UIImageColorAnimator", "_repeat": false, "_ease": "Linear"}]},
    {"name": "TextColor", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "hi"},
      {"type": "UITextColorAnimator", "_repeat": false, "_ease": "Linear", "_animationColor": "#0000FFFF"}]},
    {"name": "TextAlpha", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "hi"},
      {"type": "UITextAlphaAnimator", "_repeat": false, "_ease": "Linear", "_animationAlpha": 0.2}]},
    {"name": "Sprite", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/ui/icon_play.svg"},
      {"type": "UIImageSpriteAnimator", "_repeat": false, "_animationSprite": "sprites/ui/icon_pause.svg"}]},
    {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "UIButtonSpecialPlayGameAnimation", "_repeat": false, "_ease": "Linear", "_animationScale": [1.5, 1.5]}]},
    {"name": "SpriteRepeat", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/ui/icon_play.svg"},
      {"type": "UIImageSpriteAnimator", "_animationSprite": "sprites/ui/icon_pause.svg"}]},
    {"name": "Paused", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "hi"},
      {"type": "UITextAlphaAnimator", "_ease": "Linear", "_animationAlpha": 0, "_animateOnPause": true}]},
    {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button"}, {"type": "UIButtonAndroidNativeAnimation", "_circleImage": "Canvas/Button/Ripple",
       "_pressedColor": "#FF0000FF", "_animationDuration": 0.5}],
     "children": [{"name": "Ripple", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
       {"type": "Image", "raycastTarget": false}]}]}
  ]}]})";

// Gives each test its own headless host, started from kScene written to a file. Tests look widgets
// up by name, start a pulse, and move time on either with StepTo, which counts from the pulse's
// start, or with frames stepped directly on the host.
class WidgetAnimators : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of one
    // another's files, since TearDown deletes the whole folder.
    folder_ = std::filesystem::temp_directory_path() / ("fairway_widgets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the host reads it.
    std::ofstream(folder_ / "Widgets.json") << kScene;
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = (folder_ / "Widgets.json").string();
    options.dataDir = folder_.string();
    host_ = std::make_unique<runtime::Host>(options);
    ASSERT_TRUE(host_->Start());
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrame();
  }
  void TearDown() override {
    // The pause test sets this static time scale to 0, so it goes back to 1 here even when a test
    // ends early.
    runtime::Time::SetTimeScale(1);
    // The host is destroyed before the folder it was given as its data directory is deleted.
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The name is a path below Canvas, so "Button/Ripple" works too. The object must exist in
  // kScene, because the result is dereferenced at once.
  runtime::GameObject& Find(const std::string& name) { return *host_->GetEngine().Find("Canvas/" + name); }
  // Asking for the base class lets one loop drive animators of different kinds.
  UIPulseAnimator& Animator(const std::string& name) { return *Find(name).GetComponent<UIPulseAnimator>(); }
  // Steps whole 20 ms frames up to `seconds` after the pulse started.
  void StepTo(float seconds) {
    // The margin absorbs the rounding of summed 0.02f steps. From 0, a target of 0.42 takes 21
    // frames; without the margin, a sum a hair below 0.42 would add a 22nd.
    while (elapsed_ + 0.0001f < seconds) {
      host_->StepFrame();
      elapsed_ += 0.02f;
    }
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  // Advanced by StepTo alone, not by frames stepped directly on the host. A test that uses StepTo
  // sets it to 0 with each new pulse.
  float elapsed_ = 0;
};

// What each animator moves, read as one number.
struct Kind {
  // Both the object's name below Canvas and the label in failure traces.
  const char* name;
  std::function<float(runtime::GameObject&)> probe;
  // The probe's reading while the widget is at rest, which is also what a stop has to restore.
  float source;
  // The probe's reading at the far end of the pulse, when the first step is over.
  float animation;
};

// Each probe reads a channel that really changes. TextColor goes from white to #0000FFFF, so red
// falls from 1 to 0 while blue would stay at 1 and show nothing.
const std::array<Kind, 5>& Kinds() {
  static const std::array<Kind, 5> kinds{{
      {"ImageColor", [](runtime::GameObject& o) { return o.GetComponent<runtime::Image>()->GetColor().g; }, 1, 0},
      {"TextColor", [](runtime::GameObject& o) { return o.GetComponent<runtime::Label>()->GetColor().r; }, 1, 0},
      {"TextAlpha", [](runtime::GameObject& o) { return o.GetComponent<runtime::Label>()->Alpha(); }, 1, 0.2f},
      {"Sprite",
       [](runtime::GameObject& o) {
         // A sprite has no halfway value, so the probe gives 1 for the animation sprite and 0 for
         // anything else. The 0.06 tolerances then amount to an exact match.
         const runtime::Image* image = o.GetComponent<runtime::Image>();
         return image->SpriteRef().path == "sprites/ui/icon_pause.svg" ? 1.0f : 0.0f;
       },
       0, 1},
      {"Play", [](runtime::GameObject& o) { return o.GetTransform().LocalScale().x; }, 1, 1.5f},
  }};
  return kinds;
}

// With 0.4 s steps and a 1 s gap, the way out ends at 0.4 s, the way back at 0.8 s and the pulse
// at 1.8 s.
TEST_F(WidgetAnimators, PulseAnimator_OnePulseReachesItsValueComesBackAndEndsAfterItsGap) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    runtime::GameObject& widget = Find(kind.name);
    UIPulseAnimator& animator = Animator(kind.name);
    // Without this the second kind would begin at about 1.84, and StepTo(0.42f) would return
    // without running a frame.
    elapsed_ = 0;
    animator.StartAnimation();
    EXPECT_TRUE(animator.Animating());
    // The sprite swaps when each step ends, so it is read just after; the tweens are read at the step's end.
    StepTo(0.42f);
    // One 20 ms frame is 0.05 of a linear 0.4 s step. Over a range of 1, a reading one frame away
    // from the turn fits within 0.06, and one two frames away, at 0.1, does not.
    EXPECT_NEAR(kind.probe(widget), kind.animation, 0.06f) << "at the end of the first step";
    StepTo(0.82f);
    EXPECT_NEAR(kind.probe(widget), kind.source, 0.06f) << "back after the second step";
    // 1.78 and 1.84 lie on both sides of the end at 1.8 s, so a gap that is dropped or much too
    // long fails one of the two checks.
    StepTo(1.78f);
    EXPECT_TRUE(animator.Animating()) << "still waiting out the gap";
    StepTo(1.84f);
    EXPECT_FALSE(animator.Animating()) << "one pulse: 2 x 0.4 + 1 s";
    EXPECT_FLOAT_EQ(kind.probe(widget), kind.source);
    animator.StartAnimation();
    EXPECT_TRUE(animator.Animating()) << "a single pulse that ended can start again";
    // Stops the second pulse so that it does not play on while the next kinds are timed.
    animator.StopAnimation();
  }
}

// Neither widget sets _repeat in kScene, so this also pins down that repeating is the default.
TEST_F(WidgetAnimators, PulseAnimator_ARepeatingPulseComesBackEveryCycle) {
  struct Case {
    const char* name;
    std::function<float(runtime::GameObject&)> probe;
    float source;
    float animation;
  };
  const std::array<Case, 2> cases{{
      {"Paused", [](runtime::GameObject& o) { return o.GetComponent<runtime::Label>()->Alpha(); }, 1, 0},
      {"SpriteRepeat",
       [](runtime::GameObject& o) {
         return o.GetComponent<runtime::Image>()->SpriteRef().path == "sprites/ui/icon_pause.svg" ? 1.0f : 0.0f;
       },
       0, 1},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    runtime::GameObject& widget = Find(each.name);
    elapsed_ = 0;
    Animator(each.name).StartAnimation();
    // Three cycles of 2 x 0.4 + 1 s: up at the end of each first step, back at the end of each second one.
    for (int cycle = 0; cycle < 3; ++cycle) {
      SCOPED_TRACE(cycle);
      // Cycles start at 0, 1.8 and 3.6 s. elapsed_ runs on through all three, so any drift in the
      // cycle length adds up and shows in the last one.
      const float start = 1.8f * static_cast<float>(cycle);
      StepTo(start + 0.42f);
      EXPECT_NEAR(each.probe(widget), each.animation, 0.06f);
      StepTo(start + 0.82f);
      EXPECT_NEAR(each.probe(widget), each.source, 0.06f);
      EXPECT_TRUE(Animator(each.name).Animating());
    }
    Animator(each.name).StopAnimation();
    EXPECT_FLOAT_EQ(each.probe(widget), each.source);
  }
}

TEST_F(WidgetAnimators, PulseAnimator_StopAndSwitchingOffPutTheWidgetBackAndLetItStartAgain) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    runtime::GameObject& widget = Find(kind.name);
    UIPulseAnimator& animator = Animator(kind.name);
    animator.StartAnimation();
    // 21 frames are 0.42 s, just past the first step. By then the sprite has been swapped too, so
    // all five kinds differ from their source.
    host_->StepFrames(21);
    EXPECT_NE(kind.probe(widget), kind.source);
    animator.StopAnimation();
    EXPECT_FALSE(animator.Animating());
    EXPECT_FLOAT_EQ(kind.probe(widget), kind.source) << "a stop resets at once, paused or not";
    // 30 frames are 0.6 s, longer than the 0.38 s left of the second step, so a tween that
    // survived the stop would have moved the widget by now.
    host_->StepFrames(30);
    EXPECT_FLOAT_EQ(kind.probe(widget), kind.source) << "and nothing of the killed pulse plays on";

    animator.StartAnimation();
    host_->StepFrames(21);
    // No frame runs between the two calls, so the reset has to come from the switching itself and
    // not from a later update.
    widget.SetActive(false);
    widget.SetActive(true);
    EXPECT_FALSE(animator.Animating()) << "switched off mid-pulse";
    EXPECT_FLOAT_EQ(kind.probe(widget), kind.source);
    animator.StartAnimation();
    EXPECT_TRUE(animator.Animating()) << "so the next start works";
    animator.StopAnimation();
  }
}

TEST_F(WidgetAnimators, PulseAnimator_StopBeforeAnyStartLeavesTheWidgetAlone) {
  runtime::Image* image = Find("ImageColor").GetComponent<runtime::Image>();
  // Red is 0 here, so a stop that wrote back a white source colour would show up as red 1.
  image->SetColor({0, 1, 0, 1});
  Animator("ImageColor").StopAnimation();
  EXPECT_FLOAT_EQ(image->GetColor().r, 0);
}

TEST_F(WidgetAnimators, PulseAnimator_APausedGameFreezesGameTimePulsesButNotRealTimeOnes) {
  struct Case {
    const char* name;
    bool goesOn;
  };
  const std::array<Case, 2> cases{{{"TextAlpha", false}, {"Paused", true}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    runtime::Label* label = Find(each.name).GetComponent<runtime::Label>();
    Animator(each.name).StartAnimation();
    // Five frames are 0.1 s, a quarter of the first step: TextAlpha has come down to about 0.8 and
    // Paused to about 0.75.
    host_->StepFrames(5);
    const float before = label->Alpha();
    runtime::Time::SetTimeScale(0);
    host_->StepFrames(10);
    // Ten more frames are 0.2 s. On real time Paused drops by about another 0.5, far beyond the
    // 0.1 margin, while TextAlpha has to stay where it was.
    EXPECT_EQ(label->Alpha() < before - 0.1f, each.goesOn);
    runtime::Time::SetTimeScale(1);
    Animator(each.name).StopAnimation();
  }
}

TEST_F(WidgetAnimators, Ripple_GrowsAndFadesFromAPressOnlyOnAnInteractableButton) {
  struct Case {
    const char* what;
    bool interactable;
    bool ripples;
  };
  // The order matters: the second case expects the scale of 1 and alpha of 0 that the first case's
  // finished ripple leaves behind.
  const std::array<Case, 2> cases{{{"interactable", true, true}, {"not interactable", false, false}}};
  runtime::GameObject& ripple = Find("Button/Ripple");
  runtime::Image* circle = ripple.GetComponent<runtime::Image>();
  EXPECT_FLOAT_EQ(ripple.GetTransform().LocalScale().x, 0) << "hidden until pressed";
  EXPECT_FLOAT_EQ(circle->GetColor().r, 1);
  EXPECT_FLOAT_EQ(circle->GetColor().g, 0) << "in the pressed colour";
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Find("Button").GetComponent<runtime::Button>()->SetInteractable(each.interactable);
    // 40 pixels right of the button's middle (the screen is 540 x 960, y down for the host).
    host_->PushTouch(0, 0, {310, 480});
    // 13 frames are 0.26 s, about halfway through the 0.5 s ripple, so scale and alpha are both
    // caught between their end values.
    host_->StepFrames(13);
    const float scale = ripple.GetTransform().LocalScale().x;
    if (each.ripples) {
      EXPECT_GT(scale, 0.2f);
      EXPECT_LT(scale, 1.0f);
      EXPECT_LT(circle->Alpha(), 0.8f);
      // The press is at x 310 and the button's middle at 540 / 2 = 270, which makes 40 in the
      // button's own space.
      EXPECT_NEAR(ripple.GetTransform().LocalPosition().x, 40, 0.5f) << "from the pressed point";
      // 33 frames since the press are 0.66 s, past the 0.5 s duration, so the end values can be
      // compared exactly.
      host_->StepFrames(20);
      EXPECT_FLOAT_EQ(ripple.GetTransform().LocalScale().x, 1);
      EXPECT_FLOAT_EQ(circle->Alpha(), 0);
    } else {
      EXPECT_FLOAT_EQ(scale, 1) << "no new ripple: the last one stays as it ended";
      EXPECT_FLOAT_EQ(circle->Alpha(), 0);
    }
    host_->PushTouch(2, 0, {310, 480});
    host_->StepFrames(2);
  }
}

}  // namespace
}  // namespace game::testing
