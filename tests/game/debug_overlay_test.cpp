// The debug overlay: its six corner slots, the console and meter labels docked into them, the meter's texts
// and the F3 key.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>

#include "game/diagnostics/debug.h"
#include "game/diagnostics/debug_controller.h"
#include "game/diagnostics/debug_fps.h"
#include "game/diagnostics/debug_screen.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/input/input.h"
#include "runtime/ui/image.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using Anchor = DebugController::AnchorType;

// Indexed by the value of AnchorType: the tests cast 0 to 5 to an anchor and expect the name at
// that place, so the order here must follow the enum.
constexpr std::array<const char*, 6> kSlotNames = {"Top Left",    "Top Center",    "Top Right",
                                                   "Bottom Left", "Bottom Center", "Bottom Right"};

class DebugOverlayTest : public GameFixture {
 protected:
  // The debug object with the given components after the controller (or before it, for `before`).
  void Load(const std::string& after, const std::string& before = "", const std::string& controllerFields = "") {
    // The engine takes ownership of the input system; input_ only borrows it and is renewed by
    // each Load.
    input_ = Engine().AddSystem(std::make_unique<runtime::InputSystem>());
    // Doubled braces are literal ones for fmt. The component lists get their joining comma here
    // only when they are not empty, but controllerFields goes in as it is and so has to begin with
    // its own comma. The order of the components matters: those in `before` come ahead of the
    // controller, those in `after` behind it.
    const std::string scene = fmt::format(
        R"({{"objects": [{{"name": "Debug", "components": [{0}{{"type": "DebugController", "_debugGO": "Debug/Canvas/Root"{1}}}{2}],
        "children": [{{"name": "Canvas", "components": [{{"type": "RectTransform"}}, {{"type": "Canvas"}}],
          "children": [{{"name": "Root", "components": [{{"type": "RectTransform"}}]}}]}}]}}]}})",
        before.empty() ? "" : before + ", ", controllerFields, after.empty() ? "" : ", " + after);
    auto result =
        runtime::SceneLoader::LoadText(Engine(), scene, "scenes/DebugTest.json", Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    controller_ = DebugController::Instance();
    ASSERT_NE(controller_, nullptr);
  }
  runtime::GameObject* Slot(Anchor anchor) { return controller_->SlotObject(anchor); }
  // Asks for each slot's own flag, not its parents', so a slot can be listed while the overlay
  // root is hidden. Names come in anchor order, and slots that were not built are passed over.
  std::vector<std::string> ActiveSlots() {
    std::vector<std::string> names;
    for (size_t i = 0; i < kSlotNames.size(); ++i) {
      runtime::GameObject* slot = Slot(static_cast<Anchor>(i));
      if (slot != nullptr && slot->ActiveSelf()) names.push_back(slot->Name());
    }
    return names;
  }
  // Key down and key up each get a frame of their own, and the key is left released. A second call
  // is therefore a new press, which the F3 test needs to toggle twice.
  void PressKey(const std::string& key) {
    input_->Push({runtime::InputSystem::RawKind::KeyDown, 0, {}, key});
    Step();
    input_->Push({runtime::InputSystem::RawKind::KeyUp, 0, {}, key});
    Step();
  }
  void StepSeconds(double seconds, double frameTime) {
    // Adding 0.5 rounds to the nearest whole frame. 0.9 / 0.02 may come out just under 45, and a
    // bare cast would then lose a frame; 0.9 / 0.125 = 7.2 still gives 7.
    const auto frames = static_cast<int>(seconds / frameTime + 0.5);
    for (int i = 0; i < frames; ++i) Engine().Frame(runtime::SecondsToMicros(frameTime));
  }

  // Reads the text from the component, not from a label in a slot, so it also works for a console
  // that was never docked. The object must carry a DebugScreen, as the result of GetComponent is
  // used unchecked.
  std::string DebugScreenOf() { return Engine().Find("Debug")->GetComponent<DebugScreen>()->LabelText(); }
  DebugFPS* Meter() { return Engine().Find("Debug")->GetComponent<DebugFPS>(); }

  DebugController* controller_ = nullptr;
  runtime::InputSystem* input_ = nullptr;
};

