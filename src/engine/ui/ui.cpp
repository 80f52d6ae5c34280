/*
 * Computes where UI rectangles land on the screen, and turns a press and release into a button's
 * calls. A rectangle resolves its parent's rectangle first, up to the nearest canvas, and the
 * canvas's scale and offset then take the result to pixels. A release that qualifies runs Click,
 * which finds each operation by name through the type information that the Reflect functions fill
 * in.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/button_focus.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_router.h"

namespace engine {

KEL_DEFINE_TYPE(LayoutRect)
KEL_DEFINE_TYPE(Canvas)
KEL_DEFINE_TYPE(Graphic)
KEL_DEFINE_TYPE(Image)
KEL_DEFINE_TYPE(Text)
KEL_DEFINE_TYPE(Button)

void LayoutRect::Reflect(TypeBuilder<LayoutRect>& r) {
  r.KEL_FIELD(anchorMin).KEL_FIELD(anchorMax).KEL_FIELD(pivot).KEL_FIELD(anchoredPosition).KEL_FIELD(sizeDelta);
}

void Canvas::Reflect(TypeBuilder<Canvas>& r) { r.KEL_FIELD(referenceResolution).KEL_FIELD(sortingOrder); }

void Graphic::Reflect(TypeBuilder<Graphic>& r) { r.KEL_FIELD(color).KEL_FIELD(catchesPointer); }

void Image::Reflect(TypeBuilder<Image>& r) { r.KEL_FIELD(sprite).KEL_FIELD(cornerRadius); }

}  // namespace engine

// Stands outside the namespace, hence the qualified names. A new TextAlign value needs its own
// entry here to have a name.
KEL_ENUM_NAMES(engine::TextAlign, {"UpperLeft", engine::TextAlign::UpperLeft},
               {"UpperCenter", engine::TextAlign::UpperCenter}, {"UpperRight", engine::TextAlign::UpperRight},
               {"MiddleLeft", engine::TextAlign::MiddleLeft}, {"MiddleCenter", engine::TextAlign::MiddleCenter},
               {"MiddleRight", engine::TextAlign::MiddleRight}, {"LowerLeft", engine::TextAlign::LowerLeft},
               {"LowerCenter", engine::TextAlign::LowerCenter}, {"LowerRight", engine::TextAlign::LowerRight})

namespace engine {

void Text::Reflect(TypeBuilder<Text>& r) { r.KEL_FIELD(text).KEL_FIELD(fontSize).KEL_FIELD(bold).KEL_FIELD(alignment); }

void ButtonCall::ReflectRecord(RecordBuilder<ButtonCall>& r) {
  r.KEL_FIELD(target).KEL_FIELD(component).KEL_FIELD(method).KEL_FIELD_AS("int", intArg).KEL_FIELD_AS("string", stringArg);
}

void Button::Reflect(TypeBuilder<Button>& r) {
  // With Click listed as a method, a ButtonCall can name it, so one button may click another. The
  // held state, pressed_, is left out.
  r.KEL_FIELD(interactable)
      .KEL_FIELD(shortcut)
      .KEL_FIELD(backKey)
      .KEL_FIELD(focusFirst)
      .KEL_FIELD(onClick)
      .KEL_FIELD(pressedTint)
      .KEL_FIELD(disabledTint)
      .KEL_METHOD(Click);
}

// --- layout ---------------------------------------------------------------------------------

ScreenRect LayoutRect::canvasRect() const {
  const Canvas* canvas = node().Get<Canvas>();
  // A canvas fills its whole reference size, whatever anchors its own rectangle has. This also
  // ends the recursion.
  if (canvas) return {{0, 0}, canvas->referenceResolution};
  // Stands in when no ancestor has a rectangle or a canvas. Ancestors with neither are passed
  // over.
  ScreenRect parentRect{{0, 0}, {1920, 1080}};
  for (Node* p = node().parent(); p; p = p->parent()) {
    if (auto* prt = p->Get<LayoutRect>()) {
      parentRect = prt->canvasRect();
      break;
    }
    if (auto* pc = p->Get<Canvas>()) {
      parentRect = {{0, 0}, pc->referenceResolution};
      break;
    }
  }
  const glm::vec2 aMin = parentRect.min + parentRect.size() * anchorMin;
  const glm::vec2 aMax = parentRect.min + parentRect.size() * anchorMax;
  // sizeDelta adds to the span between the anchors: with equal anchors it is the size itself, with
  // anchors 0 and 1 in a 1920 wide parent, -40 gives 1880.
  const glm::vec2 size = (aMax - aMin) + sizeDelta;
  // The pivot picks the point both in the anchor span and in the rectangle. With the defaults in a
  // 1920 x 1080 parent it is (960, 540), so the rectangle runs from (910, 490) to (1010, 590).
  const glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  ScreenRect out;
  out.min = pivotPos - size * pivot;
  out.max = out.min + size;
  return out;
}

ScreenRect LayoutRect::screenRect() const {
  const Canvas* canvas = node().GetAbove<Canvas>();
  const ScreenRect c = canvasRect();
  // Without a canvas there is no scale to apply, so canvas units are returned as they are.
  if (!canvas) return c;
  const float s = canvas->scaleFactor();
  const glm::vec2 o = canvas->screenOffset();
  return {o + c.min * s, o + c.max * s};
}

void Canvas::SortForDrawing(std::vector<Canvas*>& canvases) {
  // The strict comparison keeps equal canvases in their order: 2, 0, 2 becomes 0, 2, 2 with the
  // first 2 still ahead.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen = Screen::size();
  // The tighter axis decides: 2400 x 1080 over 1920 x 1080 gives min(1.25, 1) = 1, and
  // screenOffset then leaves 240 pixels on either side.
  return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

void Canvas::OnCreate() {
  Engine::current()->system<PointerRouter>();
  Engine::current()->system<ButtonFocus>();
}

glm::vec2 Canvas::screenOffset() const { return (Screen::size() - referenceResolution * scaleFactor()) * 0.5f; }

// --- buttons --------------------------------------------------------------------------------

void Button::Click() {
  // Copy: a call may load a scene or change this very list.
  const std::vector<ButtonCall> calls = onClick;
  for (const ButtonCall& call : calls) {
    if (!call.target || call.target->isDestroyed()) continue;
    Component* target = nullptr;
    if (!call.component.empty()) {
      const TypeInfo* t = TypeRegistry::instance().find(call.component);
      // An unknown type name ends as a null target too, and is logged below like a missing
      // component.
      target = t ? call.target->Get(*t) : nullptr;
    } else {
      for (auto& c : call.target->components())
        if (!c->isDestroyed() && c->type().method(call.method)) {
          target = c.get();
          break;
        }
    }
    if (!target) {
      Log::Error("Button " + node().path() + ": no component on " + call.target->path() + " has " + call.method);
      continue;
    }
    const MethodInfo* m = target->type().method(call.method);
    MethodArg arg;
    if (m) {
      // The method's declared kind goes along with both stored values.
      arg.kind = m->arg;
      arg.i = call.intArg;
      arg.s = call.stringArg;
    }
    Engine::current()->CallMethod(*target, call.method, arg);
    // A call may have destroyed this button, and the next round could still need its node for the
    // error text.
    if (isDestroyed()) return;
  }
}

// A press that lands while the button is disabled never counts, even if it is enabled before the
// release.
void Button::OnPress(const PointerEvent&) { pressed_ = interactable; }

void Button::OnRelease(const PointerEvent& e) {
  const bool wasPressed = pressed_;
  // Cleared before Click, whose calls may destroy the button or ask whether it is pressed.
  pressed_ = false;
  if (wasPressed && e.inside && interactable) Click();
}

}  // namespace engine
