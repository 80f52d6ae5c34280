#pragma once
// Helpers shared by the damaged-scene tests: the real scene files as JSON, and what a clear load
// error looks like.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/clean_text.h"
#include "engine/core/resources.h"

namespace scene_damage {

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline nlohmann::json SceneJson(const std::string& file) {
  return nlohmann::json::parse(ReadText(engine::Resources::ScenePath(file)));
}

// The first component of `type` on any object of the scene (searching children too).
inline nlohmann::json* FindComponent(nlohmann::json& objects, const std::string& type) {
  for (auto& o : objects) {
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c.value("type", "") == type) return &c;
    if (o.contains("children"))
      if (auto* found = FindComponent(o["children"], type)) return found;
  }
  return nullptr;
}

// One line, valid UTF-8, short enough to read, naming every one of `mentions`.
inline void ExpectClearError(const std::string& line, const std::vector<std::string>& mentions) {
  EXPECT_FALSE(line.empty());
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_EQ(engine::CleanText(line), line) << "not clean text: " << line;
  EXPECT_LT(line.size(), 700u) << line;
  for (const auto& m : mentions) EXPECT_NE(line.find(m), std::string::npos) << line << "\n  lacks: " << m;
}

}  // namespace scene_damage