TEST_F(DebugOverlayTest, DebugController_BuildsSixHiddenSlots) {
  Load("");
  for (size_t i = 0; i < kSlotNames.size(); ++i) {
    runtime::GameObject* slot = Slot(static_cast<Anchor>(i));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Name(), kSlotNames[i]);
    EXPECT_EQ(slot->Parent(), Engine().Find("Debug/Canvas/Root"));
  }
  EXPECT_TRUE(ActiveSlots().empty());
  // Six is one past the last anchor and has to give null.
  EXPECT_EQ(Slot(static_cast<Anchor>(6)), nullptr);
}

TEST_F(DebugOverlayTest, DebugScreen_DocksIntoItsSlotOnly) {
  struct Case {
    const char* anchor;
    const char* slot;
    // Written out per slot because it does not follow from the pivot: both center slots have a
    // pivot x of 0.5, but the top one aligns right and the bottom one left.
    runtime::Label::Alignment alignment;
    // The pivot is the slot's own corner or edge middle, with y = 1 at the top and 0 at the
    // bottom, so a slot that grows with its text extends away from that edge.
    runtime::Vec2 pivot;
  };
  using Align = runtime::Label::Alignment;
  const std::array<Case, 6> cases = {{{"TopLeft", "Top Left", Align::UpperLeft, {0, 1}},
                                      {"TopCenter", "Top Center", Align::UpperRight, {0.5f, 1}},
                                      {"TopRight", "Top Right", Align::UpperRight, {1, 1}},
                                      {"BottomLeft", "Bottom Left", Align::UpperLeft, {0, 0}},
                                      {"BottomCenter", "Bottom Center", Align::UpperLeft, {0.5f, 0}},
                                      {"BottomRight", "Bottom Right", Align::UpperRight, {1, 0}}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.anchor);
    // A fresh engine for each anchor, so a slot shown by the case before cannot appear among the
    // active ones.
    Restart();
    Load(fmt::format(R"({{"type": "DebugScreen", "_anchor": "{}"}})", each.anchor));
    Debug::LogWarning("a goose is loose");
    Step();
    EXPECT_EQ(ActiveSlots(), std::vector<std::string>{each.slot});
    runtime::GameObject* slot = Engine().Find(std::string("Debug/Canvas/Root/") + each.slot);
    ASSERT_NE(slot, nullptr);
    runtime::GameObject* label = slot->FindChild("Debug Screen");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<runtime::Label>()->GetAlignment(), each.alignment);
    EXPECT_EQ(label->GetComponent<runtime::Label>()->Text(), "<#ECE058FF>a goose is loose</color>\n");
    auto* rect = slot->GetComponent<runtime::RectTransform>();
    EXPECT_EQ(rect->Pivot().x, each.pivot.x);
    EXPECT_EQ(rect->Pivot().y, each.pivot.y);
    EXPECT_GT(rect->SizeDelta().x, 4) << "the slot grows to its text";
    const runtime::Color background = slot->GetComponent<runtime::Image>()->GetColor();
    // A sum of zero stands for black; only the alpha gives the background its strength.
    EXPECT_EQ(background.r + background.g + background.b, 0);
    EXPECT_FLOAT_EQ(background.a, 0.35f);
  }
}

TEST_F(DebugOverlayTest, DebugScreen_ShowsOnlyTheNewestEntries) {
  Load(R"({"type": "DebugScreen", "_maxMessages": 2})");
  Debug::Log("one");
  Debug::LogError("two");
  Debug::Log("three");
  runtime::Label* label = Engine().Find("Debug/Canvas/Root/Top Left/Debug Screen")->GetComponent<runtime::Label>();
  EXPECT_EQ(label->Text(), "<#F95B5BFF>two</color>\n<#FFFFFFFF>three</color>\n");
  // The button sits on the same object as the label. Clearing empties the text of that label and
  // does not replace it, so the pointer fetched above is used again.
  Engine().Find("Debug/Canvas/Root/Top Left/Debug Screen")->GetComponent<runtime::Button>()->Press();
  EXPECT_EQ(label->Text(), "") << "a click on the console clears it";
}

