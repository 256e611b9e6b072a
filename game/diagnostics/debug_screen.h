// The small on-screen log console: the last few messages in their level's colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/diagnostics/debug_controller.h"
#include "game/diagnostics/debug_label.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class DebugScreen : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<DebugScreen>& type);

  void Log(std::string_view message);
  void LogWarning(std::string_view message);
  void LogError(std::string_view message);
  void LogException(std::string_view message);
  void ClearScreen();

  // What the console's label shows: the entries in order, each ending in its own line break.
  const std::string& LabelText() const { return labelText_; }
  const std::vector<std::string>& Entries() const { return _textArray; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Add(const std::string& colorTag, std::string_view message);

  int32_t _maxMessages = 4;
  float _fontSize = 6;
  runtime::AssetRef<runtime::Font> _fontAsset;
  DebugController::AnchorType _anchor = DebugController::AnchorType::TopLeft;
  DebugController::AnchorType _previousAnchor = DebugController::AnchorType::TopLeft;
  std::string _normalColor = "<#FFFFFFFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _exceptionColor = "<#E35BF9FF>";
  std::vector<std::string> _textArray;
  std::string labelText_;
  DebugLabel label_;
};

}  // namespace game
