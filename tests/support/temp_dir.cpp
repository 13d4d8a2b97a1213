/*
 * Creates uniquely named folders and removes them in the destructor unless they are to be kept.
 * The fixture decides this in TearDown, which runs before its folder member is destroyed.
 */
#include "support/temp_dir.h"

#include <errno.h>
#include <stdlib.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace liveqr::test {

TTempDir::TTempDir(const std::string& label) {
  // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
  // holds the real path.
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("liveqr-" + label + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
  }
  FPath = pattern;
}

TTempDir::~TTempDir() {
  if (FKeep || std::getenv("LIVEQR_KEEP_TEMP") != nullptr) return;
  // The error_code overload does not throw on a failed removal; an exception leaving a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

void TTempDir::Keep() {
  if (!FKeep) std::cerr << "files kept in " << FPath.string() << "\n";
  FKeep = true;
}

const TTempDir& ProgramTempDir() {
  static const TTempDir dir(program_invocation_short_name);
  return dir;
}

namespace {

std::string SuiteName() {
  // Outside a running test this is null, and the plain name "test" is used.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? test->test_suite_name() : "test";
  for (char& c : name) {
    // A slash would name a parent folder that mkdtemp does not create.
    if (c == '/') c = '_';  // parameterized suites: Prefix/Suite
  }
  return name;
}

}  // namespace

TTempDirTest::TTempDirTest() : FDir(SuiteName()) {}

void TTempDirTest::TearDown() {
  if (HasFailure()) FDir.Keep();
}

}  // namespace liveqr::test
