// Scene-file names of the tween enumerations ("OutBack", "Yoyo"), for components with ease fields.
#pragma once

#include "runtime/core/field_codec.h"
#include "runtime/tween/tween.h"

// Each of the 31 eases declared in tween.h has one row here, paired with the text that stands for
// it in a scene file. These strings are data: respelling one changes what existing scenes have to
// contain, even though the C++ enumerator keeps its name. The macro is used at global scope, so
// the types are written with their full namespace.
FAIRWAY_ENUM_NAMES(runtime::Tween::Ease, {runtime::Tween::Ease::Linear, "Linear"},
                   {runtime::Tween::Ease::InSine, "InSine"}, {runtime::Tween::Ease::OutSine, "OutSine"},
                   {runtime::Tween::Ease::InOutSine, "InOutSine"}, {runtime::Tween::Ease::InQuad, "InQuad"},
                   {runtime::Tween::Ease::OutQuad, "OutQuad"}, {runtime::Tween::Ease::InOutQuad, "InOutQuad"},
                   {runtime::Tween::Ease::InCubic, "InCubic"}, {runtime::Tween::Ease::OutCubic, "OutCubic"},
                   {runtime::Tween::Ease::InOutCubic, "InOutCubic"}, {runtime::Tween::Ease::InQuart, "InQuart"},
                   {runtime::Tween::Ease::OutQuart, "OutQuart"}, {runtime::Tween::Ease::InOutQuart, "InOutQuart"},
                   {runtime::Tween::Ease::InQuint, "InQuint"}, {runtime::Tween::Ease::OutQuint, "OutQuint"},
                   {runtime::Tween::Ease::InOutQuint, "InOutQuint"}, {runtime::Tween::Ease::InExpo, "InExpo"},
                   {runtime::Tween::Ease::OutExpo, "OutExpo"}, {runtime::Tween::Ease::InOutExpo, "InOutExpo"},
                   {runtime::Tween::Ease::InCirc, "InCirc"}, {runtime::Tween::Ease::OutCirc, "OutCirc"},
                   {runtime::Tween::Ease::InOutCirc, "InOutCirc"}, {runtime::Tween::Ease::InElastic, "InElastic"},
                   {runtime::Tween::Ease::OutElastic, "OutElastic"},
                   {runtime::Tween::Ease::InOutElastic, "InOutElastic"}, {runtime::Tween::Ease::InBack, "InBack"},
                   {runtime::Tween::Ease::OutBack, "OutBack"}, {runtime::Tween::Ease::InOutBack, "InOutBack"},
                   {runtime::Tween::Ease::InBounce, "InBounce"}, {runtime::Tween::Ease::OutBounce, "OutBounce"},
                   {runtime::Tween::Ease::InOutBounce, "InOutBounce"});
// Restart plays each loop from start to end. Yoyo plays every second loop backwards, so two loops
// finish at the start value and three at the end value.
FAIRWAY_ENUM_NAMES(runtime::Tween::LoopType, {runtime::Tween::LoopType::Restart, "Restart"},
                   {runtime::Tween::LoopType::Yoyo, "Yoyo"});
// From 350 to 10 degrees, Fast travels +20 across the wrap, while FastBeyond360 travels the plain
// difference of -340.
FAIRWAY_ENUM_NAMES(runtime::Tween::RotateMode, {runtime::Tween::RotateMode::Fast, "Fast"},
                   {runtime::Tween::RotateMode::FastBeyond360, "FastBeyond360"});
