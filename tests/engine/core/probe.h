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
  void Awake() override { journal().push_back(label + ".Awake"); }
  void OnEnable() override { journal().push_back(label + ".OnEnable"); }
  void Start() override { journal().push_back(label + ".Start"); }
  void Update() override {
    if (updates++ == 0) journal().push_back(label + ".Update");
  }
  void OnDisable() override { journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal().push_back(label + ".OnDestroy"); }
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
