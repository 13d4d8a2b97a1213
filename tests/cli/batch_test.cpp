// liveqr --batch read as a stream: shards that add up to one run, lines that
// refuse the whole batch, standard input read twice, memory that does not
// grow with the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;

std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

class Batch : public test::TTempDirTest {
 protected:
  // liveqr with the arguments (a shell fragment) in the folder's subfolder.
  test::TCommandResult Run(const std::string& arguments, const std::string& folder = ".") {
    return Shell(Liveqr() + " " + arguments, folder);
  }
  // A shell command line in the folder's subfolder.
  test::TCommandResult Shell(const std::string& command, const std::string& folder = ".") {
    fs::create_directories(FDir.Path() / folder);
    return test::RunCommand("cd " + test::ShellQuoted((FDir.Path() / folder).string()) + " && " +
                            command);
  }

  // Every file under the folder, by its name there: its bytes.
  std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    const fs::path root = FDir.Path() / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file())
        files[fs::relative(entry.path(), root).string()] = test::ReadFileText(entry.path());
    return files;
  }
};

// The failure lines of standard error ("liveqr: FILE:LINE: ..."): line number, message.
std::map<long, std::string> Failures(const std::string& err) {
  std::map<long, std::string> failures;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':', 8);
    if (line.find(" lines written") != std::string::npos || colon == std::string::npos) continue;
    failures[std::stol(line.substr(colon + 1))] = line.substr(line.find(':', colon + 1));
  }
  return failures;
}

// A summary file: its counts by name.
std::map<std::string, long> Counts(const std::string& text) {
  std::map<std::string, long> counts;
  std::istringstream lines(text);
  std::string name;
  long count = 0;
  while (lines >> name >> count) counts[name] += count;
  return counts;
}

TEST_F(Batch, ShardsRunEachLineOnceAndAddUpToOneRun) {
  // Good lines of three types, an empty line, a line without a tab, a text
  // too long, one file named on lines 4 and 26 and standard output on two.
  std::string jobs;
  for (int line = 1; line <= 30; ++line) {
    const std::string n = std::to_string(line);
    jobs += line == 3                  ? "\n"
            : line == 8                ? "no tab\n"
            : line == 11               ? std::string(3000, 'x') + "\tbig.png\n"
            : line == 4 || line == 26  ? "twice " + n + "\tsub/../twice.png\n"
            : line == 15 || line == 16 ? "out " + n + "\t-\n"
                                       : "text " + n + "\tf" + n + (line % 2 ? ".png\n" : ".svg\n");
  }
  test::WriteFileText(Path("jobs.tsv"), jobs);
  const test::TCommandResult one = Run("--batch ../jobs.tsv -l L --summary ../one.summary", "one");
  EXPECT_EQ(one.Status, 1);
  const std::map<long, std::string> refused = Failures(one.Err);
  EXPECT_EQ(refused.size(), 6u) << one.Err;
  EXPECT_EQ(refused.at(4), ": 'sub/../twice.png' is also the output of line 26");
  EXPECT_EQ(refused.at(26), ": 'sub/../twice.png' is also the output of line 4");
  EXPECT_EQ(refused.at(15), ": standard output ('-') is also the output of line 16");
  EXPECT_NE(one.Err.find("liveqr: 23 of 29 lines written; 6 failed\n"), std::string::npos);
  EXPECT_EQ(test::ReadFileText(Path("one.summary")), "lines 29\nwritten 23\nfailed 6\n");
  const std::map<std::string, std::string> files = Files("one");
  EXPECT_EQ(files.size(), 23u);

  for (const int shards : {1, 2, 3, 7, 40}) {
    SCOPED_TRACE("N " + std::to_string(shards));
    const std::string folder = "n" + std::to_string(shards);
    std::map<long, std::string> failures;
    std::map<std::string, long> sum;
    for (int k = 0; k < shards; ++k) {
      const std::string shard = std::to_string(k) + "/" + std::to_string(shards);
      const test::TCommandResult r =
          Run("--batch ../jobs.tsv -l L --shard " + shard + " --summary ../summary", folder);
      for (const auto& [line, message] : Failures(r.Err)) {
        EXPECT_EQ(line % shards, k) << "shard " << shard << " reported line " << line;
        failures[line] = message;
      }
      for (const auto& [name, count] : Counts(test::ReadFileText(Path("summary"))))
        sum[name] += count;
    }
    EXPECT_EQ(failures, refused);
    EXPECT_EQ(Files(folder), files);
    EXPECT_EQ(sum, Counts(test::ReadFileText(Path("one.summary"))));
  }
}

