#pragma once
// Draws the canvas UI over the world: canvases in sorting order (the fader's cover excepted),
// each object's pictures before its children's, buttons tinted while pressed or disabled, then
// the fader's overlay over everything.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "desktop/text_cache.h"
#include "desktop/ui_batch.h"
#include "engine/engine.h"

namespace desktop {

// Root canvases of the active objects, lowest sorting order first (equal orders keep the scene's
// order, so later canvases draw on top), into `out` (a list kept from frame to frame).
void CanvasesInDrawOrder(engine::Engine& engine, std::vector<engine::Canvas*>& out);

class CanvasRenderer {
 public:
  // False when the UI program fails. Missing fonts only cost the text (with one log line).
  bool init(std::string* error);
  void draw(engine::Engine& engine, glm::vec2 screen);
  // One line of figures in a dark box at the top left, over everything.
  void drawOverlay(const std::string& text, glm::vec2 screen);
  // The player's text size: every label drawn this much larger (or smaller).
  void setTextScale(float scale) { textScale_ = scale; }

 private:
  void drawObject(engine::Node& object, float scale);
  void drawFocus(const engine::Node& button, float scale);
  void drawImage(const engine::Image& image, const engine::ScreenRect& r, glm::vec4 color, float scale);
  void drawText(const engine::Text& text, const engine::ScreenRect& r, glm::vec4 color, float scale);
  void drawLabel(const std::string& text, int pixelSize, bool bold, const engine::ScreenRect& r,
                 engine::TextAlign anchor, glm::vec4 color);

  UiBatch batch_;
  std::vector<engine::Canvas*> canvases_;  // the frame's, kept for its capacity
  const engine::Node* focus_ = nullptr;    // the focused button, while its highlight shows
  TextCache text_;
  float textScale_ = 1;
};

}  // namespace desktop
