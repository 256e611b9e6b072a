// The frame-rate, memory and device meter: a label in an overlay slot, refreshed once per interval of real time.
#pragma once

#include <cstdint>
#include <string>

#include "game/diagnostics/debug_controller.h"
#include "game/diagnostics/debug_label.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/platform/device_info.h"

namespace game {

class DebugFPS : public runtime::Component {
 public:
  // What the device sections print; read from the platform at each refresh.
  struct DeviceReadings {
    runtime::DeviceInfo::Memory memory;
    std::string operatingSystem;
    std::string platformName;
    std::string processorType;
    int32_t processorCount = 0;
    runtime::DeviceInfo::Graphics graphics;
    int64_t systemMemoryMb = 0;
    runtime::DeviceInfo::Screen screen;
    std::string deviceModel;
  };

  DebugFPS() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<DebugFPS>& type);

  // The label's text for one interval's rate and the readings; picks the colour tags on the way.
  std::string ComposeText(double fps, const DeviceReadings& readings);
  const std::string& Text() const { return text_; }
  DebugController::AnchorType Anchor() const { return _anchor; }
  runtime::Label* GetLabel() const { return label_.label.Get(); }
  void ChangeAnchorPosition();

  // "#.##": at most two decimals, no trailing zeros, no zero before the point (0.5 reads .5); 0 reads 0.
  static std::string FormatNumber(double value);
  // Device texts go into rich text: a "<" could open a tag, so it is shown as a look-alike.
  static std::string Plain(std::string_view text);

 protected:
  void Awake() override;
  void Update() override;

 private:
  DeviceReadings ReadDevice() const;

  DebugController::AnchorType _anchor = DebugController::AnchorType::TopLeft;
  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::TopLeft;
  runtime::AssetRef<runtime::Font> _fontAsset;
  float _updateInterval = 1;
  double _lastInterval = 0;
  int32_t _frames = 0;
  std::string _goodColor = "<#5BF96FFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _deviceColor = "<#C3C3C3FF>";
  std::string _fpsColor;
  std::string _fpsAvgColor;
  std::string _memColor;
  double _framesAvg = 0;
  double _framesAvgTick = 0;
  float _primaryFontSize = 4.5f;
  float _secondaryFontSize = 4.5f;
  bool _fpsData = true;
  bool _memory = true;
  bool _platform = false;
  bool _cpuModel = false;
  bool _gpuModel = false;
  bool _gpuApi = false;
  bool _gpuSpec = false;
  bool _ramSize = false;
  bool _screenData = false;
  bool _deviceModel = false;

  DebugLabel label_;
  runtime::Handle<DebugController> _debugController;
  std::string text_;
};

}  // namespace game
