/*
 * Reads a script line by line, splits each line into words and hands them to the handler stored
 * under the first word. Handlers advance frames, change saved values, load scenes, tap, or print
 * JSON through `emit`. A mistake in the script travels as a ScriptError up to `runLine`, which
 * reports it with its line number, counts it and lets the next line run. The core verbs are
 * registered by the constructor; others can be added through `addVerb` and `addPrinter` before the
 * lines that use them.
 */
#include "app/headless/script_runner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "app/game_app.h"
#include "app/headless/finger.h"
#include "engine/core/clean_text.h"
#include "platform/prefs/prefs.h"

namespace app {

using nlohmann::json;

// Quotes may open in the middle of a word and join what touches them: `tap "Main Menu"/Play` gives
// `tap` and `Main Menu/Play`.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  // `inWord` is kept apart from the word's text so that `""` still counts as a word, an empty one.
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A backslash takes the next character literally, but only inside quotes; elsewhere it is an
      // ordinary character.
      if (c == '\\' && i + 1 < text.size())
        word += text[++i];
      else if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '"') {
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw ScriptError{"unclosed quote"};
  if (inWord) out.push_back(word);
  return out;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
  registerCoreVerbs();
}

void ScriptRunner::addVerb(const std::string& verb, const std::string& usage, Handler handler) {
  // Assigning replaces an earlier verb of the same name, a core one included.
  verbs_[verb] = {usage, std::move(handler)};
}

bool ScriptRunner::runLine(const std::string& rawLine, int lineNumber) {
  std::string line = rawLine;
  // Scripts saved with Windows line ends leave a carriage return here, which would otherwise stick
  // to the last word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  // '#' starts a comment only as the first character after the blanks: in `frames 5 # wait` it is
  // one more argument, and the count check refuses the line.
  if (start == std::string::npos || line[start] == '#') return true;
  try {
    std::vector<std::string> words = SplitWords(line.substr(start));
    if (words.empty()) return true;
    const std::string verb = words.front();
    auto it = verbs_.find(verb);
    if (it == verbs_.end()) throw ScriptError{"unknown command \"" + verb + "\""};
    Args args;
    args.words.assign(words.begin() + 1, words.end());
    // For `tap  Main Menu/Play` the verb ends at 3 and `rest` starts at 5, with the spaces inside
    // the path kept, so verbs can take names with spaces unquoted.
    const size_t afterVerb = line.find_first_not_of(" \t", start + verb.size());
    args.rest = afterVerb == std::string::npos ? "" : line.substr(afterVerb);
    it->second.handler(*this, args);
    return true;
  } catch (const ScriptError& e) {
    err_ << "error: line " << lineNumber << ": " << engine::CleanText(e.message, 1000) << "\n";
    err_.flush();
    ++failures_;
    return false;
  }
}

namespace {

// Reads the next line into `line`, keeping at most `cap` bytes of it; the rest of a longer line is
// read past without being held (a script of one endless line must not take the memory), and
// `tooLong` says so. False at the end of the input.
bool readLine(std::istream& in, std::string& line, size_t cap, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  // Reads on to the newline even past the cap, so the next call starts at the next line and not in
  // the middle of this one. A line of exactly `cap` bytes is still whole; one byte more sets
  // `tooLong`.
  for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (line.size() < cap)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  // Taking characters straight from the buffer leaves the stream's state alone, so the end is
  // marked by hand.
  in.setstate(std::ios::eofbit);
  // A last line without a newline still counts: "a" newline "b" yields two lines, and the third
  // call returns false.
  return any;
}

}  // namespace

int ScriptRunner::run(std::istream& in) {
  std::string line;
  line.reserve(kMaxLineBytes);
  int n = 0;
  for (bool tooLong = false; readLine(in, line, kMaxLineBytes, tooLong);) {
    // Blank, comment and skipped lines are counted too, so the number in an error matches the
    // script as an editor shows it.
    ++n;
    if (!tooLong) {
      runLine(line, n);
      continue;
    }
    err_ << "error: line " << n << ": longer than " << kMaxLineBytes << " bytes; the line is skipped\n";
    err_.flush();
    ++failures_;
  }
  return failures_;
}

// Observers run after each frame and see its finished state. They must not add observers from
// inside the call: growing the vector would break the loop over it.
void ScriptRunner::advanceFrames(long frames) {
  for (long i = 0; i < frames; ++i) {
    if (step_)
      step_(GameApp::kHeadlessFrame);
    else
      engine_.Frame(GameApp::kHeadlessFrame);
    for (auto& o : observers_) o();
  }
}