TEST_F(DebugOverlayTest, DebugController_WithoutARootBuildsNoSlots) {
  // The scene text now holds "_debugGO" twice in one object. The JSON parser keeps the later
  // value, so the null given here wins over the path in the template.
  Load(R"({"type": "DebugScreen"})", "", R"(, "_debugGO": null)");
  EXPECT_TRUE(Logged("DebugController: the overlay root has no UI rectangle - no slots built"));
  EXPECT_FALSE(controller_->SlotsBuilt());
  EXPECT_EQ(Slot(Anchor::TopLeft), nullptr);
  EXPECT_TRUE(Logged("Debug Screen: the debug controller on this object has no slots yet"));
  PressKey("f3");  // nothing to show or hide
  // The root is still in the scene, only unknown to the controller, so having no children shows
  // that nothing was built under it.
  EXPECT_EQ(Engine().Find("Debug/Canvas/Root")->ChildCount(), 0u);
}

TEST_F(DebugOverlayTest, DebugController_BackgroundsCanBeSwitchedOff) {
  Load(R"({"type": "DebugFPS"})", "", R"(, "_displayBackgrounds": false, "_backgroundAlpha": 0.6)");
  runtime::Image* image = Slot(Anchor::TopLeft)->GetComponent<runtime::Image>();
  // The image exists but is disabled, and it still gets the configured alpha, so the two settings
  // act independently.
  EXPECT_FALSE(image->Enabled());
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.6f);
}

TEST_F(DebugOverlayTest, DebugLabel_MadeBeforeTheSlotsIsLoggedAndNotDocked) {
  // Here the console comes before the controller, so it wakes while there are no slots to dock
  // into. It goes on collecting messages, which the last check reads from the component.
  Load("", R"({"type": "DebugScreen"})");
  EXPECT_TRUE(Logged("Debug Screen: the debug controller on this object has no slots yet"));
  EXPECT_TRUE(ActiveSlots().empty());
  Debug::Log("still counted");
  EXPECT_EQ(DebugScreenOf(), "<#FFFFFFFF>still counted</color>\n");
}

TEST_F(DebugOverlayTest, DebugScreen_LeadsABottomSlotAndTrailsATopOne) {
  // Both slots list the meter first and the console second, so a difference in child order can
  // come only from the side of the slot. The console has to move ahead of the meter at the bottom
  // and stay behind it at the top.
  Load(R"({"type": "DebugFPS", "_anchor": "BottomLeft"}, {"type": "DebugScreen", "_anchor": "BottomLeft"},
          {"type": "DebugFPS", "_anchor": "TopRight"}, {"type": "DebugScreen", "_anchor": "TopRight"})");
  runtime::GameObject* bottom = Slot(Anchor::BottomLeft);
  ASSERT_EQ(bottom->ChildCount(), 2u);
  EXPECT_EQ(bottom->Child(0)->Name(), "Debug Screen");
  runtime::GameObject* top = Slot(Anchor::TopRight);
  ASSERT_EQ(top->ChildCount(), 2u);
  EXPECT_EQ(top->Child(1)->Name(), "Debug Screen");
}

TEST_F(DebugOverlayTest, DebugFPS_TextsAtSteadyFrameTimes) {
  struct Case {
    double frameTime;
    const char* text;
  };
  // Each rate is 1 / frameTime: 0.02 s gives 50, 0.04 s gives 25 and 0.125 s gives 8, one for each
  // of the three colours. The time in brackets is the same frame time in milliseconds.
  const std::array<Case, 3> cases = {{
      {0.02, "<b><#5BF96FFF>FPS: 50 [20 MS]\n<#5BF96FFF>AVG: 50 [20 MS]\n<#C3C3C3FF><size=4.5></b>"},
      {0.04, "<b><#ECE058FF>FPS: 25 [40 MS]\n<#ECE058FF>AVG: 25 [40 MS]\n<#C3C3C3FF><size=4.5></b>"},
      {0.125, "<b><#F95B5BFF>FPS: 8 [125 MS]\n<#F95B5BFF>AVG: 8 [125 MS]\n<#C3C3C3FF><size=4.5></b>"},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.frameTime);
    Restart();
    // Memory figures differ from run to run, so they are switched off to let the whole text be
    // compared.
    Load(R"({"type": "DebugFPS", "_memory": false})");
    auto* meter = Engine().Find("Debug")->GetComponent<DebugFPS>();
    StepSeconds(0.9, each.frameTime);
    EXPECT_EQ(meter->Text(), "") << "no text before the first interval ends";
    // Brings the total past one second: for 0.125 s frames, 7 and then 3 make 1.25 s. The first
    // text has to appear within this second stretch.
    StepSeconds(0.4, each.frameTime);
    EXPECT_EQ(meter->Text(), each.text);
    EXPECT_EQ(meter->GetLabel()->Text(), each.text);
  }
}

