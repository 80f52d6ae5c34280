#pragma once
// Replaces a file so that a reader finds either the old content or the new one, never a part:
// the text goes to a temporary file next to it, is flushed to the disk and checked, and only then
// renamed over the old file. A full disk or any other failure keeps the old file.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::files {

// False with the reason (one line) when the file could not be replaced; the old file is untouched
// and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error);

}  // namespace platform::files
