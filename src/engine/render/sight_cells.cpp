#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render.h"

namespace engine {

KEL_DEFINE_TYPE(SightCell)
KEL_DEFINE_TYPE(SightOpening)

void SightCell::Reflect(TypeBuilder<SightCell>& r) { r.KEL_FIELD(size); }

void SightOpening::Reflect(TypeBuilder<SightOpening>& r) { r.KEL_FIELD(size); }

namespace {

bool Within(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

}  // namespace

void SightCells::clear() {
  cells_.clear();
  openings_.clear();
}

void SightCells::prepare(const std::vector<Component*>& cells, const glm::vec3& eye, float margin) {
  clear();
  const glm::vec3 pad(std::max(margin, 0.0f));
  for (Component* c : cells) {
    if (!c->isShownAndEnabled()) continue;
    auto* cell = static_cast<SightCell*>(c);
    const glm::vec3 middle = cell->transform().position(), half = 0.5f * glm::abs(cell->size);
    Cell kept{middle - half, middle + half, Eye::Inside, false, static_cast<std::uint32_t>(openings_.size()), 0};
    // Near a face the camera's view may already start on the other side of it: that cell says
    // nothing this frame.
    if (Within(eye, kept.lo + pad, kept.hi - pad))
      kept.eye = Eye::Inside;
    else if (!Within(eye, kept.lo - pad, kept.hi + pad))
      kept.eye = Eye::Outside;
    else
      continue;
    for (Node* child : cell->node().children()) {
      auto* opening = child->Get<SightOpening>();
      if (!opening || !opening->isShownAndEnabled()) continue;
      const glm::vec3 at = child->transform().position(), extent = 0.5f * glm::abs(opening->size);
      const int facing = extent.x <= extent.y && extent.x <= extent.z ? 0 : extent.y <= extent.z ? 1 : 2;
      const float ahead = at[facing] - eye[facing];
      if (std::abs(ahead) <= pad.x) {
        // Standing in the opening, the eye looks out through all of it and more.
        kept.seesAll = true;
        continue;
      }
      const int u = (facing + 1) % 3, v = (facing + 2) % 3;
      glm::vec3 du(0), dv(0);
      du[u] = extent[u];
      dv[v] = extent[v];
      const glm::vec3 corners[4] = {at + du + dv, at - du + dv, at - du - dv, at + du - dv};
      Opening seen{};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 n = glm::cross(corners[i] - eye, corners[(i + 1) % 4] - eye);
        if (glm::dot(n, at - eye) < 0) n = -n;
        seen.planes[static_cast<size_t>(i)] = glm::vec4(n, -glm::dot(n, eye));
      }
      glm::vec3 away(0);
      away[facing] = ahead > 0 ? 1.0f : -1.0f;
      seen.planes[4] = glm::vec4(away, -glm::dot(away, at));
      openings_.push_back(seen);
      ++kept.openingCount;
    }
    cells_.push_back(kept);
  }
}

bool SightCells::boxInside(const glm::vec4& plane, const glm::vec3& lo, const glm::vec3& hi) {
  // The box's corner furthest along the plane's normal decides whether any of it is inside.
  const glm::vec3 far(plane.x >= 0 ? hi.x : lo.x, plane.y >= 0 ? hi.y : lo.y, plane.z >= 0 ? hi.z : lo.z);
  return glm::dot(glm::vec3(plane), far) + plane.w >= 0;
}

bool SightCells::throughAnOpening(const Cell& cell, const glm::vec3& lo, const glm::vec3& hi) const {
  if (cell.seesAll) return true;
  for (std::uint32_t i = 0; i < cell.openingCount; ++i) {
    const Opening& o = openings_[cell.firstOpening + i];
    if (std::all_of(o.planes.begin(), o.planes.end(), [&](const glm::vec4& p) { return boxInside(p, lo, hi); }))
      return true;
  }
  return false;
}

bool SightCells::mayBeSeen(const glm::vec3& lo, const glm::vec3& hi) const {
  for (const Cell& cell : cells_) {
    // Only a box wholly on the other side of a cell's walls from the eye needs an opening; one
    // that reaches into the cell's walls (the walls themselves) is the view's to judge.
    const bool needsOpening = cell.eye == Eye::Inside ? (hi.x < cell.lo.x || hi.y < cell.lo.y || hi.z < cell.lo.z ||
                                                         lo.x > cell.hi.x || lo.y > cell.hi.y || lo.z > cell.hi.z)
                                                      : Within(lo, cell.lo, cell.hi) && Within(hi, cell.lo, cell.hi);
    if (needsOpening && !throughAnOpening(cell, lo, hi)) return false;
  }
  return true;
}

}  // namespace engine
