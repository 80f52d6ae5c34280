/*
 * Steps the player settings shown on a card and rebinds keys. The step and switch buttons edit the
 * shared settings through Settings::Change and then call show, which rewrites the labels from
 * Settings::Current, so no setting is kept here. Choosing a key spans several frames: choosekey
 * records the row and the frame, OnFrame takes the first usable key of a later frame, and
 * closemore abandons the wait.
 */
#include "shell/moresettings.h"

#include <algorithm>
#include <cctype>

#include "engine/input/input.h"
#include "platform/settings/player_settings.h"
#include "shell/screen_actions.h"

namespace game {

namespace {

using platform::PlayerSettings;

// The lists are cycled in the order written, and the first entry is also where a value not in the
// list goes.
constexpr int kVolumeSteps[] = {100, 75, 50, 25, 0};
constexpr int kTextSteps[] = {100, 125, 150, 75, 90};
constexpr int kWindowSteps[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {960, 540}};

// The step after `now` in the list, from the start when `now` is not in it.
template <size_t N>
int NextOf(const int (&steps)[N], int now) {
  // With the volume steps, 25 gives 0, 0 wraps round to 100, and an unlisted 60 also gives 100.
  const auto* at = std::find(std::begin(steps), std::end(steps), now);
  return at == std::end(steps) || at + 1 == std::end(steps) ? steps[0] : *(at + 1);
}

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }
std::string Percent(int p) { return std::to_string(p) + "%"; }
std::string Upper(std::string s) {
  // std::toupper needs a value in the range of unsigned char, so a char that may be negative is
  // converted first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void Set(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

KEL_DEFINE_TYPE(moresettings)

void moresettings::Reflect(engine::TypeBuilder<moresettings>& r) {
  r.KEL_FIELD(panel)
      .KEL_FIELD(values)
      .KEL_FIELD(keys)
      .KEL_METHOD(openmore)
      .KEL_METHOD(closemore)
      .KEL_METHOD(musicstep)
      .KEL_METHOD(effectsstep)
      .KEL_METHOD(fullscreenswitch)
      .KEL_METHOD(windowstep)
      .KEL_METHOD(vsyncswitch)
      .KEL_METHOD(textstep)
      .KEL_METHOD(choosekey);
}

void moresettings::OnBegin() { show(); }

void moresettings::show() {
  const PlayerSettings& s = platform::Settings::Current();
  // The order here must match the order of the labels in values: the loop pairs them by index and
  // stops at the shorter list.
  const std::string shown[] = {
      Percent(s.musicVolume), Percent(s.effectsVolume),
      OnOff(s.fullscreen),    std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight),
      OnOff(s.vsync),         Percent(s.textSize)};
  for (size_t i = 0; i < values.size() && i < std::size(shown); ++i) Set(values[i], shown[i]);
  for (size_t a = 0; a < keys.size() && a < s.keys.size(); ++a)
    Set(keys[a], static_cast<int>(a) == waiting_ ? "PRESS A KEY" : Upper(platform::KeyLabel(s.keys[a])));
}

void moresettings::OnFrame() {
  if (waiting_ < 0) return;
  // The key that pressed the row's button is not the answer.
  if (engine::Time::frameCount() <= waitingSince_) return;
  auto& input = engine::engine().system<engine::InputSystem>();
  // The loop walks a copy, so useKeyDown may alter the system's own set. Keys without a label are
  // passed over and the wait goes on.
  for (const engine::KeyName k : std::set<engine::KeyName>(input.keysDown())) {
    if (platform::KeyLabel(k).empty()) continue;
    input.useKeyDown(k);
    // Copied before waiting_ is reset, because the lambda below still needs the row.
    const size_t action = static_cast<size_t>(waiting_);
    platform::Settings::SetChoosingKey(false);
    waiting_ = -1;
    platform::Settings::Change([&](PlayerSettings& s) {
      // Taking another action's key swaps the two, so no action is left without one.
      for (auto& other : s.keys)
        if (other == k) other = s.keys[action];
      // Written last, since the loop above hands out the old key. With W on up and S on down,
      // choosing W for down leaves up with S.
      s.keys[action] = k;
    });
    show();
    PlayScreenSound("click_2");
    return;
  }
}

void moresettings::openmore() {
  if (panel) panel->SetShown(true);
  show();
  PlayScreenSound("click_2");
}

void moresettings::closemore() {
  // Closing (Esc is the back key) while a key row waits leaves its key as it was.
  waiting_ = -1;
  platform::Settings::SetChoosingKey(false);
  // Needs waiting_ already cleared, or the row would keep its prompt.
  show();
  if (panel) panel->SetShown(false);
  PlayScreenSound("click_2");
}

void moresettings::musicstep() {
  platform::Settings::Change([](PlayerSettings& s) { s.musicVolume = NextOf(kVolumeSteps, s.musicVolume); });
  show();
}

void moresettings::effectsstep() {
  platform::Settings::Change([](PlayerSettings& s) { s.effectsVolume = NextOf(kVolumeSteps, s.effectsVolume); });
  show();
  PlayScreenSound("click_2");  // heard at the new volume
}

void moresettings::fullscreenswitch() {
  platform::Settings::Change([](PlayerSettings& s) { s.fullscreen = !s.fullscreen; });
  show();
}

void moresettings::windowstep() {
  platform::Settings::Change([](PlayerSettings& s) {
    size_t i = 0;
    while (i < std::size(kWindowSteps) && (kWindowSteps[i][0] != s.windowWidth || kWindowSteps[i][1] != s.windowHeight))
      ++i;
    // An unlisted size leaves i at 5 and the last entry leaves it at 4; both go on to entry 0,
    // 1280 by 720.
    const size_t next = i + 1 < std::size(kWindowSteps) ? i + 1 : 0;
    s.windowWidth = kWindowSteps[next][0];
    s.windowHeight = kWindowSteps[next][1];
  });
  show();
}

void moresettings::vsyncswitch() {
  platform::Settings::Change([](PlayerSettings& s) { s.vsync = !s.vsync; });
  show();
}

void moresettings::textstep() {
  platform::Settings::Change([](PlayerSettings& s) { s.textSize = NextOf(kTextSteps, s.textSize); });
  show();
}

void moresettings::choosekey(int action) {
  if (action < 0 || action >= platform::kKeyActionCount) {
    engine::Log::Error("choosekey: no action " + std::to_string(action));
    return;
  }
  waiting_ = action;
  // A row pressed in frame 500 takes its key from frame 501 at the earliest.
  waitingSince_ = engine::Time::frameCount();
  platform::Settings::SetChoosingKey(true);
  show();
}

}  // namespace game
