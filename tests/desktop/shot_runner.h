#pragma once
// Runs the desktop game under its own X server with Mesa's software renderer and reads back the
// picture it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/http/image.h"

namespace desktop_test {

std::string Quoted(const std::string& s);  // for the shell
std::string ReadFile(const std::filesystem::path& p);

// `kelvora <arguments> --size 1280x720 --screenshot <png>`, its output appended to `log`; the
// picture, or a failure with the game's output.
::testing::AssertionResult RunDesktopGame(const std::string& arguments, const std::filesystem::path& png,
                                          const std::filesystem::path& log, platform::http::Image* out);

}  // namespace desktop_test
