#pragma once
// Names hashed by Animator::HashOf, remembered so that errors about an id can name it.
#include <string>
#include <string_view>

namespace engine::anim {

int HashName(std::string_view name);
// "\"InputMagnitude\"" for a name hashed before, "with hash 1234" otherwise.
std::string DescribeHash(int id);

}  // namespace engine::anim
