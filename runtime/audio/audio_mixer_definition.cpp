// Building the mixer's groups from its data asset.
#include "runtime/audio/audio_mixer_definition.h"

#include "runtime/audio/audio_mixer.h"

namespace runtime {

// Turns the designer's list into mixer groups in one pass; a bad entry adds a message and is
// skipped. Parents are looked up among the groups already in the mixer, so a child listed before
// its new parent is reported and left out.
std::vector<std::string> AudioMixerDefinition::ApplyTo(AudioMixer& mixer) const {
  std::vector<std::string> problems;
  for (const GroupData& group : groups) {
    if (group.name.empty()) {
      problems.push_back("a mixer group has no name");
      continue;
    }
    const int32_t parent = group.parent.empty() ? AudioMixer::kMasterGroup : mixer.FindGroup(group.parent);
    if (parent < 0) {
      problems.push_back(fmt::format("mixer group \"{}\" names unknown parent \"{}\"", group.name, group.parent));
      continue;
    }
    // An entry named Master sets the gain and parameter of the existing group 0.
    const int32_t index = group.name == "Master" ? AudioMixer::kMasterGroup : mixer.AddGroup(group.name, parent);
    if (index < 0) {
      problems.push_back(
          fmt::format("mixer group \"{}\" does not fit: at most {} groups", group.name, AudioMixer::kMaxGroups));
      continue;
    }
    mixer.SetGroupGain(index, group.gain);
    if (!group.volumeParameter.empty()) mixer.ExposeParameter(group.volumeParameter, index);
  }
  return problems;
}

}  // namespace runtime
