// The builder a component's `Describe` takes, declared only: headers name it, and only the source that fills it
// includes type_builder.h, with the JSON codecs behind it.
#pragma once

namespace runtime {

template <class T>
class TypeBuilder;

}  // namespace runtime
