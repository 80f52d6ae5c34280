#pragma once
// Keeps the flat trigger world in step with the scene's 2D colliders. Each fixed step, after the
// 3D physics: volumes whose shape or scale changed are rebuilt (a rebuilt volume reports a fresh
// enter), moved ones are placed anew, overlaps are measured and OnFlatVolumeEnter/Exit2D(other) go
// to every component of both objects, exits before enters.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/world2d.h"

namespace engine {

class Engine;
class Collider2D;

class Physics2DSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = 110;

  // Made like every engine system, from the engine; the flat world needs nothing of it.
  explicit Physics2DSystem(Engine&) {}
  ~Physics2DSystem() override;
  int order() const override { return kOrder; }
  void onFixedStep() override { step(); }
  void onComponentDestroyed(Component& c) override;

  void add(Collider2D& c);
  void remove(Collider2D& c);
  void step();

  Collider2D* colliderOf(physics::BodyId id) const;
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  void sync(Collider2D& c);
  void drop(Collider2D& c);
  void deliver(const std::vector<physics::TriggerEvent>& events);

  physics::World2D world_;
  std::vector<Collider2D*> colliders_;
  std::map<physics::BodyId, Collider2D*> byId_;
};

}  // namespace engine
