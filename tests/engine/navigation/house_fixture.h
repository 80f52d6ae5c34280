#pragma once
// A 40 x 40 m two-storey house for navigation tests and benchmarks.
//
// Ground floor (y = 0) split by a wall along x = 20 that leaves a passage only at z > 30; a walled
// store room without a door at x 2..8, z 12..18. Upper floor (y = 3) over z > 20, with a wall
// along x = 10 for z < 35. A ramp against the east wall climbs from z = 8 to the upper floor's edge.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/navigation/geometry.h"
#include "engine/navigation/navmesh.h"

namespace navtest {

engine::navigation::Geometry houseGeometry();

// Places on the fixture's floors.
inline constexpr glm::vec3 kGroundWest{10.0f, 0.0f, 10.0f};
inline constexpr glm::vec3 kGroundEast{30.0f, 0.0f, 10.0f};
inline constexpr glm::vec3 kUpperWest{5.0f, 3.0f, 30.0f};
inline constexpr glm::vec3 kInsideStoreRoom{5.0f, 0.0f, 15.0f};
inline constexpr float kDividingWallX = 20.0f;
inline constexpr float kDividingWallEndZ = 30.0f;
inline constexpr float kRampWestX = 36.5f;

// A test suite sharing one mesh of the house, built once for the suite.
class HouseMeshSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    mesh_ = engine::navigation::NavMesh::build(houseGeometry(), {}, &error);
    ASSERT_NE(mesh_, nullptr) << error;
  }
  static void TearDownTestSuite() { mesh_.reset(); }
  static const engine::navigation::NavMesh& mesh() { return *mesh_; }

 private:
  static inline std::unique_ptr<engine::navigation::NavMesh> mesh_;
};

}  // namespace navtest
