#include "game/draging.h"

#include "engine/physics/physics.h"
#include "game/gamemanager.h"
#include "game/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(draging)
void draging::Reflect(engine::TypeBuilder<draging>&) {}

namespace {

// Shows a slot's picture, whichever renderer draws it.
void ShowPicture(engine::GameObject& slot) {
  if (auto* mesh = slot.GetComponent<engine::MeshRenderer>()) mesh->setEnabled(true);
  if (auto* image = slot.GetComponent<engine::Image>()) image->setEnabled(true);
}

engine::GameObject* FindActive(const char* name) { return engine::Engine::current()->Find(name); }

}  // namespace

glm::vec3 draging::fingerInWorld(const engine::PointerEvent& e) const {
  const engine::Camera* camera = engine::Camera::main();
  // No main camera is a content error; the piece then stays where it is.
  if (!camera) return transform().position() - offset;
  return camera->ScreenToWorldPoint({e.position.x, e.position.y, screenPoint.z});
}

void draging::OnPointerDown(const engine::PointerEvent& e) {
  gm = engine::FindObjectOfType<gamemanager>();
  startpos = transform().position();
  offset = startpos - fingerInWorld(e);
}

void draging::OnDrag(const engine::PointerEvent& e) { transform().setPosition(fingerInWorld(e) + offset); }

void draging::OnPointerUp(const engine::PointerEvent&) { transform().setPosition(startpos); }

void draging::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& slot = other.gameObject();
  if (slot.name != gameObject().name) return;
  // A piece laid on its slot by the scene meets it before any press took the level manager.
  if (!gm) gm = engine::FindObjectOfType<gamemanager>();
  if (!gm) {
    engine::Debug::LogError("puzzle piece " + gameObject().name + ": no level manager in the scene");
    return;
  }
  ++gm->puzzlevalue;
  ShowPicture(slot);
  PlaySound("pickup");
  if (gm->puzzlevalue == kPieces) completePuzzle();
  gameObject().SetActive(false);
}

void draging::completePuzzle() {
  gm->instructionpanel->SetActive(true);
  gm->puzzlegame.at(0)->child(0)->SetActive(true);
  gm->puzzlegame.at(1)->child(0)->SetActive(true);
  PlaySound("kids");
  // Found among the active objects, which is why the panel is shown first.
  if (auto* heading = FindActive("ins_heading")) SetText(heading->GetComponent<engine::Text>(), "WELLDONE");
  if (auto* message = FindActive("ins_message")) SetText(message->GetComponent<engine::Text>(), "You have done your homework");
  if (auto* ok = FindActive("ins_ok")) ok->SetActive(false);
  gm->StartCoroutine(gm->competelevel());
}

}  // namespace game
