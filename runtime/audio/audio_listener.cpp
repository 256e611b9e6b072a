// Registration of the listener marker for scene files.
#include "runtime/audio/audio_listener.h"

#include "runtime/core/type_builder.h"

namespace runtime {

FAIRWAY_REGISTER_COMPONENT(AudioListener);

void AudioListener::Describe(TypeBuilder<AudioListener>& /*type*/) {}

}  // namespace runtime