TEST_F(Batch, ShardValuesAreRefusedAsTyped) {
  test::WriteFileText(Path("jobs.tsv"), "a\ta.txt\n");
  const struct {
    const char* Arguments;
    const char* Message;
  } cases[] = {
      {"--batch jobs.tsv --shard 4/4", "invalid --shard '4/4' (expected K from 0 to 3 for N 4)"},
      {"--batch jobs.tsv --shard 0/0",
       "invalid --shard '0/0' (expected N, the number of shards, of at least 1)"},
      {"--batch jobs.tsv --shard 1/-2",
       "invalid --shard '1/-2' (expected N, the number of shards, of at least 1)"},
      {"--batch jobs.tsv --shard -1/4",
       "invalid --shard '-1/4' (expected K/N, shard K of N, as 0/4)"},
      {"--batch jobs.tsv --shard 3", "invalid --shard '3' (expected K/N, shard K of N, as 0/4)"},
      {"--batch jobs.tsv --shard 1/2/3",
       "invalid --shard '1/2/3' (expected K/N, shard K of N, as 0/4)"},
      {"--batch jobs.tsv --shard ' 1/2'",
       "invalid --shard ' 1/2' (expected K/N, shard K of N, as 0/4)"},
      {"--batch jobs.tsv --shard=x/y",
       "invalid --shard 'x/y' (expected K/N, shard K of N, as 0/4)"},
      {"--batch jobs.tsv --shard 99999999999/1",
       "invalid --shard '99999999999/1' (expected K/N, shard K of N, as 0/4)"},
      {"--shard 0/2 x", "--shard K/N goes with --batch FILE (it picks lines of the job file)"},
      {"--summary s.txt x", "--summary FILE goes with --batch FILE (the counts of its lines)"},
  };
  for (const auto& c : cases) {
    const test::TCommandResult r = Run(c.Arguments);
    EXPECT_EQ(r.Status, 2) << c.Arguments;
    EXPECT_EQ(r.Err,
              std::string("liveqr: ") + c.Message + "\nTry 'liveqr --help' for more information.\n")
        << c.Arguments;
  }
  EXPECT_FALSE(test::FileExists(Path("a.txt")));
  EXPECT_EQ(Run("--batch jobs.tsv --shard 0/1").Status, 0);
  EXPECT_TRUE(test::FileExists(Path("a.txt")));
}

TEST_F(Batch, ALineLongerThanAnyJobRefusesTheWholeBatch) {
  // Without a line break /dev/zero would be read for ever; it ends at once.
  const test::TCommandResult zero = Run("--batch /dev/zero --summary s");
  EXPECT_EQ(zero.Status, 1);
  EXPECT_EQ(zero.Err,
            "liveqr: /dev/zero:1: the line is longer than 93634 bytes, more than any job (a text "
            "of at most 89536 bytes, a tab and a file name): nothing was written\n");
  // The bound follows the options; the lines before the long one write
  // nothing either, and no summary tells of a run that did not happen.
  test::WriteFileText(Path("long.tsv"), "first\tfirst.txt\n\n" + std::string(60000, '7') + "\n");
  const test::TCommandResult level =
      Shell("cat long.tsv | " + Liveqr() + " --batch - -l H --summary s");
  EXPECT_EQ(level.Status, 1);
  EXPECT_NE(level.Err.find("liveqr: standard input:3: the line is longer than 53010 bytes"),
            std::string::npos)
      << level.Err;
  EXPECT_FALSE(test::FileExists(Path("first.txt")));
  EXPECT_FALSE(test::FileExists(Path("s")));
}

TEST_F(Batch, StandardInputIsReadOnceForEveryPass) {
  // The names of every shard's lines are checked from the copy the first
  // pass made, then its own lines run from it.
  test::WriteFileText(Path("jobs.tsv"), "a\tsame.txt\nb\tb.txt\nc\tc.txt\nd\tsame.txt");
  const test::TCommandResult r = Shell("cat jobs.tsv | " + Liveqr() + " --batch - --shard 1/2");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err,
            "liveqr: standard input:1: 'same.txt' is also the output of line 4\n"
            "liveqr: 1 of 2 lines written; 1 failed\n");
  EXPECT_TRUE(test::FileExists(Path("c.txt")));
  EXPECT_FALSE(test::FileExists(Path("b.txt")));
  EXPECT_FALSE(test::FileExists(Path("same.txt")));
  const test::TCommandResult other = Shell("cat jobs.tsv | " + Liveqr() + " --batch - --shard 0/2");
  EXPECT_EQ(other.Err,
            "liveqr: standard input:4: 'same.txt' is also the output of line 1\n"
            "liveqr: 1 of 2 lines written; 1 failed\n");
  EXPECT_TRUE(test::FileExists(Path("b.txt")));
}

// The peak resident memory of liveqr run with the arguments, in KB.
long PeakKilobytes(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    const std::string program = Liveqr();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return usage.ru_maxrss;
}

// scripts/soak-batch runs ten million lines; here a file thirty times
// another takes no more memory (the whole of it would be 13 MB of bytes and
// 40 MB of jobs).
TEST_F(Batch, MemoryDoesNotGrowWithTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak measures it";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak measures it";
#endif
#endif
  const auto write = [&](const std::string& name, int lines) {
    std::string jobs;
    for (int i = 1; i <= lines; ++i)
      jobs += "https://example.org/ticket/" + std::to_string(i) + "\t/dev/null\n";
    test::WriteFileText(Path(name), jobs);
  };
  write("small.tsv", 10000);
  write("large.tsv", 300000);
  const long small = PeakKilobytes({"--batch", Path("small.tsv"), "-t", "TXT"});
  const long large = PeakKilobytes({"--batch", Path("large.tsv"), "-t", "TXT"});
  EXPECT_LT(large, small + 4096) << small << " KB for 10,000 lines, " << large << " for 300,000";
  EXPECT_LT(large, 50 * 1024);
}

}  // namespace
}  // namespace liveqr