void ScriptRunner::emit(const json& line) {
  // Scripts, saved texts and damaged files may hold bytes that are not UTF-8: they are replaced,
  // so every line stays JSON and the run goes on.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
  // Flushed line by line, so a program reading the output through a pipe gets each answer at once.
  out_.flush();
}

engine::Node* ScriptRunner::object(const std::string& path) const {
  engine::Node* o = engine_.FindPath(path);
  if (!o) throw ScriptError{"no object at \"" + path + "\""};
  return o;
}

float ScriptRunner::number(const std::string& word, const char* what) {
  try {
    size_t used = 0;
    const float v = std::stof(word, &used);
    // std::stof stops at the first character it cannot use: "12px" gives 12 with 2 of 4 characters
    // used, which is refused here. It also accepts "nan" and "inf", which the finite test turns
    // away. An empty word or a value out of range makes it throw by itself, and the handler below
    // gives all these cases one message.
    if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
    return v;
  } catch (const std::exception&) {
    throw ScriptError{std::string(what) + " must be a number, not \"" + word + "\""};
  }
}

long ScriptRunner::integer(const std::string& word, const char* what) {
  try {
    size_t used = 0;
    const long v = std::stol(word, &used);
    // "3.5" stops after the 3, one character of three, and is refused rather than cut to 3.
    if (used != word.size()) throw std::invalid_argument(word);
    return v;
  } catch (const std::exception&) {
    throw ScriptError{std::string(what) + " must be a whole number, not \"" + word + "\""};
  }
}

void ScriptRunner::expectCount(const Args& args, size_t count, const std::string& usage) {
  if (args.size() != count) throw ScriptError{"usage: " + usage};
}

namespace {

json prefJson(const std::string& key) {
  using Type = platform::KeyValueStore::Type;
  auto& store = platform::SavedKeys::Store();
  auto type = store.TypeOf(key);
  // A key that is not stored is an answer, not an error: the line says `absent` and the script
  // does not fail.
  if (!type) return {{"key", key}, {"absent", true}};
  switch (*type) {
    case Type::Int: return {{"key", key}, {"type", "int"}, {"value", store.GetInt(key)}};
    case Type::Float: return {{"key", key}, {"type", "float"}, {"value", store.GetFloat(key)}};
    case Type::Text: return {{"key", key}, {"type", "text"}, {"value", store.GetString(key)}};
  }
  return {};
}

}  // namespace

// One script line advances at most a day of game time: a longer wait is a typing slip that would
// otherwise hold the runner for hours.
constexpr long kLongestRun = 24 * 60 * 60;

