// Cooks every scene and template file under the asset root into <resource root>/cooked/, where
// the game reads a file's cooked form instead of parsing its text (see engine/core/cooked_json.h).
// A file that does not parse, or nests too deeply, is left uncooked: the game's load of its text
// reports what is wrong with it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/clean_text.h"
#include "engine/core/cooked_json.h"
#include "engine/core/parsed_files.h"
#include "engine/core/resources.h"

namespace {

bool readWhole(const std::filesystem::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = std::move(all).str();
  return static_cast<bool>(in) || in.eof();
}

// Written beside its place and renamed over it, so a game started meanwhile reads the old cooked
// file or the new one, never half of one.
bool writeWhole(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      *error = "cannot write " + part.string();
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) *error = "cannot replace " + file.string() + ": " + ec.message();
  return !ec;
}

int run() {
  int failures = 0, cooked = 0;
  for (const char* folder : {"scenes", "templates"}) {
    const std::filesystem::path root = engine::Resources::AssetRoot() / folder;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::string text, error;
      if (!readWhole(entry.path(), &text)) {
        std::fprintf(stderr, "scenecook: cannot read %s\n", entry.path().c_str());
        ++failures;
        continue;
      }
      nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
      const size_t depth = doc.is_discarded() ? 0 : engine::NestingDepth(doc, engine::ParsedFiles::kDeepestCounted);
      const std::filesystem::path out = engine::CookedJson::CookedFileOf(entry.path());
      if (doc.is_discarded() || depth > engine::ParsedFiles::kDeepestCounted || out.empty()) {
        std::filesystem::remove(out, ec);  // an old cooked form must not outlive its text
        continue;
      }
      if (!writeWhole(out, engine::CookedJson::Encode(doc, depth, text), &error)) {
        std::fprintf(stderr, "scenecook: %s\n", error.c_str());
        ++failures;
        continue;
      }
      ++cooked;
    }
    if (ec) {
      std::fprintf(stderr, "scenecook: cannot list %s: %s\n", root.c_str(), ec.message().c_str());
      ++failures;
    }
  }
  std::printf("scenecook: %d files cooked\n", cooked);
  return failures == 0 ? 0 : 1;
}

}  // namespace

// Whatever the steps above did not expect (a file system error, memory) ends the program with its
// reason and a failed status, never an abort.
int main() {
  try {
    return run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenecook: %s\n", e.what());
    return 1;
  }
}
