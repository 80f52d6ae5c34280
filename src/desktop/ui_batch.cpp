/*
 * Collects coloured, outlined and textured rectangles as triangles and draws them in the order
 * they were added. Every shape becomes one quad in a shared vertex list, which is sent to GL when
 * the texture changes or the frame ends. Calls go between begin and end: begin binds the program,
 * vertex array and buffer that the later draws rely on. A texture must stay alive until its quads
 * are flushed, as they hold only its name.
 */
#include "desktop/ui_batch.h"

#include "desktop/frame_overlay.h"

#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

namespace desktop {
namespace {

// Maps pixels to clip space with y up: on a screen 1280 wide, x = 0 gives -1, 640 gives 0 and 1280
// gives 1.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in float aRadius;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aRing;
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
flat out float vRadius;
flat out float vRing;
out vec2 vUv;
out vec4 vColor;
void main() {
  vLocal = aLocal;
  vHalf = aHalf;
  vRadius = aRadius;
  vRing = aRing;
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// `d` is the distance in pixels to the rounded outline, negative inside. Coverage falls from 1 at
// d = -0.5 to 0 at d = 0.5. A ring also fades out on its inner side: with width 2 it is full at d
// = -1.5 and gone at d = -2.5.
const char* kFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in float vRadius;
flat in float vRing;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec2 q = abs(vLocal) - vHalf + vRadius;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  if (vRing > 0.0) coverage *= clamp(d + vRing + 0.5, 0.0, 1.0);
  vec4 t = texture(uTex, vUv);
  fragColor = vec4(vColor.rgb * t.rgb, vColor.a * t.a * coverage);
}
)";

}  // namespace

UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

bool UiBatch::init(std::string* error) {
  if (!program_.build(kVertex, kFragment, error)) return false;
  uScreen_ = program_.uniform("uScreen");
  uTex_ = program_.uniform("uTex");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // Must be bound before the attributes are set, since each glVertexAttribPointer records the
  // current buffer in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attr = [](GLuint index, GLint count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(Vertex, position));
  attr(1, 2, offsetof(Vertex, local));
  attr(2, 2, offsetof(Vertex, half));
  attr(3, 1, offsetof(Vertex, radius));
  attr(4, 2, offsetof(Vertex, uv));
  attr(5, 4, offsetof(Vertex, color));
  attr(6, 1, offsetof(Vertex, ring));
  glBindVertexArray(0);

  // One white pixel leaves a colour unchanged when multiplied, so plain shapes share the program,
  // and often the batch, with textured ones.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void UiBatch::begin(glm::vec2 size) {
  screen_ = glm::max(size, glm::vec2(1));
  vertices_.clear();
  // Starting from white lets plain shapes drawn first join the batch without a flush.
  texture_ = white_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends over what is there; the window's own alpha is kept opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUseProgram(program_.id());
  glUniform2f(uScreen_, screen_.x, screen_.y);
  glUniform1i(uTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not remember this binding, and flush uploads through it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiBatch::rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius) {
  quad(min, max, color, radius, white_);
}

void UiBatch::ring(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, float width) {
  // A width of 0 would mean a filled rectangle to the shader, so it is stopped here.
  if (width > 0) quad(min, max, color, radius, white_, width);
}

void UiBatch::textured(glm::vec2 min, glm::vec2 max, GLuint texture, glm::vec4 color) {
  quad(min, max, color, -1, texture);
}

void UiBatch::quad(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, GLuint texture, float ring) {
  if (color.a <= 0.002f || max.x <= min.x || max.y <= min.y) return;
  // Quads already waiting belong to the old texture and lie underneath, so they are drawn before
  // the switch.
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
  const glm::vec2 center = (min + max) * 0.5f;
  glm::vec2 half = (max - min) * 0.5f;
  // Textured quads carry their own edges: push the rounded-rectangle edge out of the way.
  if (radius < 0) {
    // `local` still comes from the true corners, so a quad 100 wide gets half 52 but reaches only
    // 50: d is -2 at its edge and coverage stays 1.
    half += 2.0f;
    radius = 0;
  }
  // A radius beyond half the shorter side gives round ends: 50 on a 40 by 20 rectangle becomes 10.
  radius = std::min({radius, half.x, half.y});
  const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  // Textures are stored top row first.
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({corners[i], corners[i] - center, half, radius, ring, uvs[i], color});
}

void UiBatch::flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Replaces the buffer's whole storage, so data of an earlier draw is not overwritten while the
  // GPU may still read it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  CountDrawCall();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
}

// Draws what is left, without which the last batch would be lost. Depth testing and face culling
// stay off for whatever draws next.
void UiBatch::end() {
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace desktop
