// The liveqr command when what surrounds it gets in the way: a file-size
// limit, a signal in the middle of a write, a file another program holds
// locked, an input without an end. Each leaves the old file byte for byte as
// it was and no temporary behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

// Everything in the folder that is not a file the test made: temporaries.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".liveqr-", 0) == 0) names.push_back(name);
  }
  return names;
}

// Starts liveqr with the arguments in folder, its output streams to
// /dev/null; the process id.
pid_t Start(const std::string& folder, const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  // The signals as a program started from a terminal has them, even when
  // these tests run in the background (where SIGINT is ignored).
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  const int null = ::open("/dev/null", O_RDWR);
  if (null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(120);
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  const std::string program = Liveqr();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(121);
}

// Waits until the process has its new file open in folder: an unnamed one
// ("<folder>/#<inode> (deleted)") or a named temporary. Whether it was
// unnamed; false too when the process ended first.
bool WaitForTheNewFile(pid_t process, const std::string& folder, bool& unnamed) {
  const std::string fds = "/proc/" + std::to_string(process) + "/fd";
  const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < end) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
      std::error_code unreadable;
      const std::string target = fs::read_symlink(entry.path(), unreadable).string();
      if (target.rfind(folder + "/", 0) != 0) continue;
      const std::string name = target.substr(folder.size() + 1);
      unnamed = name.rfind("#", 0) == 0;
      if (unnamed || name.rfind(".liveqr-", 0) == 0) return true;
    }
    if (error) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

class CommandHazards : public test::TTempDirTest {
 protected:
  std::string Folder() const { return FDir.Path().string(); }
  test::TCommandResult Run(const std::string& line) {
    return test::RunCommand("cd " + test::ShellQuoted(Folder()) + " && " + line);
  }
};

// ulimit -f: one file, and a batch whose other lines go on. Without SIGXFSZ
// ignored the process died of it (exit 153) and left its temporary.
TEST_F(CommandHazards, AFileSizeLimitIsAnErrorWithAMessage) {
  test::WriteFileText(Path("x.png"), "the old picture\n");
  const std::string liveqr = test::ShellQuoted(Liveqr());
  // 200 blocks of 512 bytes: 100 KiB.
  const test::TCommandResult one =
      Run("ulimit -f 200; " + liveqr + " -o x.png -t BMP -s 20 -v 40 hello");
  EXPECT_EQ(one.Status, 1);
  EXPECT_EQ(one.Err, "liveqr: Cannot write file \"" + Path("x.png") + "\". File too large\n");
  EXPECT_EQ(test::ReadFileText(Path("x.png")), "the old picture\n");

  test::WriteFileText(Path("x.bmp"), "the old picture\n");
  test::WriteFileText(Path("jobs.tsv"), "one\tone.svg\nbig\tx.bmp\ntwo\ttwo.txt\n");
  const test::TCommandResult batch =
      Run("ulimit -f 200; " + liveqr + " --batch jobs.tsv -s 20 -v 40");
  EXPECT_EQ(batch.Status, 1);
  EXPECT_NE(batch.Err.find("liveqr: jobs.tsv:2: Cannot write file \"" + Path("x.bmp") +
                           "\". File too large\n"),
            std::string::npos)
      << batch.Err;
  EXPECT_NE(batch.Err.find("liveqr: 2 of 3 lines written; 1 failed\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(Path("one.svg")));
  EXPECT_TRUE(fs::exists(Path("two.txt")));
  EXPECT_EQ(test::ReadFileText(Path("x.bmp")), "the old picture\n");
  EXPECT_TRUE(Temporaries(Folder()).empty());
}

// A signal while a 41 MB picture replaces the old one: the command ends of
// it, and the old file and the folder are as they were. After SIGKILL too,
// where the file system has unnamed files (the temporary had no name).
TEST_F(CommandHazards, ASignalMidWriteLeavesTheOldFile) {
  const std::string old = std::string(300000, 'o') + "the old picture\n";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(::strsignal(signal));
    test::WriteFileText(Path("big.bmp"), old);
    const pid_t process = Start(Folder(), {"-s", "20", "-v", "40", "-o", "big.bmp", "hello"});
    bool unnamed = false;
    const bool caught = WaitForTheNewFile(process, Folder(), unnamed);
    if (caught) ::kill(process, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(process, &status, 0), process);
    if (!caught) {
      ADD_FAILURE() << "the write ended before the signal could reach it";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(test::ReadFileText(Path("big.bmp")), old);
    if (signal != SIGKILL || unnamed) {
      EXPECT_TRUE(Temporaries(Folder()).empty());
    }
    for (const std::string& name : Temporaries(Folder())) fs::remove(Path(name));
  }
}

TEST_F(CommandHazards, AFileAnotherProgramHoldsLockedIsRefused) {
  test::WriteFileText(Path("held.png"), "held\n");
  const int holder = ::open(Path("held.png").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const test::TCommandResult r = Run(test::ShellQuoted(Liveqr()) + " -o held.png hello");
  ::close(holder);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "liveqr: Cannot create file \"" + Path("held.png") +
                       "\". Another program is writing the file\n");
  EXPECT_EQ(test::ReadFileText(Path("held.png")), "held\n");
}

// An input with no end, and one of 10 MB: refused at the bound, at once and
// in little memory.
TEST_F(CommandHazards, AnInputBeyondEveryRequestEndsAtTheBound) {
  const Clock::time_point start = Clock::now();
  const test::TCommandResult zero = Run(test::ShellQuoted(Liveqr()) + " -r /dev/zero");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(zero.Status, 1);
  EXPECT_EQ(zero.Err,
            "liveqr: the text is more than 89536 bytes; 16 symbols of version 40-M hold at most "
            "89536 digits; try -l L\n");

  test::WriteFileText(Path("big.txt"), std::string(10000000, '7'));
  const pid_t process = ::fork();
  if (process == 0) {
    const int input = ::open(Path("big.txt").c_str(), O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    if (input < 0 || null < 0) ::_exit(120);
    ::dup2(input, STDIN_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(Liveqr().c_str(), "liveqr", "-S", "-v", "40", "-o", "/dev/null", nullptr);
    ::_exit(121);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(process, &status, 0, &usage), process);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_LT(usage.ru_maxrss, 50 * 1024);  // kilobytes
}

}  // namespace
}  // namespace liveqr
