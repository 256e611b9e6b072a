// Turns a recipe into finished samples: voices summed, offset removed, ends faded, peak set.
#pragma once

#include <vector>

#include "tools/sfxgen/recipe.h"

namespace sfxgen {

// Mono samples in [-1, 1]; throws RecipeError for a recipe that renders to silence.
std::vector<float> Render(const Recipe& recipe, const std::string& fileName);

}  // namespace sfxgen
