#pragma once
// Runs kelvora-headless as a player's script would: the script from a file, standard output split
// into lines, standard error kept whole, and the exit status.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

struct HeadlessRun {
  int exitCode = -1;               // the process's exit status
  std::vector<std::string> lines;  // standard output, line by line
  std::string errors;              // standard error
};

// `prefix` goes before the command (environment settings such as "KEL_ASSETS=/x"); `options`
// after the executable. One set of files per test: CTest runs tests as parallel processes.
inline HeadlessRun RunHeadless(const std::string& exe, const std::string& script, const std::string& options,
                               const std::string& prefix = "") {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string stem = testing::TempDir() + "/" + test->name() + "_" + std::to_string(::getpid());
  const std::string scriptFile = stem + "_script.txt";
  const std::string errFile = stem + "_err.txt";
  std::ofstream(scriptFile, std::ios::binary) << script;
  const std::string command =
      prefix + " \"" + exe + "\" " + options + " --script \"" + scriptFile + "\" 2> \"" + errFile + "\"";
  HeadlessRun run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), out)) text.append(buf.data(), n);
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  std::ifstream err(errFile, std::ios::binary);
  run.errors.assign(std::istreambuf_iterator<char>(err), {});
  std::remove(scriptFile.c_str());
  std::remove(errFile.c_str());
  return run;
}

}  // namespace testing_support
