#include "platform/base/write_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/raised.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

using namespace test;

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// The names in the folder, to see that no temporary file stayed behind.
std::vector<std::string> Names(const TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs body in a child process and gives its exit status, or -1 when it died
// of a signal. The child leaves by _exit, past the test framework.
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body in a child process that permissions hold back: as the user
// "nobody" when the tests run as the superuser, who now owns the folder and
// its files.
int Unprivileged(const TTempDir& dir, const std::function<int()>& body) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return -3;
    }
    if (::chown(dir.Path().c_str(), kNobody, kNobody) != 0) return -3;
  }
  return InChild([&] {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 20;
    return body();
  });
}

class WriteFile : public ::testing::Test {
 protected:
  WriteFile() : dir("write-file") {}
  TTempDir dir;
};

TEST_F(WriteFile, ReplacesTheWholeFileKeepingItsPermissions) {
  const std::string path = dir.File("picture.bin");
  WriteFileBytes(path, Pattern(5000, 1));
  // The set-user-ID and set-group-ID bits too, and the owner where we may
  // give files away (a change of owner would clear those bits).
  const bool root = ::geteuid() == 0;
  for (const mode_t mode : {0640, 0666, 04755, 02750, 0600}) {
    SCOPED_TRACE(mode);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    WriteFileBytes(path, {'o', 'k'});
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'k'}));
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(status.st_uid, 12345u);
      EXPECT_EQ(status.st_gid, 23456u);
    }
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{"picture.bin"});
  WriteFileBytes(path, {});
  EXPECT_TRUE(ReadFileBytes(path).empty());
}

// A replaced file's old bytes are what a crash could lose, so its successor
// reaches the disk before the move; a new name has nothing to lose and is not
// waited for. Both end with the file in place and no temporary beside it.
TEST_F(WriteFile, OnlyAReplacementWaitsForTheDisk) {
  const std::string path = dir.File("new.bin");
  const std::uint64_t before = FlushedFileCount();
  WriteFileBytes(path, Pattern(300, 3));
  EXPECT_EQ(FlushedFileCount(), before);
  EXPECT_EQ(ReadFileBytes(path), Pattern(300, 3));
  WriteFileBytes(path, Pattern(200, 9));
  EXPECT_EQ(FlushedFileCount(), before + 1);
  EXPECT_EQ(ReadFileBytes(path), Pattern(200, 9));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"new.bin"});
}

// Pieces of every size, small ones gathered and large ones passed on, make
// the file in order; a source that raises part way leaves the old file and no
// temporary.
TEST_F(WriteFile, FromASourcePieceByPiece) {
  const std::string path = dir.File("rows.bin");
  const std::vector<std::uint8_t> whole = Pattern(300000, 5);
  const auto source = [&](bool fail) {
    return [&whole, fail](const TByteSink& sink) {
      std::size_t at = 0;
      for (std::size_t piece : {1, 3000, 70000, 0, 65535, 2}) {
        sink(whole.data() + at, piece);
        at += piece;
        if (fail && at > 100000) throw Exception("no more rows");
      }
      sink(whole.data() + at, whole.size() - at);
    };
  };
  WriteFileFrom(path, source(false));
  EXPECT_EQ(ReadFileBytes(path), whole);
  WriteFileBytes(path, {'o', 'l', 'd'});
  EXPECT_THROW(WriteFileFrom(path, source(true)), Exception);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"rows.bin"});
}

// Pieces in memory go out in gathered writes: more pieces than one call
// takes, empty ones, the same bytes twice; a write cut short by the
// file-size limit leaves the old file as it was.
TEST_F(WriteFile, FromPiecesInMemory) {
  const std::string path = dir.File("pieces.bin");
  const std::vector<std::uint8_t> source = Pattern(5000, 11);
  std::vector<TBytePiece> pieces;
  std::vector<std::uint8_t> whole;
  for (std::size_t i = 0; i < 3000; ++i) {
    const std::size_t at = (i * 37) % 4000, size = i % 5 == 0 ? 0 : 1 + i % 97;
    pieces.push_back(TBytePiece{source.data() + at, size});
    whole.insert(whole.end(), source.begin() + at, source.begin() + at + size);
  }
  WriteFilePieces(path, pieces);
  EXPECT_EQ(ReadFileBytes(path), whole);
  WriteFilePieces(path, {});
  EXPECT_TRUE(ReadFileBytes(path).empty());

  WriteFileBytes(path, {'o', 'l', 'd'});
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20000, 20000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const std::vector<std::uint8_t> big = Pattern(30000, 2);
    const std::vector<TBytePiece> over = {{big.data(), 15000}, {big.data() + 15000, 15000}};
    return test::RaisedMessage([&] { WriteFilePieces(path, over); }) ==
                   "Cannot write file \"" + path + "\". File too large"
               ? 0
               : 11;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"pieces.bin"});
}

