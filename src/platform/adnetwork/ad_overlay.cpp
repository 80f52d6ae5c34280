/*
 * Builds an ad's canvas objects in code and switches them on and off. Create() makes the hidden
 * tree once, show() sets the title and close handler, and hide() drops both the handler and the
 * visibility. A tap on the cross reaches Close(), which only calls the handler: taking the overlay
 * down is left to that handler.
 */
#include "platform/adnetwork/ad_overlay.h"

namespace platform::ads {
namespace {

constexpr int kAboveEverything = 1000;

// Equal anchors pin a box of the given size to one point of the parent; anchors from 0 to 1 with
// zero size fill it.
engine::LayoutRect* Rect(engine::Node* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  auto* r = o->Add<engine::LayoutRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

}  // namespace

KEL_DEFINE_TYPE(AdOverlay)
void AdOverlay::Reflect(engine::TypeBuilder<AdOverlay>& r) { r.KEL_METHOD(Close); }

AdOverlay* AdOverlay::Create(const std::string& name, Kind kind) {
  engine::Engine& eng = engine::engine();
  engine::Node* root = eng.CreateObject(name);
  eng.KeepAcrossScenes(root);
  root->Add<engine::Canvas>()->sortingOrder = kAboveEverything;
  auto* overlay = root->Add<AdOverlay>();

  engine::Node* panel = eng.CreateObject("Panel", root);
  if (kind == Kind::FullScreen) {
    Rect(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  } else {
    // The network's standard banner, 320 x 50, scaled up to the reference canvas.
    const float y = kind == Kind::BannerTop ? 1.0f : 0.0f;
    // Three times 320 x 50 is 960 x 150. The pivot is the centre, so an offset of 75, half the
    // height, sets the strip flush with the screen edge.
    Rect(panel, {0.5f, y}, {0.5f, y}, {0, kind == Kind::BannerTop ? -75.0f : 75.0f}, {960, 150});
  }
  auto* background = panel->Add<engine::Image>();
  background->color = kind == Kind::FullScreen ? glm::vec4{0.08f, 0.09f, 0.12f, 0.96f} : glm::vec4{0.95f, 0.95f, 0.9f, 1};

  engine::Node* title = eng.CreateObject("Title", panel);
  Rect(title, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  overlay->title_ = title->Add<engine::Text>();
  overlay->title_->fontSize = kind == Kind::FullScreen ? 64 : 40;
  overlay->title_->color = kind == Kind::FullScreen ? glm::vec4{1, 1, 1, 1} : glm::vec4{0.1f, 0.1f, 0.1f, 1};

  if (kind == Kind::FullScreen) {
    engine::Node* close = eng.CreateObject("Close", panel);
    // The centre lies 90 in from the corner and half the button is 60, which leaves a margin of
    // 30. The corner radius of 60 makes it round.
    Rect(close, {1, 1}, {1, 1}, {-90, -90}, {120, 120});
    auto* image = close->Add<engine::Image>();
    image->color = {1, 1, 1, 0.9f};
    image->cornerRadius = 60;
    auto* button = close->Add<engine::Button>();
    // The button finds Close by name, so it must stay registered in Reflect().
    button->onClick.push_back(engine::ButtonCall{root, "AdOverlay", "Close", 0, ""});
    // A desktop player closes it with Esc, the way the cross is tapped; drawn above everything,
    // it answers the key before the screen behind.
    button->backKey = true;
    engine::Node* cross = eng.CreateObject("Label", close);
    Rect(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* x = cross->Add<engine::Text>();
    x->text = "X";
    x->fontSize = 60;
    x->bold = true;
    x->color = {0.1f, 0.1f, 0.1f, 1};
  }
  root->SetShown(false);
  return overlay;
}

void AdOverlay::show(const std::string& title, std::function<void()> onClose) {
  title_->text = title;
  onClose_ = std::move(onClose);
  node().SetShown(true);
}

void AdOverlay::hide() {
  onClose_ = nullptr;
  node().SetShown(false);
}

bool AdOverlay::shown() const { return node().shownSelf(); }

void AdOverlay::Close() {
  // The handler may show another ad on this very overlay; take it before calling.
  auto onClose = std::move(onClose_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
  // Close() then does nothing.
  onClose_ = nullptr;
  if (onClose) onClose();
}

}  // namespace platform::ads
