#include "desktop/canvas_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "desktop/painted_pictures.h"
#include "engine/ui/button_focus.h"
#include "platform/fader/fader.h"

namespace desktop {
namespace {

HAlign horizontal(engine::TextAlign a) {
  switch (a) {
    case engine::TextAlign::UpperLeft:
    case engine::TextAlign::MiddleLeft:
    case engine::TextAlign::LowerLeft: return HAlign::Left;
    case engine::TextAlign::UpperRight:
    case engine::TextAlign::MiddleRight:
    case engine::TextAlign::LowerRight: return HAlign::Right;
    default: return HAlign::Center;
  }
}

// 0 bottom, 0.5 middle, 1 top.
float vertical(engine::TextAlign a) {
  switch (a) {
    case engine::TextAlign::UpperLeft:
    case engine::TextAlign::UpperCenter:
    case engine::TextAlign::UpperRight: return 1;
    case engine::TextAlign::LowerLeft:
    case engine::TextAlign::LowerCenter:
    case engine::TextAlign::LowerRight: return 0;
    default: return 0.5f;
  }
}

glm::vec4 tintFor(const engine::Node& object) {
  const auto* button = object.Get<engine::Button>();
  if (!button || !button->isShownAndEnabled()) return glm::vec4(1);
  if (!button->interactable) return button->disabledTint;
  return button->pressed() ? button->pressedTint : glm::vec4(1);
}

// The letter drawn on a picture nobody has painted yet: the sprite name's first letter.
std::string initialOf(const std::string& sprite) {
  for (char c : sprite)
    if (std::isalnum(static_cast<unsigned char>(c)))
      return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return {};
}

// Share of the tile's shorter side a painted picture spans.
constexpr float kPictureShare = 0.8f;

// The tint a button's state lays over the tile, read back from the drawn colour: a picture on a
// pressed or greyed tile darkens with it, but keeps its own colours on a plain one.
glm::vec4 tintOfTile(const engine::Image& image, glm::vec4 drawn) {
  glm::vec4 t(1);
  for (int i = 0; i < 3; ++i)
    if (image.color[i] > 1e-3f) t[i] = std::clamp(drawn[i] / image.color[i], 0.0f, 1.0f);
  return t;
}

}  // namespace

void CanvasesInDrawOrder(engine::Engine& engine, std::vector<engine::Canvas*>& out) {
  out.clear();
  for (engine::Component* member : engine.ComponentsOfType(engine::Canvas::StaticType())) {
    auto* c = static_cast<engine::Canvas*>(member);
    if (!c->isShownAndEnabled()) continue;
    const engine::Node* parent = c->node().parent();
    if (parent && parent->GetAbove<engine::Canvas>()) continue;  // drawn with its root canvas
    out.push_back(c);
  }
  engine::Canvas::SortForDrawing(out);
}

bool CanvasRenderer::init(std::string* error) {
  if (!batch_.init(error)) return false;
  std::string fontError;
  if (!text_.init(&fontError)) engine::Log::Error("Text will not be drawn: " + fontError);
  return true;
}

void CanvasRenderer::draw(engine::Engine& engine, glm::vec2 screen) {
  batch_.begin(screen);
  focus_ = nullptr;
  if (const engine::ButtonFocus* focus = engine.findSystem<engine::ButtonFocus>(); focus && focus->highlighted())
    if (const engine::Button* b = focus->focused()) focus_ = &b->node();
  CanvasesInDrawOrder(engine, canvases_);
  for (engine::Canvas* canvas : canvases_) {
    // The fader's own cover is drawn once, last, from its colour.
    if (canvas->node().Get<platform::Fader>()) continue;
    drawObject(canvas->node(), canvas->scaleFactor());
  }
  if (const platform::Fader* fader = platform::Fader::Current()) {
    glm::vec4 c = fader->color();
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    batch_.rect({0, 0}, screen, c);
  }
  batch_.end();
  text_.endFrame();
}

void CanvasRenderer::drawOverlay(const std::string& text, glm::vec2 screen) {
  if (text.empty()) return;
  const int size = std::max(14, static_cast<int>(screen.y / 40.0f));
  const glm::vec2 pad(static_cast<float>(size) * 0.4f);
  const glm::vec2 box(static_cast<float>(size) * 16.0f, static_cast<float>(size) * 1.5f);
  const engine::ScreenRect r{{pad.x, screen.y - pad.y - box.y}, {pad.x + box.x, screen.y - pad.y}};
  batch_.begin(screen);
  batch_.rect(r.min, r.max, {0, 0, 0, 0.7f}, static_cast<float>(size) * 0.3f);
  const engine::ScreenRect inner{r.min + glm::vec2(pad.x, 0), r.max - glm::vec2(pad.x, 0)};
  drawLabel(text, size, false, inner, engine::TextAlign::MiddleLeft, {1, 1, 0.6f, 1});
  batch_.end();  // the text cache's frame was ended by draw(); these textures count for the next
}

void CanvasRenderer::drawObject(engine::Node& object, float scale) {
  if (!object.shownInTree()) return;
  if (const auto* rt = object.Get<engine::LayoutRect>()) {
    const engine::ScreenRect r = rt->screenRect();
    const glm::vec4 tint = tintFor(object);
    for (const auto& c : object.components()) {
      if (c->isDestroyed() || !c->enabled()) continue;
      if (c->type().isA(engine::Image::StaticType())) {
        const auto& image = static_cast<const engine::Image&>(*c);
        drawImage(image, r, image.color * tint, scale);
      } else if (c->type().isA(engine::Text::StaticType())) {
        const auto& text = static_cast<const engine::Text&>(*c);
        drawText(text, r, text.color * tint, scale);
      }
    }
  }
  for (engine::Node* child : object.children()) drawObject(*child, scale);
  if (&object == focus_) drawFocus(object, scale);
}

void CanvasRenderer::drawFocus(const engine::Node& button, float scale) {
  // A white ring just outside the button with a dark line round it, which shows on light and
  // dark paint alike.
  const engine::ScreenRect r = button.Get<engine::LayoutRect>()->screenRect();
  const engine::Image* image = button.Get<engine::Image>();
  const float corner = image ? image->cornerRadius * scale : 0.0f;
  const float gap = std::max(4.0f, 8.0f * scale), white = std::max(3.0f, 7.0f * scale),
              dark = std::max(1.5f, 3.0f * scale);
  const glm::vec2 inner(gap), outer(gap + white + dark);
  batch_.ring(r.min - outer, r.max + outer, {0.15f, 0.1f, 0.2f, 0.8f}, corner + gap + white + dark, dark);
  batch_.ring(r.min - inner - white, r.max + inner + white, {1, 1, 1, 1}, corner + gap + white, white);
}

void CanvasRenderer::drawImage(const engine::Image& image, const engine::ScreenRect& r, glm::vec4 color, float scale) {
  batch_.rect(r.min, r.max, color, image.cornerRadius * scale);
  if (image.sprite.empty()) return;
  if (const std::vector<PaintStroke>* picture = PaintedPicture(image.sprite)) {
    // The picture fills most of the largest square that fits, centred; the tile's tint
    // (a pressed or disabled button) tints it too.
    const glm::vec2 size = r.size();
    const float side = std::min(size.x, size.y) * kPictureShare;
    const glm::vec2 origin = r.center() - glm::vec2(side * 0.5f);
    const glm::vec4 tint = color.a > 0 ? glm::vec4(glm::vec3(tintOfTile(image, color)), color.a) : glm::vec4(0);
    // A picture turned in the screen's plane (the edge marker): each stroke's place turns about
    // the centre; the strokes themselves stay upright.
    // Read as a turn about the screen's normal straight from the rotation: Euler angles may
    // spell a large turn as flips about the other axes.
    const glm::quat q = image.node().transform().localRotation();
    const float turn = 2.0f * std::atan2(q.z, q.w);
    const float c = std::cos(turn), sn = std::sin(turn);
    for (const PaintStroke& stroke : *picture) {
      glm::vec2 lo = origin + stroke.min * side, hi = origin + stroke.max * side;
      if (turn != 0.0f) {
        const glm::vec2 mid = (lo + hi) * 0.5f - r.center(), half = (hi - lo) * 0.5f;
        const glm::vec2 moved = r.center() + glm::vec2(c * mid.x - sn * mid.y, sn * mid.x + c * mid.y);
        lo = moved - half;
        hi = moved + half;
      }
      const glm::vec2 extent = hi - lo;
      batch_.rect(lo, hi, stroke.color * tint, std::min(extent.x, extent.y) * stroke.roundness);
    }
    return;
  }
  // No picture for the sprite: its initial on the tinted tile, dark on light colours.
  const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  const glm::vec4 ink = luminance > 0.6f ? glm::vec4(0.2f, 0.18f, 0.25f, color.a) : glm::vec4(1, 1, 1, color.a);
  const glm::vec2 size = r.size();
  drawLabel(initialOf(image.sprite), static_cast<int>(std::min(size.x, size.y) * 0.6f), true, r,
            engine::TextAlign::MiddleCenter, ink);
}

void CanvasRenderer::drawText(const engine::Text& text, const engine::ScreenRect& r, glm::vec4 color, float scale) {
  drawLabel(text.text, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale * textScale_)), text.bold,
            r, text.alignment, color);
}

void CanvasRenderer::drawLabel(const std::string& label, int pixelSize, bool bold, const engine::ScreenRect& r,
                               engine::TextAlign anchor, glm::vec4 color) {
  if (label.empty() || color.a <= 0.002f || pixelSize < 2) return;
  const glm::vec2 box = r.size();
  const TextTexture* t =
      text_.get(label, pixelSize, bold, static_cast<int>(box.x), static_cast<int>(box.y), horizontal(anchor));
  if (!t) return;
  const HAlign h = horizontal(anchor);
  const float x = h == HAlign::Left    ? r.min.x
                  : h == HAlign::Right ? r.max.x - t->size.x
                                       : r.center().x - t->size.x * 0.5f;
  const float v = vertical(anchor);
  const float y = r.min.y + (box.y - t->size.y) * v;
  // Whole pixels keep the glyphs as sharp as the font rendered them.
  const glm::vec2 min(std::round(x), std::round(y));
  batch_.textured(min, min + t->size, t->texture, color);
}

}  // namespace desktop
