// The app's switches as boolean entries of the player's settings file.
#include "runtime/platform/preferences.h"

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/player_settings.h"
#include "runtime/platform/settings.h"

namespace runtime {

// Reads switches straight through the shared Settings and saves changes through
// PlayerSettings::Store. It keeps a plain pointer to the settings, which must outlive it.
Preferences::Preferences(std::string dataFolder, Settings& settings)
    : dataFolder_(std::move(dataFolder)), settings_(&settings) {}

bool Preferences::GetBool(std::string_view key, bool fallback) const { return settings_->GetBool(key, fallback); }

void Preferences::SetBool(std::string_view key, bool value) {
  // The fallback is !value, so an unreadable entry never equals the wanted value and is rewritten
  // rather than skipped.
  if (settings_->Has(key) && settings_->GetBool(key, !value) == value) return;
  const Result kept = PlayerSettings::Store(dataFolder_, *settings_, key, value ? "true" : "false");
  if (!kept) Log::Warning(fmt::format("The {} switch is not kept: {}", key, kept.error));
}

}  // namespace runtime
