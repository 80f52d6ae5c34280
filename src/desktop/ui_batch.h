#pragma once
// Screen-space quads for the canvas UI, batched into one buffer and drawn with one program:
// rounded rectangles are shaped in the fragment shader (a signed distance with a one-pixel
// soft edge), text and pictures are textured quads. A batch breaks only when the texture does.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include "desktop/gl_api.h"

#include "desktop/gl_program.h"

namespace desktop {

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  bool init(std::string* error);
  // Starts a frame on a screen of `size` pixels (origin bottom left).
  void begin(glm::vec2 size);
  // A rectangle in screen pixels with corners rounded by `radius` pixels.
  void rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius = 0);
  // Only the edge of such a rectangle, `width` pixels wide, inside its outline.
  void ring(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, float width);
  // A whole texture (top row first) over the rectangle, tinted by `color`.
  void textured(glm::vec2 min, glm::vec2 max, GLuint texture, glm::vec4 color);
  void end();

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 local;  // from the rectangle's centre, pixels
    glm::vec2 half;   // half the rectangle's size
    float radius;
    float ring;  // 0: filled; else the width of the edge drawn
    glm::vec2 uv;
    glm::vec4 color;
  };
  void quad(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, GLuint texture, float ring = 0);
  void flush();

  GlProgram program_;
  GLint uScreen_ = -1, uTex_ = -1;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint texture_ = 0;
  glm::vec2 screen_{1};
  std::vector<Vertex> vertices_;
};

}  // namespace desktop
