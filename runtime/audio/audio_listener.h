// Marks the scene object that hears the game. The mixer is not positional, so where it stands changes nothing
// yet; scene data and the audio controller find it and hang the music source on its object.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {

class AudioListener : public Component {
 public:
  static void Describe(TypeBuilder<AudioListener>& type);
};

}  // namespace runtime