TEST_F(DebugOverlayTest, DebugFPS_LateMeterAveragesFromItsOwnStart) {
  Load("");
  // Four seconds pass before the meter exists. An average over the engine's whole time would be 55
  // frames in 5.1 s, about 11, instead of 50.
  StepSeconds(4, 0.02);
  auto* meter = Engine().Find("Debug")->AddComponent<DebugFPS>();
  StepSeconds(1.1, 0.02);
  EXPECT_NE(meter->Text().find("AVG: 50 [20 MS]"), std::string::npos) << meter->Text();
}

TEST_F(DebugOverlayTest, DebugFPS_ClickMovesItToTheOtherSide) {
  Load(R"({"type": "DebugFPS"})");
  EXPECT_EQ(ActiveSlots(), std::vector<std::string>{"Top Left"});
  Engine().Find("Debug/Canvas/Root/Top Left/Debug FPS")->GetComponent<runtime::Button>()->Press();
  EXPECT_EQ(Engine().Find("Debug")->GetComponent<DebugFPS>()->Anchor(), Anchor::TopRight);
  // The slot left behind is hidden again once nothing is docked in it, and the label takes the
  // alignment of its new side.
  EXPECT_EQ(ActiveSlots(), std::vector<std::string>{"Top Right"});
  EXPECT_EQ(Slot(Anchor::TopRight)->Child(0)->GetComponent<runtime::Label>()->GetAlignment(),
            runtime::Label::Alignment::UpperRight);
}

TEST_F(DebugOverlayTest, DebugController_F3AndTheSettingShowTheOverlay) {
  Load(R"({"type": "DebugScreen"})", "", R"(, "_showOverlay": false)");
  runtime::GameObject* root = Engine().Find("Debug/Canvas/Root");
  EXPECT_FALSE(root->ActiveSelf());
  // Logged while the root is inactive; the console must collect it all the same, so that the text
  // is there when F3 brings the overlay up.
  Debug::Log("kept while hidden");
  PressKey("f3");
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(DebugScreenOf(), "<#FFFFFFFF>kept while hidden</color>\n");
  PressKey("f3");
  EXPECT_FALSE(root->ActiveSelf());

  Restart();
  // Set after Restart and before Load, so that it is in place when the controller wakes. It then
  // outweighs the false in the scene's "_showOverlay".
  platform_->GetSettings().Set("debug.overlay", "true");
  Load(R"({"type": "DebugScreen"})", "", R"(, "_showOverlay": false)");
  EXPECT_TRUE(Engine().Find("Debug/Canvas/Root")->ActiveSelf());
}

TEST_F(DebugOverlayTest, DebugFPS_MemoryColoursFollowTheReservedTotal) {
  struct Case {
    double reservedMiB;
    const char* color;
    const char* total;
  };
  // 24.996 prints as 25 but stays green, so the colour is chosen from the exact total and not from
  // the printed one.
  const std::array<Case, 4> cases = {
      {{10, "<#5BF96FFF>", "10"}, {30, "<#ECE058FF>", "30"}, {60, "<#F95B5BFF>", "60"}, {24.996, "<#5BF96FFF>", "25"}}};
  Load(R"({"type": "DebugFPS", "_fpsData": false, "_fontAsset": "DejaVuSans.ttf"})");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.reservedMiB);
    DebugFPS::DeviceReadings readings;
    readings.memory.reservedBytes = static_cast<uint64_t>(each.reservedMiB * 1024 * 1024);
    // Half a mebibyte, printed as ".5" without a leading zero.
    readings.memory.allocatedBytes = 512 * 1024;
    // The readings are passed in, so the text does not depend on the machine. The rate of 60
    // leaves no trace, because the frame rate section is off.
    EXPECT_EQ(Meter()->ComposeText(60, readings),
              fmt::format("{0}MEM TOTAL: {1} MB\n{0}MEM ALLOC: .5 MB\n<#C3C3C3FF><size=4.5>", each.color, each.total))
        << "a set font has no bold tags";
  }
}

