#pragma once
// A component that writes down every life moment it sees, for tests of the engine's order.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace probe {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public engine::Component {
  KEL_COMPONENT(Probe, engine::Component)
 public:
  std::string label = "probe";
  int updates = 0;
  void OnCreate() override { journal().push_back(label + ".OnCreate"); }
  void OnEnabled() override { journal().push_back(label + ".OnEnabled"); }
  void OnBegin() override { journal().push_back(label + ".OnBegin"); }
  void OnFrame() override {
    if (updates++ == 0) journal().push_back(label + ".OnFrame");
  }
  void OnDisabled() override { journal().push_back(label + ".OnDisabled"); }
  void OnRemoved() override { journal().push_back(label + ".OnRemoved"); }
  void Ping() { journal().push_back(label + ".Ping"); }
};

inline void Register() { (void)Probe::StaticType(); }

// A scene with one probe per named object, written as scene-file text.
inline std::string SceneWithProbes(const std::vector<std::string>& labels) {
  std::string objects;
  for (auto& l : labels) {
    if (!objects.empty()) objects += ",";
    objects += R"({"name": ")" + l + R"(", "components": [{"type": "Probe", "label": ")" + l + R"("}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

}  // namespace probe
