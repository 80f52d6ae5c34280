#pragma once
// Hands trigger events to the components of the objects involved. Game code runs inside these
// calls and may deactivate, disable or destroy anything (the zone it stands in, itself), so every
// call first checks that both the receiver and the collider it is told about are still there.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Node;

class TriggerDelivery {
 public:
  // Every component of `object` will hear about `other`; an (object, other) pair is added once.
  void add(Node& object, Component& other);
  // Calls `call(receiver, other)` for each receiver that is still alive, enabled and active, while
  // `other` is still alive. Components added to the objects meanwhile are not called.
  void run(const std::function<void(Component& receiver, Component& other)>& call);
  // Forgets the targets and calls, keeping the memory for the next event.
  void clear() {
    targets_.clear();
    calls_.clear();
  }

 private:
  struct Target {
    Node* object;
    Component* other;
  };
  struct Call {
    Component* receiver;
    std::weak_ptr<bool> receiverAlive;
    Component* other;
    std::weak_ptr<bool> otherAlive;
  };
  std::vector<Target> targets_;
  std::vector<Call> calls_;
};

}  // namespace engine
