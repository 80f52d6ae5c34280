#pragma once
// Reads sound recipes (JSON). Every mistake is reported as "<file>: <field path>: <what is wrong>",
// e.g. "wrong.json: layers[1].envelope.decay: expected a number above 0", and unknown fields are
// mistakes too, so a misspelt key never silently falls back to a default.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

#include "recipe.h"

namespace sfx {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `source` names the recipe in messages.
Recipe readRecipe(const nlohmann::json& document, const std::string& source);
Recipe loadRecipe(const std::filesystem::path& path);

}  // namespace sfx
