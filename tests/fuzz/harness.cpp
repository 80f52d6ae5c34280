/*
 * Gives harnesses one scratch folder per process, made on first use and deleted at normal exit.
 */
#include "harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {
namespace {

std::filesystem::path* scratch = nullptr;

void removeScratch() {
  // Taking an error code keeps a failed delete from throwing inside the exit handler.
  std::error_code ignored;
  if (scratch) std::filesystem::remove_all(*scratch, ignored);
}

}  // namespace

const std::filesystem::path& ScratchDir() {
  if (!scratch) {
    scratch =
        new std::filesystem::path(std::filesystem::temp_directory_path() / ("kel-fuzz-" + std::to_string(getpid())));
    std::filesystem::create_directories(*scratch);
    std::atexit(removeScratch);
  }
  return *scratch;
}

std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes) {
  std::filesystem::path file = ScratchDir() / name;
  // Truncating drops the tail of a longer earlier input; the stream closes on return, before the
  // caller opens the path.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace fuzz