TEST_F(DebugOverlayTest, DebugFPS_DeviceSections) {
  Load(R"({"type": "DebugFPS", "_fpsData": false, "_memory": false, "_platform": true, "_cpuModel": true,
           "_gpuModel": true, "_gpuApi": true, "_gpuSpec": true, "_ramSize": true, "_screenData": true,
           "_deviceModel": true, "_secondaryFontSize": 3})");
  DebugFPS::DeviceReadings readings;
  readings.operatingSystem = "Linux 6.1";
  readings.platformName = "Android";
  // An opening angle bracket in a device string would start a tag in the label, so it is replaced
  // by the lookalike U+2039. The closing bracket alone does no harm and stays.
  readings.processorType = "<b>Fast</b> CPU";
  readings.processorCount = 8;
  // The 45 is read as tenths and printed as 4.5; the 0 for video memory gives N/A.
  readings.graphics = {"Software renderer", "SDL", "Software", 45, 0};
  // With zero the RAM line is left out altogether, unlike video memory, which keeps its place with
  // N/A.
  readings.systemMemoryMb = 0;
  readings.screen = {540, 960, 60, 160, 540, 960};
  readings.deviceModel = "Phone <3";
  EXPECT_EQ(Meter()->ComposeText(60, readings),
            "<b><#C3C3C3FF><size=3>OS: Linux 6.1 [Android build]\nCPU: \u2039b>Fast\u2039/b> CPU [8 cores]\n"
            "GPU: Software renderer\nGPU: SDL [Software]\nGPU: SM: 4.5, VRAM: N/A\n"
            "SCR: 540x960@60Hz [window size: 540x960, DPI: 160]\nModel: Phone \u20393\n</b>");
  // A level of 100 gives N/A rather than 10.0, while 2048 is now printed as the video memory.
  readings.graphics = {"GL", "4.6", "OpenGL", 100, 2048};
  readings.systemMemoryMb = 16000;
  // A DPI of zero drops only that part; the window size keeps its brackets.
  readings.screen.dpi = 0;
  const std::string text = Meter()->ComposeText(60, readings);
  EXPECT_NE(text.find("GPU: SM: N/A, VRAM: 2048 MB\nRAM: 16000 MB\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[window size: 540x960]\n"), std::string::npos) << text;
}

TEST_F(DebugOverlayTest, DebugFPS_ColourUsesTheUnroundedRate) {
  Load(R"({"type": "DebugFPS", "_memory": false})");
  // 29.6 prints as 30 but keeps the yellow of a rate below 30. Its time is 1000 / 29.6 = 33.78,
  // also from the exact rate. The average works from 29, hence 1000 / 29 = 34.48.
  EXPECT_EQ(Meter()->ComposeText(29.6, {}),
            "<b><#ECE058FF>FPS: 30 [33.78 MS]\n<#ECE058FF>AVG: 29 [34.48 MS]\n<#C3C3C3FF><size=4.5></b>");
}

// No fixture, since FormatNumber is static and needs no engine.
TEST(DebugFPSFormat, DebugFPS_NumbersReadAsAtMostTwoDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding to two decimals comes first, then the zeros of the fraction go: 19.999999 becomes 20
  // and 0.004 becomes 0, not an empty text. Zeros before the decimal point stay, as 1000 shows.
  const std::array<Case, 7> cases = {
      {{0.5, ".5"}, {2.5, "2.5"}, {3, "3"}, {19.999999, "20"}, {41.666666, "41.67"}, {0.004, "0"}, {1000, "1000"}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.value);
    EXPECT_EQ(DebugFPS::FormatNumber(each.value), each.text);
  }
}

}  // namespace
}  // namespace game::testing
