// Encode, Render and WritePicture from many threads at once give what one
// thread gives: the library keeps no state between calls that two threads
// could share (include/liveqr/qr.h). Built with ThreadSanitizer as well (see
// tests/api/CMakeLists.txt).
#include <gtest/gtest.h>
#include <liveqr/qr.h>
#include <liveqr/render.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

constexpr int kSymbols = 10000;
constexpr int kThreads = 16;
// Every so many symbols a file is written too.
constexpr int kFileEvery = 25;

struct TJob {
  std::string Text;
  Options Settings;
  ImageFormat Format;
  RenderOptions Look;
};

struct TResult {
  std::vector<std::string> Rows;
  std::string Picture;
  std::string File;
  std::string Error;  // what() of a refused request
};

// Seeded texts of every kind, with settings and pictures that vary with them.
std::vector<TJob> Jobs() {
  std::mt19937 random(24601);
  const std::string alphabet = "0123456789ABCDEFabcdef $%*+-./:\xC3\xA9\xE6\x9D\xB1";
  std::vector<TJob> jobs(kSymbols);
  for (int i = 0; i < kSymbols; ++i) {
    TJob& job = jobs[static_cast<std::size_t>(i)];
    const int length = 1 + static_cast<int>(random() % 120);
    for (int c = 0; c < length; ++c) job.Text += alphabet[random() % alphabet.size()];
    job.Settings.Level = static_cast<Ecc>(random() % 4);
    job.Settings.MicroQR = random() % 8 == 0;
    job.Settings.Mask = static_cast<int>(random() % 9) - 1;
    if (job.Settings.MicroQR && job.Settings.Mask > 3) job.Settings.Mask = -1;
    if (random() % 4 == 0) job.Settings.Segments = Segmentation::Single;
    job.Format = static_cast<ImageFormat>(i % 8);
    job.Look.ModulePixels = 1 + static_cast<int>(random() % 4);
    job.Look.Margin = static_cast<int>(random() % 5) - 1;
  }
  return jobs;
}

TResult RunJob(const TJob& job, const std::string& file) {
  TResult result;
  try {
    const Symbol symbol = Encode(job.Text, job.Settings);
    result.Rows = symbol.Rows();
    result.Picture = Render(symbol, job.Format, job.Look);
    if (!file.empty()) {
      WritePicture(symbol, file, job.Look);
      result.File = test::ReadFileText(file);
    }
  } catch (const Error& error) {
    result.Error = error.what();
  }
  return result;
}

TEST(Threads, SixteenThreadsGiveWhatOneGives) {
  test::TTempDir dir("api-threads");
  const std::vector<TJob> jobs = Jobs();
  static const char* const kExtensions[] = {"png", "bmp", "jpg", "svg", "eps", "pdf", "emf", "wmf"};
  const auto fileOf = [&](int i, const char* run) {
    if (i % kFileEvery != 0) return std::string();
    return dir.File(std::string(run) + std::to_string(i) + "." + kExtensions[i % 8]);
  };

  std::vector<TResult> alone(jobs.size());
  for (int i = 0; i < kSymbols; ++i)
    alone[static_cast<std::size_t>(i)] = RunJob(jobs[static_cast<std::size_t>(i)], fileOf(i, "a"));

  std::vector<TResult> together(jobs.size());
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = next++; i < kSymbols; i = next++)
        together[static_cast<std::size_t>(i)] =
            RunJob(jobs[static_cast<std::size_t>(i)], fileOf(i, "t"));
    });
  for (std::thread& thread : threads) thread.join();

  int refused = 0;
  for (int i = 0; i < kSymbols; ++i) {
    const TResult& a = alone[static_cast<std::size_t>(i)];
    const TResult& b = together[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::to_string(i) + ": " + jobs[static_cast<std::size_t>(i)].Text);
    ASSERT_EQ(a.Error, b.Error);
    ASSERT_EQ(a.Rows, b.Rows);
    ASSERT_EQ(a.Picture, b.Picture);
    ASSERT_EQ(a.File, b.File);
    if (i % kFileEvery == 0 && a.Error.empty()) {
      EXPECT_EQ(a.File, a.Picture);
    }
    refused += !a.Error.empty();
  }
  // Most requests make a symbol; a Micro QR that cannot hold its text does not.
  EXPECT_LT(refused, kSymbols / 4);
}

}  // namespace
}  // namespace liveqr
