#include "game/draging.h"

#include "engine/physics/physics.h"
#include "game/gamemanager.h"
#include "world/choresteps.h"
#include "world/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(draging)
void draging::Reflect(engine::TypeBuilder<draging>&) {}

namespace {

void ShowRenderers(engine::Node& node) {
  if (auto* mesh = node.Get<engine::MeshRenderer>()) mesh->setEnabled(true);
  for (engine::Node* child : node.children()) ShowRenderers(*child);
}

// Shows a slot's picture, whichever renderer draws it: the slot's own, and the cells of a child
// "Picture" when the picture is painted from several parts.
void ShowPicture(engine::Node& slot) {
  if (auto* mesh = slot.Get<engine::MeshRenderer>()) mesh->setEnabled(true);
  if (auto* image = slot.Get<engine::Image>()) image->setEnabled(true);
  if (engine::Node* picture = slot.FindChild("Picture")) ShowRenderers(*picture);
}

engine::Node* FindActive(const char* name) { return engine::Engine::current()->Find(name); }

}  // namespace

glm::vec3 draging::fingerInWorld(const engine::PointerEvent& e) const {
  const engine::Camera* camera = engine::Camera::main();
  // No main camera is a content error; the piece then stays where it is.
  if (!camera) return transform().position() - offset;
  return camera->ScreenToWorld({e.position.x, e.position.y, screenPoint.z});
}

void draging::OnPress(const engine::PointerEvent& e) {
  gm = engine::FindComponent<gamemanager>();
  startpos = transform().position();
  offset = startpos - fingerInWorld(e);
}

void draging::OnPressMove(const engine::PointerEvent& e) { transform().setPosition(fingerInWorld(e) + offset); }

void draging::OnRelease(const engine::PointerEvent&) { transform().setPosition(startpos); }

void draging::OnFlatVolumeEnter(engine::Collider2D& other) {
  engine::Node& slot = other.node();
  if (slot.name != node().name) return;
  // A piece laid on its slot by the scene meets it before any press took the level manager.
  if (!gm) gm = engine::FindComponent<gamemanager>();
  if (!gm) {
    engine::Log::Error("puzzle piece " + node().name + ": no level manager in the scene");
    return;
  }
  ++gm->puzzlevalue;
  ShowPicture(slot);
  PlaySound("pickup");
  if (gm->puzzlevalue == kPieces) completePuzzle();
  node().SetShown(false);
}

void draging::completePuzzle() {
  gm->instructionpanel->SetShown(true);
  gm->puzzlegame.at(0)->child(0)->SetShown(true);
  gm->puzzlegame.at(1)->child(0)->SetShown(true);
  PlaySound("kids");
  // Found among the active objects, which is why the panel is shown first.
  if (auto* heading = FindActive("ins_heading")) SetText(heading->Get<engine::Text>(), "WELLDONE");
  if (auto* message = FindActive("ins_message")) SetText(message->Get<engine::Text>(), "You have done your homework");
  if (auto* ok = FindActive("ins_ok")) ok->SetShown(false);
  if (auto* rows = choresteps::Current()) rows->play(Cue::OnResult("homework done"));
}

}  // namespace game
