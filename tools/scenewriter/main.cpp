// scenewriter OUTPUT: reads a scene (or template) as JSON from standard input and writes it to
// OUTPUT in the scene files' layout, leaving out every value that equals its default. Nothing is
// written when the input is bad: the error names the object and the field, and the status is 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/component_types.h"
#include "engine/engine.h"

namespace {

int run(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).rfind('-', 0) == 0) {
    std::fprintf(stderr, "usage: scenewriter OUTPUT.json < scene.json\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string label = out.filename().string();
  nlohmann::ordered_json doc;
  try {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a bad token, or a number past a double's range
    std::fprintf(stderr, "%s: the input is not valid JSON: %s\n", label.c_str(), e.what());
    return 1;
  }
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  const engine::SceneWriteResult written = engine::SceneWriter::Write(doc, label);
  if (!written.error.empty()) {
    std::fprintf(stderr, "%s\n", written.error.c_str());
    return 1;
  }
  // Through a file beside it, so a failed write leaves the old scene whole.
  std::filesystem::path partial = out;
  partial += ".partial";
  {
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    f << written.text;
    if (!f.flush()) {
      std::fprintf(stderr, "%s: cannot write %s\n", label.c_str(), partial.string().c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot replace %s: %s\n", label.c_str(), out.string().c_str(), ec.message().c_str());
    std::filesystem::remove(partial, ec);
    return 1;
  }
  return 0;
}

}  // namespace

// Whatever the steps above did not expect (a file system error, memory) ends the program with its
// reason and a failed status, never an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenewriter: %s\n", e.what());
    return 1;
  }
}
