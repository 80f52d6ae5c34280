#include "engine/core/parsed_files.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <unordered_map>

#include "engine/core/clean_text.h"
#include "engine/core/cooked_json.h"

namespace engine::ParsedFiles {
namespace {

// What tells a changed file from the one parsed: replacing it (a new inode), writing it (a new
// modification time) or cutting it (a new size).
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long seconds = 0;
  long nanoseconds = 0;
  bool operator==(const Stamp&) const = default;
};

bool stampOf(const std::filesystem::path& file, Stamp* out) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  *out = {st.st_dev, st.st_ino, st.st_size, static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
  return true;
}

// A file written within the last moments may be written again within the same tick of the
// file system's clock, at the same size, and keep its stamp; such a file is trusted only once
// its text is compared again (and the text is kept for that until the file has aged).
constexpr long long kRacySeconds = 2;

struct Kept {
  Stamp stamp;
  std::shared_ptr<const std::string> bytes;
  CookedJson::Value value;
  size_t nestingDepth = 0;
  std::string racyText;  // the text of a file parsed while it was young; empty once trusted
};

bool young(const Stamp& stamp) {
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return now - stamp.seconds < kRacySeconds;
}

// By the path's text: comparing paths part by part cost more than the lookups they served.
std::unordered_map<std::string, Kept>& kept() {
  static std::unordered_map<std::string, Kept> files;
  return files;
}

bool readWhole(const std::filesystem::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  text->resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(text->data(), size));
}

// The build's cooked form of the text, when it has one made from exactly this text.
Parsed cookedFormOf(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path cooked = CookedJson::CookedFileOf(file);
  auto bytes = std::make_shared<std::string>();
  if (cooked.empty() || !readWhole(cooked, bytes.get())) return {};
  const CookedJson::Checked checked = CookedJson::Open(*bytes, text);
  if (!checked.ok) return {};
  Parsed out;
  out.value = checked.root;
  out.nestingDepth = checked.nestingDepth;
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace

Parsed CookText(const nlohmann::json& doc, std::string_view text) {
  Parsed out;
  out.nestingDepth = NestingDepth(doc, kDeepestCounted);
  auto bytes = std::make_shared<std::string>();
  if (out.nestingDepth <= kDeepestCounted) {
    *bytes = CookedJson::Encode(doc, out.nestingDepth, text);
    out.value = CookedJson::Open(*bytes, text).root;
  }
  out.bytes = std::move(bytes);
  return out;
}

Parsed Get(const std::filesystem::path& file) {
  Parsed result;
  Stamp stamp;
  if (!stampOf(file, &stamp)) {
    kept().erase(file.native());
    result.unreadable = true;
    return result;
  }
  auto it = kept().find(file.native());
  const bool sameStamp = it != kept().end() && it->second.stamp == stamp;
  if (sameStamp && it->second.racyText.empty()) {
    result.bytes = it->second.bytes;
    result.value = it->second.value;
    result.nestingDepth = it->second.nestingDepth;
    return result;
  }
  std::string text;
  if (!readWhole(file, &text)) {
    result.unreadable = true;
    return result;
  }
  if (sameStamp && text == it->second.racyText) {
    if (!young(stamp)) it->second.racyText.clear();
    result.bytes = it->second.bytes;
    result.value = it->second.value;
    result.nestingDepth = it->second.nestingDepth;
    return result;
  }
  result = cookedFormOf(file, text);
  if (!result.bytes) {
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a bad token, or a number past a double's range
      kept().erase(file.native());
      result.parseError = e.what();
      return result;
    }
    result = CookText(doc, text);
  }
  Kept& entry = kept()[file.native()];
  entry.stamp = stamp;
  entry.bytes = result.bytes;
  entry.value = result.value;
  entry.nestingDepth = result.nestingDepth;
  entry.racyText = young(stamp) ? std::move(text) : std::string();
  return result;
}

void Forget() { kept().clear(); }

}  // namespace engine::ParsedFiles
