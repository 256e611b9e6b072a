// The console's entries: a colour tag, the message and a line break each, the oldest dropped first.
#include "game/diagnostics/debug_screen.h"

#include <algorithm>

#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace game {

// Keeps the last few log messages as coloured rich text and shows them in one label. The four log
// methods differ only in the colour tag they hand to Add, which stores the entry, drops an old one
// when full and rebuilds the label's text from the list. Awake binds the console to Debug and
// OnDestroy unbinds it; a click on the label empties it.
void DebugScreen::Describe(runtime::TypeBuilder<DebugScreen>& type) {
  type.Field("_maxMessages", &DebugScreen::_maxMessages)
      .Min(0)
      .Field("_fontSize", &DebugScreen::_fontSize)
      .Min(1)
      .Field("_fontAsset", &DebugScreen::_fontAsset)
      .Field("_anchor", &DebugScreen::_anchor)
      .Field("_normalColor", &DebugScreen::_normalColor)
      .Field("_warningColor", &DebugScreen::_warningColor)
      .Field("_errorColor", &DebugScreen::_errorColor)
      .Field("_exceptionColor", &DebugScreen::_exceptionColor)
      .Property("LabelText", &DebugScreen::LabelText)
      .Operation("ClearScreen", &DebugScreen::ClearScreen);
}

void DebugScreen::Awake() {
  // Bound even while switched off: it takes no entries then, and takes them again once switched on.
  Debug::Bind(*this);
  // The label is made only if the console is enabled at this point; without one, entries are still
  // kept in _textArray and labelText_.
  if (!Enabled()) return;
  label_ = DebugLabel::Create(
      *this, {"Debug Screen", &_fontAsset, _fontSize, _anchor, true, [self = runtime::Handle<DebugScreen>(this)] {
                if (DebugScreen* screen = self.Get()) screen->ClearScreen();
              }});
  _previousAnchor = _anchor;
}

void DebugScreen::OnDestroy() { Debug::Unbind(*this); }

void DebugScreen::Log(std::string_view message) { Add(_normalColor, message); }
void DebugScreen::LogWarning(std::string_view message) { Add(_warningColor, message); }
void DebugScreen::LogError(std::string_view message) { Add(_errorColor, message); }
void DebugScreen::LogException(std::string_view message) { Add(_exceptionColor, message); }

void DebugScreen::Add(const std::string& colorTag, std::string_view message) {
  if (!Enabled()) return;
  std::string entry = colorTag;
  entry.append(message);
  entry += "</color>\n";
  // The new entry is not in the list yet, so with a limit of 4 the fifth message pushes out the
  // first. The empty check keeps a limit of 0 from erasing out of an empty list, and max keeps a
  // negative limit from turning into a huge size.
  if (!_textArray.empty() && _textArray.size() >= static_cast<size_t>(std::max(_maxMessages, 0))) {
    _textArray.erase(_textArray.begin());
  }
  _textArray.push_back(std::move(entry));
  labelText_.clear();
  for (const auto& each : _textArray) labelText_ += each;
  if (runtime::Label* label = label_.label.Get()) label->SetText(labelText_);
}

// Clears the stored entries along with the text; otherwise the next Add would bring the old lines
// back.
void DebugScreen::ClearScreen() {
  labelText_.clear();
  _textArray.clear();
  if (runtime::Label* label = label_.label.Get()) label->SetText({});
}

FAIRWAY_REGISTER_COMPONENT(DebugScreen);

}  // namespace game