void ScriptRunner::registerCoreVerbs() {
  addVerb("frames", "frames N", [](ScriptRunner& r, const Args& a) {
    expectCount(a, 1, "frames N");
    const long n = integer(a[0], "N");
    if (n < 0) throw ScriptError{"N must not be negative"};
    // The limit is 86,400 seconds times 60, or 5,184,000 frames.
    if (n > kLongestRun * 60)
      throw ScriptError{"N must be at most " + std::to_string(kLongestRun * 60) + " (a day of game time)"};
    r.advanceFrames(n);
  });
  addVerb("seconds", "seconds S", [](ScriptRunner& r, const Args& a) {
    expectCount(a, 1, "seconds S");
    const float s = number(a[0], "S");
    if (s < 0) throw ScriptError{"S must not be negative"};
    if (s > kLongestRun)
      throw ScriptError{"S must be at most " + std::to_string(kLongestRun) + " (a day of game time)"};
    // Rounded to the nearest frame, because a float division can land just under a whole number
    // and cutting it would lose a frame.
    r.advanceFrames(std::lround(s / GameApp::kHeadlessFrame));
  });
  addVerb("pref", "pref set KEY int|float|text VALUE", [](ScriptRunner&, const Args& a) {
    const std::string usage = "pref set KEY int|float|text VALUE";
    // Three words are enough at this point because a text value may be left out, which stores an
    // empty text; the other types check for four below.
    if (a.size() < 3 || a[0] != "set") throw ScriptError{"usage: " + usage};
    const std::string& key = a[1];
    const std::string& type = a[2];
    if (type == "text") {
      // The value is everything after the type, so texts with spaces need no quotes.
      const size_t at = a.rest.find(type, a.rest.find(key) + key.size());
      std::string value = a.size() >= 4 ? a.rest.substr(a.rest.find_first_not_of(" \t", at + type.size())) : "";
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      platform::SavedKeys::SetString(key, value);
    } else {
      expectCount(a, 4, usage);
      if (type == "int") {
        const long v = integer(a[3], "VALUE");
        // `long` is 64 bits wide on some platforms, so the range is checked before the cast could
        // drop the upper bits.
        if (v < INT32_MIN || v > INT32_MAX) throw ScriptError{"VALUE does not fit a 32-bit integer"};
        platform::SavedKeys::SetInt(key, static_cast<int32_t>(v));
      } else if (type == "float") {
        platform::SavedKeys::SetFloat(key, number(a[3], "VALUE"));
      } else {
        throw ScriptError{"usage: " + usage};
      }
    }
    // Reached only after a value was set: each error above is thrown before its setter runs, so a
    // refused line changes nothing.
    platform::SavedKeys::Save();
  });
  addVerb("load", "load SCENE", [](ScriptRunner& r, const Args& a) {
    if (a.rest.empty()) throw ScriptError{"usage: load SCENE"};
    // A single word is used with its quotes already removed; several words mean an unquoted name
    // with spaces, taken as written.
    const std::string name = a.size() == 1 ? a[0] : a.rest;
    // Checked before loading, so a mistyped name and a scene that fails to load get different
    // messages.
    if (r.engine().buildIndexOf(name) < 0)
      throw ScriptError{"no scene named \"" + name + "\" in the build's scene list"};
    // A successful return is not enough: the scene now active must also carry the requested name.
    if (!r.engine().LoadScene(name) || !r.engine().activeScene() || r.engine().activeScene()->name() != name)
      throw ScriptError{"scene \"" + name + "\" failed to load (see the log)"};
  });
  addVerb("tap", "tap PATH", [](ScriptRunner& r, const Args& a) {
    if (a.rest.empty()) throw ScriptError{"usage: tap PATH"};
    const std::string path = a.size() == 1 ? a[0] : a.rest;
    // A finger's tap at the button's centre: refused when another picture lies on top there.
    if (std::string why = TapAsAFinger(r.engine(), *r.object(path), path); !why.empty()) throw ScriptError{why};
  });
  addVerb("print", "print scene|active PATH|text PATH|pref KEY|log|sounds",
          [](ScriptRunner& r, const Args& a) { r.print(a); });
}

void ScriptRunner::print(const Args& a) {
  if (a.size() == 0) throw ScriptError{"usage: " + verbs_["print"].usage};
  const std::string& what = a[0];
  auto pathArg = [&]() -> std::string {
    if (a.size() < 2) throw ScriptError{"usage: print " + what + " PATH"};
    if (a.size() == 2) return a[1];
    return a.rest.substr(a.rest.find_first_not_of(" \t", what.size()));
  };
  if (what == "scene") {
    emit({{"scene", engine_.activeScene() ? engine_.activeScene()->name() : ""}});
  } else if (what == "active") {
    const std::string path = pathArg();
    engine::Node* o = object(path);
    emit({{"path", path}, {"active", o->shownInTree()}, {"shownSelf", o->shownSelf()}});
  } else if (what == "text") {
    const std::string path = pathArg();
    auto* label = object(path)->Get<engine::Text>();
    if (!label) throw ScriptError{"\"" + path + "\" has no text label"};
    emit({{"path", path}, {"text", label->text}});
  } else if (what == "pref") {
    if (a.size() != 2) throw ScriptError{"usage: print pref KEY"};
    emit(prefJson(a[1]));
  } else if (what == "log") {
    json lines = json::array();
    for (auto& l : log_.takeNew()) lines.push_back({{"level", engine::LevelName(l.level)}, {"text", l.text}});
    emit({{"log", lines}});
  } else if (what == "sounds") {
    json plays = json::array();
    // Without a recorder the list stays empty and the line is still printed.
    if (auto* rec = engine::HeadlessAudioRecorder())
      for (auto& p : rec->takePlays()) {
        if (p.clip.rfind("SFX/", 0) != 0) continue;  // music is not a sound effect
        // Drops the four characters of the prefix: "SFX/coin" is printed as "coin".
        plays.push_back({{"sound", p.clip.substr(4)}, {"volume", p.volume}, {"enabled", p.enabled}});
      }
    // Added printers are looked up last, so one registered under a built-in name such as `text` is
    // never reached.
    emit({{"sounds", plays}});
  } else if (auto it = printers_.find(what); it != printers_.end()) {
    it->second(*this, a);
  } else {
    throw ScriptError{"unknown print \"" + what + "\"; " + verbs_["print"].usage};
  }
}

}  // namespace app
