/*
 * Works in two phases: add() records who is to be told about what, and run() makes the calls
 * later, rechecking each one because earlier calls may have changed the scene.
 */
#include "engine/physics/trigger_delivery.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

void TriggerDelivery::add(Node& object, Component& other) {
  const bool seen = std::any_of(targets_.begin(), targets_.end(),
                                [&](const Target& t) { return t.object == &object && t.other == &other; });
  if (seen) return;
  targets_.push_back({&object, &other});
  // Snapshot now: a receiver may add or remove components of its object while being called.
  for (const auto& c : object.components())
    if (!c->isDestroyed()) calls_.push_back({c.get(), c->lifeToken(), &other, other.lifeToken()});
}

void TriggerDelivery::run(const std::function<void(Component& receiver, Component& other)>& call) {
  for (const Call& c : calls_) {
    // The tokens come first: the raw pointers may be followed only once both are known to be
    // alive.
    if (c.receiverAlive.expired() || c.otherAlive.expired()) continue;
    if (c.receiver->isDestroyed() || c.other->isDestroyed() || !c.receiver->isShownAndEnabled()) continue;
    call(*c.receiver, *c.other);
  }
}

}  // namespace engine
