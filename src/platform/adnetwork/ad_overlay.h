#pragma once
// An ad on screen: a persistent canvas above everything else, with a full-screen panel, a title
// and a close button (or a strip at the top or bottom for a banner). The desktop draws it like
// any canvas; headless runs and tests see it as objects.
#include <functional>
#include <string>

#include "engine/engine.h"

namespace platform::ads {

class AdOverlay : public engine::Component {
  KEL_COMPONENT(AdOverlay, engine::Component)
 public:
  enum class Kind { FullScreen, BannerTop, BannerBottom };
  // A new persistent overlay object named `name`, hidden.
  static AdOverlay* Create(const std::string& name, Kind kind);

  void show(const std::string& title, std::function<void()> onClose);
  void hide();
  bool shown() const;
  // The close button's operation.
  void Close();

 private:
  engine::Text* title_ = nullptr;
  std::function<void()> onClose_;
};

}  // namespace platform::ads
