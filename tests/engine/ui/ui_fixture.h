#pragma once
// A headless engine with one 1920 x 1080 canvas, and builders for rectangles laid out in canvas
// units from the canvas's bottom-left corner (which is the screen's at the reference size).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine::SetLogEcho(false);
    engine::RegisterEngineTypes();
    engine::Screen::setSize({1920, 1080});
    canvas = e.CreateObject("Canvas");
    canvas->Add<engine::Canvas>();
  }
  ~UiTest() override { engine::Screen::setSize({1920, 1080}); }

  // A rectangle centred at `centre` (canvas units) with a picture that takes the finger.
  engine::Node* panel(const std::string& name, engine::Node* parent, glm::vec2 centre, glm::vec2 size) {
    engine::Node* o = e.CreateObject(name, parent);
    auto* rect = o->Add<engine::LayoutRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    o->Add<engine::Image>();
    return o;
  }
  engine::Button* button(const std::string& name, engine::Node* parent, glm::vec2 centre, glm::vec2 size = {200, 100}) {
    return panel(name, parent, centre, size)->Add<engine::Button>();
  }

  engine::InputSystem& input() { return e.system<engine::InputSystem>(); }
  engine::PointerRouter& events() { return e.system<engine::PointerRouter>(); }
  void frame() { e.Frame(1.0f / 60); }

  engine::LogCapture log;
  engine::Engine e;
  engine::Node* canvas = nullptr;
};

}  // namespace ui_test
