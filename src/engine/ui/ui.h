#pragma once
// Canvas-space user interface: rectangles laid out by anchors, images, text labels and buttons.
// A Canvas at the root of a tree maps its reference size (1920 x 1080, landscape 16:9) onto the
// screen; every rectangle below it is placed relative to its parent's rectangle.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace engine {

struct ScreenRect {
  glm::vec2 min{0}, max{0};  // pixels, origin at the bottom left
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class LayoutRect : public Component {
  KEL_COMPONENT(LayoutRect, Component)
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};

  // The rectangle in canvas units (reference pixels) and on the screen.
  ScreenRect canvasRect() const;
  ScreenRect screenRect() const;
};

class Canvas : public Component {
  KEL_COMPONENT(Canvas, Component)
 public:
  glm::vec2 referenceResolution{1920, 1080};
  int sortingOrder = 0;  // higher draws on top and gets the finger first
  // Canvas units → screen pixels, uniform, fitting the reference size into the screen.
  float scaleFactor() const;
  glm::vec2 screenOffset() const;  // letterbox offset of the canvas origin on the screen

  // A scene with a canvas takes the finger: this brings up the event system.
  void OnCreate() override;

  // Into drawing order: by sorting order, equal ones as listed. Done every frame over a handful
  // of canvases, so it sorts in place, without the buffer a library stable sort asks for.
  static void SortForDrawing(std::vector<Canvas*>& canvases);
};

class Graphic : public Component {
  KEL_COMPONENT(Graphic, Component)
 public:
  glm::vec4 color{1, 1, 1, 1};
  bool catchesPointer = true;
};

class Image : public Graphic {
  KEL_COMPONENT(Image, Graphic)
 public:
  std::string sprite;      // resource name; empty draws a plain rectangle in `color`
  float cornerRadius = 0;  // canvas units; rounded panels and buttons
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  KEL_COMPONENT(Text, Graphic)
 public:
  Text() { catchesPointer = false; }
  std::string text;
  int fontSize = 40;
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
};

// One call a button makes when clicked: an operation by name on a component of `target`.
struct ButtonCall {
  Node* target = nullptr;
  std::string component;  // type name; empty = the first component that has `method`
  std::string method;
  int intArg = 0;
  std::string stringArg;
  static void ReflectRecord(RecordBuilder<ButtonCall>& r);
};

class Button : public Component, public PointerHandler {
  KEL_COMPONENT(Button, Component)
 public:
  bool interactable = true;
  // A key that presses the button while a finger could (the pause button: Pause, a controller's
  // Start); Key::None for none. Such a button is never the keyboard's focus by itself.
  int shortcut = 0;
  // The back key (Esc, a phone's back button, a controller's east button) presses it while a
  // finger could: a panel's close or back button, the pause button in play. The top-most one answers.
  bool backKey = false;
  // The button of its panel the keys start on when the panel comes to the front (the likely or
  // the safe answer: NEXT on a result, NO on a quit question); otherwise the first in reading order.
  bool focusFirst = false;
  std::vector<ButtonCall> onClick;
  glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1};
  glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

  // Runs every call of onClick, in order. Callers check interactable themselves.
  void Click();
  bool pressed() const { return pressed_; }

  void OnPress(const PointerEvent&) override;
  void OnRelease(const PointerEvent&) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
