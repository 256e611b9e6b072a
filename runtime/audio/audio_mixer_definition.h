// The designer's mixer as a data asset: its groups, their gains and the decibel parameters they expose.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/field_codec.h"

namespace runtime {

class AudioMixer;

struct AudioMixerDefinition {
  struct GroupData {
    std::string name;
    std::string parent;  // empty for Master
    float gain = 1;
    std::string volumeParameter;  // empty when the group's level is not exposed

    static void Describe(RecordBuilder<GroupData>& record) {
      record.Field("name", &GroupData::name)
          .Field("parent", &GroupData::parent)
          .Field("gain", &GroupData::gain)
          .Field("volumeParameter", &GroupData::volumeParameter);
    }
  };

  std::vector<GroupData> groups;

  static void Describe(RecordBuilder<AudioMixerDefinition>& record) {
    record.Field("groups", &AudioMixerDefinition::groups);
  }

  // Adds the groups in order (a parent before its children) and exposes their parameters. Returns one message
  // per problem (an empty or unknown name, a full group table); the rest is still applied.
  std::vector<std::string> ApplyTo(AudioMixer& mixer) const;
};

}  // namespace runtime
