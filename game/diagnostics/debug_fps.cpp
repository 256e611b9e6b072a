// The meter's interval sums and its text: rates, memory and the device sections the designer switched on.
#include "game/diagnostics/debug_fps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/platform_services.h"

namespace game {
namespace {

// Counts frames against unscaled engine time and, once an interval has passed, turns the count
// into a rate, a running average and a block of rich text for a label. Awake makes the label and
// starts the first interval; Update closes the intervals and hands ReadDevice's readings to
// ComposeText. The average's sums are shared: ComposeText adds to them while the label shows and
// Update does so itself while it is hidden, so an interval is counted once. A click on the label
// reaches ChangeAnchorPosition, which docks it on the opposite side.
double RealSeconds() {
  runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  return engine != nullptr ? runtime::MicrosToSeconds(engine->Clock().unscaledTimeMicros) : 0.0;
}

// A multiplier, not a divisor: 52428800 bytes times this gives 50.
constexpr double kMiB = 1.0 / (1024.0 * 1024.0);

}  // namespace

void DebugFPS::Describe(runtime::TypeBuilder<DebugFPS>& type) {
  type.Field("_anchor", &DebugFPS::_anchor)
      .Field("_fontAsset", &DebugFPS::_fontAsset)
      .Field("_updateInterval", &DebugFPS::_updateInterval)
      .Min(0)
      .Field("_goodColor", &DebugFPS::_goodColor)
      .Field("_warningColor", &DebugFPS::_warningColor)
      .Field("_errorColor", &DebugFPS::_errorColor)
      .Field("_deviceColor", &DebugFPS::_deviceColor)
      .Field("_primaryFontSize", &DebugFPS::_primaryFontSize)
      .Min(1)
      .Field("_secondaryFontSize", &DebugFPS::_secondaryFontSize)
      .Min(1)
      .Field("_fpsData", &DebugFPS::_fpsData)
      .Field("_memory", &DebugFPS::_memory)
      .Field("_platform", &DebugFPS::_platform)
      .Field("_cpuModel", &DebugFPS::_cpuModel)
      .Field("_gpuModel", &DebugFPS::_gpuModel)
      .Field("_gpuApi", &DebugFPS::_gpuApi)
      .Field("_gpuSpec", &DebugFPS::_gpuSpec)
      .Field("_ramSize", &DebugFPS::_ramSize)
      .Field("_screenData", &DebugFPS::_screenData)
      .Field("_deviceModel", &DebugFPS::_deviceModel)
      .Property("Text", &DebugFPS::Text)
      .Property("Anchor", &DebugFPS::Anchor)
      .Operation("ChangeAnchorPosition", &DebugFPS::ChangeAnchorPosition);
}

void DebugFPS::Awake() {
  if (!Enabled()) return;
  _debugController = Object().GetComponent<DebugController>();
  // The click captures a handle rather than a raw this, so a click that arrives after the meter is
  // gone finds null and does nothing.
  label_ = DebugLabel::Create(
      *this, {"Debug FPS", &_fontAsset, _primaryFontSize, _anchor, false, [self = runtime::Handle<DebugFPS>(this)] {
                if (DebugFPS* meter = self.Get()) meter->ChangeAnchorPosition();
              }});
  // Create was already given this anchor, so the two start equal and only a later change counts as
  // a move.
  _previousAnchor = _anchor;
  // The first interval starts now: a meter made well after start-up would otherwise average in a tiny rate.
  _lastInterval = RealSeconds();
  _frames = 0;
}

void DebugFPS::Update() {
  runtime::Label* label = label_.label.Get();
  if (label == nullptr) return;
  // Compared on each update, so a changed font size shows without waiting for the interval to end.
  if (label->FontSize() != _primaryFontSize) label->SetFontSize(_primaryFontSize);
  ++_frames;
  const double now = RealSeconds();
  // Strictly greater, so even with an interval of 0 some time must have passed, and the division
  // below never sees zero. Without an engine the clock stays at 0 and no interval closes.
  if (!(now > _lastInterval + _updateInterval)) return;
  // Divides by the time that really passed, not by the set interval: 63 frames in 1.05 s give 60.
  const double fps = _frames / (now - _lastInterval);
  // Built only while it can be seen; the sums go on either way, so the average covers the hidden time too.
  if (label->Object().ActiveInHierarchy()) {
    label->SetText(ComposeText(fps, ReadDevice()));
  } else {
    // ComposeText does this same addition in the other branch; moving it out of the else would
    // count visible intervals twice.
    _framesAvg += fps;
    _framesAvgTick += 1;
  }
  _frames = 0;
  _lastInterval = now;
}

std::string DebugFPS::ComposeText(double fps, const DeviceReadings& readings) {
  const double ms = 1000.0 / std::max(fps, 0.00001);
  _framesAvg += fps;
  _framesAvgTick += 1;
  // The plain mean of the interval rates, cut to a whole number: 60 and 31 give 45.5, shown as 45.
  // The current rate is rounded instead.
  const auto avg = static_cast<int64_t>(_framesAvg / _framesAvgTick);
  // An average below 1 is cut to 0; the floor keeps this division finite.
  const double avgMs = 1000.0 / std::max(static_cast<double>(avg), 0.00001);
  auto rateColor = [this](double rate) -> const std::string& {
    return rate < 10 ? _errorColor : rate < 30 ? _warningColor : _goodColor;
  };
  // The colour follows the unrounded rate, so 29.7 prints as 30 but still gets the warning colour.
  _fpsColor = rateColor(fps);
  _fpsAvgColor = rateColor(static_cast<double>(avg));

  text_.clear();
  // The inserter only points at text_, so its copies passed to fmt and the direct += calls all
  // append to the same string in order.
  auto out = std::back_inserter(text_);
  const bool bold = _fontAsset.path.empty();
  if (bold) text_ += "<b>";
  if (_fpsData) {
    fmt::format_to(out, "{}FPS: {} [{} MS]\n", _fpsColor, std::llround(fps), FormatNumber(ms));
    fmt::format_to(out, "{}AVG: {} [{} MS]\n", _fpsAvgColor, avg, FormatNumber(avgMs));
  }
  if (_memory) {
    const double total = static_cast<double>(readings.memory.reservedBytes) * kMiB;
    const double alloc = static_cast<double>(readings.memory.allocatedBytes) * kMiB;
    // The reserved total alone picks the colour, and the allocated line shares it: 25 MB is
    // already a warning, 50 MB an error.
    _memColor = total < 25 ? _goodColor : total < 50 ? _warningColor : _errorColor;
    fmt::format_to(out, "{}MEM TOTAL: {} MB\n{}MEM ALLOC: {} MB\n", _memColor, FormatNumber(total), _memColor,
                   FormatNumber(alloc));
  }
  fmt::format_to(out, "{}<size={}>", _deviceColor, _secondaryFontSize);
  if (_platform) {
    // The platform is the phone build this one plays (Android on the desktop), not the system it runs on.
    fmt::format_to(out, "OS: {} [{} build]\n", Plain(readings.operatingSystem), Plain(readings.platformName));
  }
  if (_cpuModel) fmt::format_to(out, "CPU: {} [{} cores]\n", Plain(readings.processorType), readings.processorCount);
  if (_gpuModel) fmt::format_to(out, "GPU: {}\n", Plain(readings.graphics.deviceName));
  if (_gpuApi) {
    fmt::format_to(out, "GPU: {} [{}]\n", Plain(readings.graphics.deviceVersion), Plain(readings.graphics.apiName));
  }
  if (_gpuSpec) {
    const int32_t level = readings.graphics.shaderLevel;
    text_ += "GPU: SM: ";
    // Two digits hold major and minor: 45 prints 4.5. A level outside 10 to 99 cannot be split
    // this way and reads N/A.
    if (level >= 10 && level <= 99) {
      fmt::format_to(out, "{}.{}", level / 10, level % 10);
    } else {
      text_ += "N/A";
    }
    text_ += ", VRAM: ";
    if (readings.graphics.memoryMb > 0) {
      fmt::format_to(out, "{} MB\n", readings.graphics.memoryMb);
    } else {
      text_ += "N/A\n";
    }
  }
  if (_ramSize && readings.systemMemoryMb > 0) fmt::format_to(out, "RAM: {} MB\n", readings.systemMemoryMb);
  if (_screenData) {
    const auto& screen = readings.screen;
    fmt::format_to(out, "SCR: {}x{}@{}Hz [window size: {}x{}", screen.width, screen.height, screen.refreshRate,
                   screen.windowWidth, screen.windowHeight);
    if (screen.dpi > 0) fmt::format_to(out, ", DPI: {}", screen.dpi);
    text_ += "]\n";
  }
  if (_deviceModel) fmt::format_to(out, "Model: {}\n", Plain(readings.deviceModel));
  if (bold) text_ += "</b>";
  return text_;
}

void DebugFPS::ChangeAnchorPosition() {
  if (!Enabled()) return;
  using Anchor = DebugController::AnchorType;
  // Only left and right swap; top stays top and bottom stays bottom, so a second click brings the
  // meter back.
  switch (_anchor) {
    case Anchor::TopLeft:
      _anchor = Anchor::TopRight;
      break;
    case Anchor::TopRight:
      _anchor = Anchor::TopLeft;
      break;
    case Anchor::BottomLeft:
      _anchor = Anchor::BottomRight;
      break;
    case Anchor::BottomRight:
      _anchor = Anchor::BottomLeft;
      break;
    default:
      break;
  }
  // The click moves the meter to the other side, so it can be taken off what it covers.
  DebugController* controller = _debugController.Get();
  runtime::Label* label = label_.label.Get();
  runtime::RectTransform* rect = label_.rectTransform.Get();
  if (_anchor != _previousAnchor && controller != nullptr && controller->SlotsBuilt() && label != nullptr &&
      rect != nullptr) {
    controller->SetAnchorPosition(_anchor, *rect, *label);
  }
  _previousAnchor = _anchor;
}

std::string DebugFPS::FormatNumber(double value) {
  // Rounding first lets the zero test catch tiny values: 0.004 becomes 0 and prints "0" rather
  // than an empty or signed remainder.
  const double rounded = std::round(value * 100.0) / 100.0;
  if (rounded == 0) return "0";
  // Two fixed decimals guarantee a point, which stops the zero trimming: 100.00 becomes "100." and
  // then "100", never "1".
  std::string text = fmt::format("{:.2f}", rounded);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  // Erases the zero after the sign, so -0.5 reads -.5.
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::string DebugFPS::Plain(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte suits UTF-8 text, as the byte for "<" never occurs inside a multi-byte
  // character.
  for (char c : text) {
    if (c == '<') {
      out += "\u2039";
    } else {
      out += c;
    }
  }
  return out;
}

DebugFPS::DeviceReadings DebugFPS::ReadDevice() const {
  DeviceReadings readings;
  if (_memory) readings.memory = runtime::DeviceInfo::ReadMemory();
  if (_platform) readings.operatingSystem = runtime::DeviceInfo::OperatingSystem();
  if (_cpuModel) {
    readings.processorType = runtime::DeviceInfo::ProcessorType();
    readings.processorCount = runtime::DeviceInfo::ProcessorCount();
  }
  if (_ramSize) readings.systemMemoryMb = runtime::DeviceInfo::SystemMemoryMb();
  // Without platform services these four readings keep their defaults, while the ones above are
  // still filled.
  if (auto* platform = runtime::PlatformServices::CurrentOrNull()) {
    readings.platformName = runtime::AppInfo::PlatformName(platform->GetAppInfo().GetPlatform());
    readings.graphics = platform->Device().GetGraphics();
    readings.screen = platform->Device().GetScreen();
    readings.deviceModel = platform->Device().Model();
  }
  return readings;
}

FAIRWAY_REGISTER_COMPONENT(DebugFPS);

}  // namespace game
