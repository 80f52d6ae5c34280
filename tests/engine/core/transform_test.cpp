// World poses kept between reads: every read must give what working it out afresh from the
// locals up the hierarchy gives, bit for bit, whatever was changed in between.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::Node;

// The world pose from the locals alone, the way it is defined.
glm::mat4 FreshMatrix(const Node& o) {
  const glm::mat4 local = o.transform().localMatrix();
  // Multiplies from the top down, as in (root * mid) * leaf. Floating-point products grouped in
  // another way can differ in the last bits, and the comparisons below are exact.
  return o.parent() ? FreshMatrix(*o.parent()) * local : local;
}
glm::quat FreshRotation(const Node& o) {
  const glm::quat local = o.transform().localRotation();
  return o.parent() ? FreshRotation(*o.parent()) * local : local;
}
glm::vec3 FreshPosition(const Node& o) {
  const glm::vec3 local = o.transform().localPosition();
  // The 1 in the fourth place makes the parent's translation count. An object without a parent
  // returns its local position untouched.
  return o.parent() ? glm::vec3(FreshMatrix(*o.parent()) * glm::vec4(local, 1)) : local;
}
glm::vec3 FreshScale(const Node& o) {
  const glm::vec3 local = o.transform().localScale();
  // A plain product per axis that takes no account of rotation: with mid at 2 and root at 1, leaf
  // gets 2.
  return o.parent() ? FreshScale(*o.parent()) * local : local;
}

// Sets up a chain, root over mid over leaf, and a separate object "other" to move things to. Turns
// and a scale along the chain make a pose that was not refreshed differ visibly from the right
// one.
class WorldPose : public ::testing::Test {
 protected:
  WorldPose() {
    engine::SetLogEcho(false);
    root = eng.CreateObject("root");
    mid = eng.CreateObject("mid", root);
    leaf = eng.CreateObject("leaf", mid);
    other = eng.CreateObject("other");
    root->transform().setLocalPosition({1, 2, 3});
    root->transform().setLocalEulerAngles({0, 30, 0});
    mid->transform().setLocalPosition({0, 1, 0.5f});
    mid->transform().setLocalScale({2, 2, 2});
    leaf->transform().setLocalPosition({0.25f, 0, 1});
    leaf->transform().setLocalEulerAngles({10, 0, 5});
    other->transform().setLocalPosition({-4, 0, 0});
    other->transform().setLocalEulerAngles({0, 0, 90});
  }
  // Reads every object first, so that what follows changes poses already worked out.
  void readAll() {
    // Without this a pose might be worked out for the first time after the change, and one wrongly
    // kept from before would go unnoticed.
    for (Node* o : {root, mid, leaf, other}) (void)o->transform().localToWorld();
  }
  void expectFresh(const char* after) {
    for (Node* o : {root, mid, leaf, other}) {
      // Adds the change and the object to the message of any failure below.
      SCOPED_TRACE(std::string(after) + ", object " + o->name);
      const engine::Transform& t = o->transform();
      EXPECT_EQ(t.localToWorld(), FreshMatrix(*o));
      EXPECT_EQ(t.rotation(), FreshRotation(*o));
      EXPECT_EQ(t.position(), FreshPosition(*o));
      EXPECT_EQ(t.lossyScale(), FreshScale(*o));
      // The inverse is checked as well, since a stale one would not show in the other reads.
      EXPECT_EQ(t.worldToLocal(), glm::inverse(FreshMatrix(*o)));
    }
  }

  engine::Engine eng;
  Node* root = nullptr;
  Node* mid = nullptr;
  Node* leaf = nullptr;
  Node* other = nullptr;
};

TEST_F(WorldPose, EveryReadMatchesTheLocalsAfterAnyChange) {
  // The changes build on each other and run in this order on the same objects. The last one, for
  // example, tests a child's pose only because mid was moved under "other" earlier.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"root moved",
       [&] {
         root->transform().setLocalPosition({5, 0, -1});
       }},
      {"root turned", [&] { root->transform().setLocalRotation(glm::angleAxis(0.7f, glm::vec3(1, 0, 0))); }},
      {"mid rescaled",
       [&] {
         // Uneven on purpose of the check: with leaf turned below it, scale and rotation no longer
         // commute, so their order matters.
         mid->transform().setLocalScale({1, 3, 0.5f});
       }},
      {"leaf placed in the world",
       [&] {
         // A world position has to be converted into mid's space before it is stored as a local
         // one.
         leaf->transform().setPosition({0, 0, 0});
       }},
      {"mid turned in the world", [&] { mid->transform().setRotation(glm::angleAxis(1.1f, glm::vec3(0, 1, 0))); }},
      {"leaf looks at the origin",
       [&] {
         leaf->transform().LookAt({0, 0, 0});
       }},
      {"mid moved under other, keeping its pose", [&] { mid->SetParent(other); }},
      {"leaf moved to the top, taking its locals along", [&] { leaf->SetParent(nullptr, false); }},
      {"leaf moved under root, taking its locals along", [&] { leaf->SetParent(root, false); }},
      {"other moved with mid below it",
       [&] {
         other->transform().setLocalEulerAngles({45, 0, 0});
       }},
  };
  for (const auto& [what, change] : changes) {
    readAll();
    change();
    expectFresh(what);
  }
}

TEST_F(WorldPose, StampChangesWhenTheObjectOrAParentMovesAndOnlyThen) {
  const unsigned long before = leaf->transform().worldStamp();
  EXPECT_EQ(leaf->transform().worldStamp(), before) << "nothing changed";
  // "other" is not above leaf at this point; it becomes so only through the SetParent below.
  other->transform().setLocalPosition({9, 9, 9});
  EXPECT_EQ(leaf->transform().worldStamp(), before) << "an unrelated object moved";

  root->transform().setLocalPosition({7, 0, 0});
  const unsigned long afterParent = leaf->transform().worldStamp();
  EXPECT_NE(afterParent, before) << "a grandparent moved";

  // With false the locals stay as they are, so the link to the parent is all that changes. The
  // stamp of leaf, one level further down, must change all the same.
  mid->SetParent(other, false);
  EXPECT_NE(leaf->transform().worldStamp(), afterParent) << "a parent moved to another object";
}

}  // namespace
