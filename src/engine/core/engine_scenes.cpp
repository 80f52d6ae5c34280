// Scene changes: at once, in the background with held activation, and from text for tests.
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"

namespace engine {

// The list is built aside and moved in only at the end, so an unreadable file, malformed JSON or
// one bad entry returns false with *error set and leaves the previous list in force.
bool Engine::LoadBuildList(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = file.string() + ": cannot read the build's scene list";
    return false;
  }
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    *error = file.string() + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}";
    return false;
  }
  std::vector<SceneEntry> list;
  for (const json& e : doc["scenes"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
      *error = file.string() + ": entry " + std::to_string(list.size()) + " needs a \"name\" and a \"file\"";
      return false;
    }
    list.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
  }
  buildList_ = std::move(list);
  return true;
}

// The first match wins when a name is listed twice; -1 means it is not listed.
int Engine::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

// True means the request was accepted, not that the scene loaded: inside a frame it waits in
// loads_, outside one it runs here, and a file that fails shows up in the log and lastLoadError_.
bool Engine::LoadScene(std::string_view name) {
  if (buildIndexOf(name) < 0) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build's scene list.");
    return false;
  }
  loads_.push_back({std::string(name), nullptr, nullptr});
  if (!inFrame_) processLoads();
  return true;
}

bool Engine::LoadSceneByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded: no such entry.");
    return false;
  }
  return LoadScene(buildList_[static_cast<size_t>(index)].name);
}

// The result is never null: an unlisted name gives a task that is already done and carries the
// error. Unlike LoadScene, this only queues, even outside a frame.
std::shared_ptr<BackgroundTask> Engine::LoadSceneInBackground(std::string_view name) {
  auto op = std::make_shared<BackgroundTask>();
  if (buildIndexOf(name) < 0) {
    op->error_ = "Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build's scene list.";
    op->done_ = true;
    Log::Error(op->error_);
    return op;
  }
  loads_.push_back({std::string(name), op, nullptr});
  return op;
}

// The name must be in the build list, as the index is used unchecked; the load functions test that
// before queuing.
std::unique_ptr<Scene> Engine::prepare(const std::string& name, std::string* error) {
  const int index = buildIndexOf(name);
  const std::filesystem::path file = Resources::ScenePath(buildList_[static_cast<size_t>(index)].file);
  auto result = SceneLoader::LoadFile(file, name);
  if (!result.scene) {
    *error = result.error;
    return nullptr;
  }
  result.scene->buildIndex = index;
  return std::move(result.scene);
}

void Engine::processLoads() {
  // A load at once wins over everything requested before it in the same frame.
  auto immediate = std::find_if(loads_.rbegin(), loads_.rend(), [](auto& l) { return !l.op; });
  if (immediate != loads_.rend()) {
    // The search ran from the back, so the latest request wins, and the erase keeps background
    // loads: after LoadScene A, background B, LoadScene C, this pass loads C, forgets A and leaves
    // B queued.
    std::string name = immediate->name;
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& l) { return !l.op; }), loads_.end());
    std::string error;
    if (auto scene = prepare(name, &error))
      replaceActive(std::move(scene));
    else
      Log::Error(error);
    lastLoadError_ = error;
    return;
  }
  for (size_t i = 0; i < loads_.size();) {
    PendingLoad& load = loads_[i];
    if (!load.prepared) {
      std::string error;
      load.prepared = prepare(load.name, &error);
      if (!load.prepared) {
        load.op->error_ = error;
        load.op->done_ = true;
        Log::Error(error);
        loads_.erase(loads_.begin() + static_cast<long>(i));
        continue;
      }
      // Progress rests at 0.9 until a later pass finds activationAllowed set; even if it is set
      // already, the replacement waits for the next pass.
      load.op->progress_ = 0.9f;
      ++i;
      continue;
    }
    if (load.op->activationAllowed) {
      // load refers into loads_, so both are taken out before the erase; the entry goes before
      // replaceActive because scene listeners may request loads themselves and change loads_.
      auto op = load.op;
      auto scene = std::move(load.prepared);
      loads_.erase(loads_.begin() + static_cast<long>(i));
      replaceActive(std::move(scene));
      op->progress_ = 1.0f;
      op->done_ = true;
      return;  // one replacement per frame
    }
    ++i;
  }
}

void Engine::replaceActive(std::unique_ptr<Scene> next) {
  if (active_) {
    const std::vector<Node*> roots = active_->roots();
    for (Node* root : roots)
      if (!root->destroyed_) destroyNow(root, /*release=*/false);
    // The whole scene goes: its objects are freed in the order they were made, which is the order
    // they lie in memory (see BlockPool). Whatever its last moments moved to another scene has left it.
    active_->handOver(graveyard_);
    // Invokes and routines of the old scene are gone with their owners.
    collectGarbage();
  }
  active_ = std::move(next);
  active_->live_ = true;
  // Every component is registered before the first root is activated; empty slots in objects_ are
  // skipped.
  for (auto& o : active_->objects_)
    if (o)
      for (auto& c : o->components_) register_(c.get());
  const std::vector<Node*> roots = active_->roots();
  for (Node* root : roots)
    if (!root->destroyed_) activate(root);
  eachSystem([](EngineSystem& s) { s.onSceneActivated(); });
  // A copy, so the name outlives the scene should a listener replace it.
  const std::string name = active_->name();
  for (auto& listener : sceneListeners_) listener(name);
}

// Bypasses the queue and the build list: the scene is swapped in before returning, and an unlisted
// name just gets buildIndex -1. On failure the active scene stays.
bool Engine::LoadSceneFile(const std::filesystem::path& file, const std::string& name) {
  auto result = SceneLoader::LoadFile(file, name);
  if (!result.scene) {
    Log::Error(result.error);
    return false;
  }
  result.scene->buildIndex = buildIndexOf(name);
  replaceActive(std::move(result.scene));
  return true;
}

bool Engine::LoadSceneText(const std::string& text, const std::string& label, const std::string& name) {
  auto result = SceneLoader::LoadText(text, label, name);
  if (!result.scene) {
    Log::Error(result.error);
    return false;
  }
  result.scene->buildIndex = buildIndexOf(name);
  replaceActive(std::move(result.scene));
  return true;
}

}  // namespace engine