// A write cut short by the file-size limit, as a full disk would cut it.
TEST_F(WriteFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = dir.File("kept.bin");
  const std::vector<std::uint8_t> old = Pattern(60000, 3);
  WriteFileBytes(path, old);
  const std::string fresh = dir.File("fresh.bin");
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20000, 20000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const std::string reason = "\". File too large";
    if (test::RaisedMessage([&] { WriteFileBytes(path, Pattern(60000, 9)); }) !=
        "Cannot write file \"" + path + reason) {
      return 11;
    }
    if (test::RaisedMessage([&] { WriteFileBytes(fresh, Pattern(30000, 9)); }) !=
        "Cannot write file \"" + fresh + reason) {
      return 12;
    }
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"kept.bin"});
}

TEST_F(WriteFile, RefusalsTouchNothing) {
  const std::string missing = dir.File("missing/x.bmp");
  EXPECT_EQ(test::RaisedMessage([&] { WriteFileBytes(missing, {1}); }),
            "Cannot create file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(test::RaisedMessage([&] { WriteFileBytes(dir.Path().string(), {1}); }),
            "Cannot create file \"" + dir.Path().string() + "\". Is a directory");

  // A file another process holds with exclusive access.
  const std::string locked = dir.File("locked.bin");
  WriteFileBytes(locked, {'o', 'l', 'd'});
  const int holder = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  EXPECT_EQ(test::RaisedMessage([&] {
              WriteFileBytes(locked, {'n', 'e', 'w'});
            }),
            "Cannot create file \"" + locked + "\". Another program is writing the file");
  ::close(holder);
  EXPECT_EQ(ReadFileBytes(locked), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

  // A file the user may not write, though the folder would take a new one.
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  EXPECT_EQ(Unprivileged(dir,
                         [&] {
                           return test::RaisedMessage([&] {
                                    WriteFileBytes(locked, {'n', 'e', 'w'});
                                  }) == "Cannot create file \"" + locked + "\". Permission denied"
                                      ? 0
                                      : 1;
                         }),
            0);
  EXPECT_EQ(ReadFileBytes(locked), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"locked.bin"});
}

TEST_F(WriteFile, AFolderThatTakesNoNewFilesStillHasItsFileRewritten) {
  const std::string path = dir.File("in-place.bin");
  WriteFileBytes(path, Pattern(100, 0));
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  EXPECT_EQ(Unprivileged(dir,
                         [&] {
                           WriteFileBytes(path, {'n', 'e', 'w'});
                           return 0;
                         }),
            0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"in-place.bin"});
}

TEST_F(WriteFile, ALinkStaysALinkToTheReplacedFile) {
  const std::string target = dir.File("target.bin");
  const std::string link = dir.File("link.bin");
  WriteFileBytes(target, Pattern(100, 0));
  std::filesystem::create_symlink("target.bin", link);
  WriteFileBytes(link, {'v', '2'});
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{'v', '2'}));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"link.bin", "target.bin"}));
}

TEST_F(WriteFile, StreamsAndDevicesAreWrittenAsTheyAre) {
  WriteFileBytes("/dev/null", Pattern(1000, 0));
  EXPECT_EQ(test::RaisedMessage([&] {
              WriteFileBytes("/dev/full", {1, 2, 3});
            }),
            "Cannot write file \"/dev/full\". No space left on device");

  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  WriteFileBytes("/dev/fd/" + std::to_string(pipe[1]), {'p', 'i', 'p', 'e'});
  char got[8] = {};
  EXPECT_EQ(::read(pipe[0], got, sizeof got), 4);
  EXPECT_STREQ(got, "pipe");
  ::close(pipe[0]);
  ::close(pipe[1]);

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(test::RaisedMessage([&] { WriteFileBytes(fifo, {1}); }),
            "Cannot create file \"" + fifo + "\". No process is reading from it");
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  WriteFileBytes(fifo, {'f', 'i', 'f', 'o'});
  char fromFifo[8] = {};
  EXPECT_EQ(::read(reader, fromFifo, sizeof fromFifo), 4);
  EXPECT_STREQ(fromFifo, "fifo");
  ::close(reader);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"fifo"});
}

// liveqr -o out.png > out.png: the file the shell opened gets the bytes, in
// place; liveqr -o /dev/stdout >> file: written through the descriptor, at
// its offset.
TEST_F(WriteFile, AFileBehindStandardOutputIsWrittenInPlace) {
  const std::string path = dir.File("stdout.bin");
  WriteFileBytes(path, Pattern(500, 0));
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const int status = InChild([&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) return 10;
    WriteFileBytes(path, {'o', 'u', 't'});
    if (::lseek(STDOUT_FILENO, 0, SEEK_END) != 3) return 11;
    WriteFileBytes("/dev/stdout", {'+', '1'});
    return 0;
  });
  EXPECT_EQ(status, 0);
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'u', 't', '+', '1'}));
}

}  // namespace
}  // namespace liveqr
