// The file writer against what surrounds it: another user's links in a
// shared folder, a full disk, a folder that takes no new files, a file-size
// limit, signals and a renamed folder mid-write, threads side by side. The
// cases that need a second user or a disk of their own run as the superuser
// (the second user is "nobody"; the disk a tmpfs in a mount namespace of the
// test's own) and are skipped with the reason elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/write_file.h"
#include "support/files.h"
#include "support/raised.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;
using test::RaisedMessage;
using test::ReadFileBytes;

constexpr uid_t kNobody = 65534;
// A status of InChild's for "this machine cannot run the case".
constexpr int kCannot = 77;

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
  return bytes;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The temporaries with a name in the folder.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : Names(folder))
    if (name.rfind(".liveqr-", 0) == 0) names.push_back(name);
  return names;
}

// Runs body in a child process: its exit status, or 128 + the signal it died
// of. The child leaves by _exit, past the test framework.
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Becomes the user uid (and the group of the same number): for children only.
bool BecomeUser(uid_t uid) {
  return ::setgid(uid) == 0 && ::setuid(uid) == 0;
}

bool Superuser() {
  return ::geteuid() == 0;
}

std::string ProtectedSymlinks() {
  std::ifstream sysctl("/proc/sys/fs/protected_symlinks");
  std::string value;
  std::getline(sysctl, value);
  return value.empty() ? "unknown" : value;
}

class FileHazards : public ::testing::Test {
 protected:
  // Open to the other users the cases become, who cannot write in it.
  FileHazards() : dir("file-hazards") { ::chmod(dir.Path().c_str(), 0755); }
  std::string Path(const std::string& name) const { return dir.File(name); }
  test::TTempDir dir;
};

const char kForeignLink[] =
    "It is another user's symbolic link in a folder anyone may write to, which is not "
    "followed; remove the link or choose another name";

// The attack: in a sticky folder anyone may write to, another user plants
// qr.png as a link to the victim's file (and new.png to a name the victim
// would not create), then the victim writes qr.png there. The victim's file
// stays as it was, whether or not the system refuses such links itself.
TEST_F(FileHazards, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (!Superuser()) GTEST_SKIP() << "needs the superuser to act as a second user (nobody)";
  SCOPED_TRACE("fs.protected_symlinks = " + ProtectedSymlinks());
  constexpr uid_t kVictim = 4242;
  const std::string home = Path("home"), shared = Path("shared");
  fs::create_directory(home);
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string important = home + "/important.conf";
  test::WriteFileText(important, "keep me\n");
  ASSERT_EQ(::chown(home.c_str(), kVictim, kVictim), 0);
  ASSERT_EQ(::chown(important.c_str(), kVictim, kVictim), 0);
  ASSERT_EQ(::chmod(important.c_str(), 0644), 0);  // nobody may not write it
  const std::string planted = shared + "/qr.png", dangling = shared + "/new.png";
  ASSERT_EQ(InChild([&] {
              if (!BecomeUser(kNobody)) return 10;
              return ::symlink(important.c_str(), planted.c_str()) == 0 &&
                             ::symlink((home + "/created.png").c_str(), dangling.c_str()) == 0
                         ? 0
                         : 11;
            }),
            0);
  // The victim as an ordinary user, and as the superuser.
  for (const uid_t victim : {kVictim, uid_t{0}}) {
    SCOPED_TRACE(victim);
    EXPECT_EQ(InChild([&] {
                if (victim != 0 && !BecomeUser(victim)) return 10;
                for (const std::string& link : {planted, dangling}) {
                  if (RaisedMessage([&] {
                        WriteFileBytes(link, {'n', 'e', 'w'});
                      }) != "Cannot create file \"" + link + "\". " + kForeignLink) {
                    return 12;
                  }
                }
                return 0;
              }),
              0);
  }
  EXPECT_EQ(test::ReadFileText(important), "keep me\n");
  EXPECT_FALSE(fs::exists(home + "/created.png"));
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_EQ(Names(home), std::vector<std::string>{"important.conf"});
  EXPECT_EQ(Names(shared), (std::vector<std::string>{"new.png", "qr.png"}));

  // The victim's own link in the shared folder is followed: the file it
  // leads to is replaced, in its own folder, and the link stays.
  const std::string own = shared + "/own.png";
  EXPECT_EQ(InChild([&] {
              if (!BecomeUser(kVictim)) return 10;
              if (::symlink(important.c_str(), own.c_str()) != 0) return 11;
              WriteFileBytes(own, {'n', 'e', 'w'});
              return 0;
            }),
            0);
  EXPECT_EQ(test::ReadFileText(important), "new");
  EXPECT_TRUE(fs::is_symlink(own));
  EXPECT_EQ(Names(home), std::vector<std::string>{"important.conf"});
}

// Links of one's own: a relative one, one through a folder link, one to a
// name not yet there (which creates the file it names, and removes it again
// when the write fails), and a chain longer than the system follows.
TEST_F(FileHazards, OnesOwnLinksAreFollowedAsTheSystemFollowsThem) {
  const std::string target = Path("target.bin");
  WriteFileBytes(target, Pattern(100, 1));
  fs::create_directory(Path("real"));
  fs::create_directory_symlink("real", Path("alias"));
  fs::create_symlink("target.bin", Path("link.bin"));
  WriteFileBytes(Path("link.bin"), {'v', '2'});
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{'v', '2'}));
  EXPECT_TRUE(fs::is_symlink(Path("link.bin")));

  fs::create_symlink("../target.bin", Path("real/up.bin"));
  WriteFileBytes(Path("alias/up.bin"), {'v', '3'});
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{'v', '3'}));
  EXPECT_TRUE(fs::is_symlink(Path("real/up.bin")));

  fs::create_symlink("real/made.bin", Path("dangling.bin"));
  EXPECT_EQ(RaisedMessage([&] {
              WriteFileFrom(Path("dangling.bin"), [](const TByteSink& sink) {
                sink(reinterpret_cast<const std::uint8_t*>("part"), 4);
                throw Exception("no more rows");
              });
            }),
            "no more rows");
  EXPECT_FALSE(fs::exists(Path("real/made.bin")));
  WriteFileBytes(Path("dangling.bin"), {'m', 'a', 'd', 'e'});
  EXPECT_EQ(ReadFileBytes(Path("real/made.bin")), (std::vector<std::uint8_t>{'m', 'a', 'd', 'e'}));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.bin")));

  // 45 links in a row: the system stops at 40, and nothing is replaced.
  for (int i = 0; i < 45; ++i)
    fs::create_symlink(i == 44 ? "target.bin" : "chain" + std::to_string(i + 1),
                       Path("chain" + std::to_string(i)));
  EXPECT_EQ(RaisedMessage([&] { WriteFileBytes(Path("chain0"), {'x'}); }),
            "Cannot create file \"" + Path("chain0") + "\". Too many levels of symbolic links");
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{'v', '3'}));
  for (int i = 0; i < 45; ++i) EXPECT_TRUE(fs::is_symlink(Path("chain" + std::to_string(i))));
  EXPECT_TRUE(Temporaries(dir.Path().string()).empty());
  EXPECT_TRUE(Temporaries(Path("real")).empty());
}

// A disk of 256 KiB of its own, filled by the replacement: the old file
// stays, byte for byte, and no temporary. Then the same disk under a folder
// that takes no new files: the rewrite in place is refused when the space
// cannot be reserved, and done whole when it can.
TEST_F(FileHazards, AFullDiskLeavesTheOldFile) {
  if (!Superuser()) GTEST_SKIP() << "needs the superuser to mount a small disk";
  const std::string disk = Path("disk");
  fs::create_directory(disk);
  const int status = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
      return kCannot;
    }
    const std::string path = disk + "/picture.bin";
    const std::vector<std::uint8_t> old = Pattern(100000, 7);
    WriteFileBytes(path, old);
    const auto intact = [&] {
      return ReadFileBytes(path) == old && Names(disk) == std::vector<std::string>{"picture.bin"};
    };
    if (RaisedMessage([&] { WriteFileBytes(path, Pattern(300000, 9)); }) !=
        "Cannot write file \"" + path + "\". No space left on device") {
      return 1;
    }
    if (!intact()) return 2;
    if (RaisedMessage([&] { WriteFileBytes(disk + "/new.bin", Pattern(300000, 9)); }) !=
        "Cannot write file \"" + disk + "/new.bin\". No space left on device") {
      return 3;
    }
    if (!intact()) return 4;

    if (::chown(disk.c_str(), kNobody, kNobody) != 0 ||
        ::chown(path.c_str(), kNobody, kNobody) != 0 || ::chmod(disk.c_str(), 0555) != 0) {
      return 5;
    }
    return InChild([&] {
      if (!BecomeUser(kNobody)) return 6;
      if (RaisedMessage([&] { WriteFileBytes(path, Pattern(300000, 9)); }) !=
          "Cannot create file \"" + path +
              "\". The folder takes no new files (Permission denied), and the space to rewrite "
              "the file in place cannot be reserved (No space left on device)") {
        return 7;
      }
      if (!intact()) return 8;
      WriteFileBytes(path, Pattern(150000, 3));
      return ReadFileBytes(path) == Pattern(150000, 3) ? 0 : 9;
    });
  });
  if (status == kCannot) GTEST_SKIP() << "no mount namespace with a disk of its own here";
  EXPECT_EQ(status, 0);
}

// ulimit -f: the write fails with "File too large" instead of the process
// dying of SIGXFSZ, in a folder that takes new files and in one that does
// not (where the limit is known before anything is written).
TEST_F(FileHazards, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const std::string folder = Path("limited");
  fs::create_directory(folder);
  const std::string path = folder + "/picture.bin";
  const std::vector<std::uint8_t> old = Pattern(5000, 2);
  WriteFileBytes(path, old);
  const auto limited = [&] {
    SetUpFileSignals();
    const rlimit limit{20000, 20000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (RaisedMessage([&] { WriteFileBytes(path, Pattern(30000, 9)); }) !=
          "Cannot write file \"" + path + "\". File too large") {
        return 11;
      }
    }
    return 0;
  };
  EXPECT_EQ(InChild(limited), 0);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"picture.bin"});
  if (!Superuser()) GTEST_SKIP() << "needs the superuser for a folder that refuses new files";
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_EQ(InChild([&] { return BecomeUser(kNobody) ? limited() : 20; }), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"picture.bin"});
}

// SIGINT, SIGTERM, SIGHUP and SIGKILL in the middle of a write, with unnamed
// temporaries and with named ones: the process ends of the signal, the old
// file is byte for byte what it was, and no temporary is left, except a named
// one after SIGKILL, which nothing can remove; while it exists it has the old
// file's permissions.
TEST_F(FileHazards, ASignalMidWriteLeavesTheOldFileAndNoTemporary) {
  const std::string folder = dir.Path().string();
  const std::string path = Path("picture.bin");
  const std::vector<std::uint8_t> old = Pattern(70000, 5);
  for (const bool named : {false, true}) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
      SCOPED_TRACE(std::string(named ? "named, " : "unnamed, ") + ::strsignal(signal));
      WriteFileBytes(path, old);
      ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
      const int status = InChild([&] {
        SetUpFileSignals();
        UseNamedTemporaries(named);
        const std::vector<std::uint8_t> rows = Pattern(1 << 20, 1);
        WriteFileFrom(path, [&](const TByteSink& sink) {
          sink(rows.data(), rows.size());
          const std::vector<std::string> temporaries = Temporaries(folder);
          if (temporaries.size() != (named ? 1u : 0u)) ::_exit(30);
          struct stat status;
          if (named && (::stat((folder + "/" + temporaries[0]).c_str(), &status) != 0 ||
                        (status.st_mode & 0777) != 0600)) {
            ::_exit(31);
          }
          ::kill(::getpid(), signal);
          sink(rows.data(), rows.size());
        });
        return 0;
      });
      EXPECT_EQ(status, 128 + signal);
      EXPECT_EQ(ReadFileBytes(path), old);
      const std::vector<std::string> left = Temporaries(folder);
      EXPECT_EQ(left.size(), named && signal == SIGKILL ? 1u : 0u);
      for (const std::string& name : left) fs::remove(folder + "/" + name);
    }
  }
}

// The folder renamed while its file is written: the new file goes where the
// folder went, and no temporary stays in either place.
TEST_F(FileHazards, AFolderRenamedMidWriteKeepsNoTemporary) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    fs::create_directory(Path("before"));
    WriteFileBytes(Path("before/picture.bin"), {'o', 'l', 'd'});
    UseNamedTemporaries(named);
    WriteFileFrom(Path("before/picture.bin"), [&](const TByteSink& sink) {
      sink(reinterpret_cast<const std::uint8_t*>("ne"), 2);
      fs::rename(Path("before"), Path("after"));
      sink(reinterpret_cast<const std::uint8_t*>("w"), 1);
    });
    UseNamedTemporaries(false);
    EXPECT_FALSE(fs::exists(Path("before")));
    EXPECT_EQ(Names(Path("after")), std::vector<std::string>{"picture.bin"});
    EXPECT_EQ(ReadFileBytes(Path("after/picture.bin")), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
    fs::remove_all(Path("after"));
  }
}

// Threads replacing files side by side, each flush counted once.
TEST_F(FileHazards, ThreadsReplaceFilesSideBySide) {
  constexpr int kThreads = 8, kRounds = 20;
  for (int t = 0; t < kThreads; ++t) WriteFileBytes(Path(std::to_string(t) + ".bin"), {0});
  const std::uint64_t before = FlushedFileCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round)
        WriteFileBytes(Path(std::to_string(t) + ".bin"),
                       Pattern(1000 + round, static_cast<std::uint8_t>(t)));
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(FlushedFileCount() - before, std::uint64_t{kThreads * kRounds});
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(ReadFileBytes(Path(std::to_string(t) + ".bin")),
              Pattern(1000 + kRounds - 1, static_cast<std::uint8_t>(t)));
  EXPECT_EQ(Names(dir.Path().string()).size(), std::size_t{kThreads});
}

// A set of files: replacements wait, locked and unseen, for the set's one
// flush, then are all placed; new names and streams are written at once. A
// set that goes unfinished leaves the old files, and a file that cannot be
// placed is reported by its tag.
TEST_F(FileHazards, ASetFlushesOnceAndPlacesItsReplacementsAtTheEnd) {
  const auto bytes = [](const std::vector<std::uint8_t>& data) {
    return [&data](const TByteSink& sink) { sink(data.data(), data.size()); };
  };
  const std::vector<std::uint8_t> old = Pattern(3000, 1), fresh = Pattern(2000, 2);
  for (int i = 0; i < 5; ++i) WriteFileBytes(Path(std::to_string(i) + ".bin"), old);
  const std::uint64_t before = FlushedFileCount();
  {
    TFileSet set(4);
    for (int i = 0; i < 5; ++i) set.Write(Path(std::to_string(i) + ".bin"), bytes(fresh), i);
    set.Write(Path("new.bin"), bytes(fresh), 5);
    set.Write("/dev/null", bytes(fresh), 6);
    EXPECT_EQ(set.Waiting(), 5u);
    EXPECT_FALSE(set.Full());
    EXPECT_EQ(ReadFileBytes(Path("0.bin")), old);
    EXPECT_EQ(ReadFileBytes(Path("new.bin")), fresh);
    const int other = ::open(Path("4.bin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
    EXPECT_TRUE(set.Finish().empty());
    EXPECT_EQ(set.Waiting(), 0u);
  }
  EXPECT_EQ(FlushedFileCount() - before, 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadFileBytes(Path(std::to_string(i) + ".bin")), fresh);
  EXPECT_TRUE(Temporaries(dir.Path().string()).empty());

  {
    TFileSet unfinished;
    unfinished.Write(Path("0.bin"), bytes(old), 0);
  }
  EXPECT_EQ(ReadFileBytes(Path("0.bin")), fresh);

  fs::create_directory(Path("gone"));
  WriteFileBytes(Path("gone/x.bin"), old);
  TFileSet set;
  set.Write(Path("gone/x.bin"), bytes(fresh), 7);
  set.Write(Path("1.bin"), bytes(old), 8);
  fs::remove_all(Path("gone"));
  const std::vector<TFileFailure> failures = set.Finish();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Tag, 7u);
  EXPECT_EQ(failures[0].Message,
            "Cannot create file \"" + Path("gone/x.bin") + "\". No such file or directory");
  EXPECT_EQ(ReadFileBytes(Path("1.bin")), old);
  EXPECT_TRUE(Temporaries(dir.Path().string()).empty());

  // Files sent are placed while the next ones are written; a failure among
  // them comes back with a later Send or Finish, and the files sent last are placed
  // even by a set that goes unfinished.
  {
    fs::create_directory(Path("gone"));
    WriteFileBytes(Path("gone/y.bin"), old);
    TFileSet sending;
    sending.Write(Path("gone/y.bin"), bytes(fresh), 9);
    sending.Write(Path("sent-2.bin"), bytes(old), 10);
    fs::remove_all(Path("gone"));
    EXPECT_TRUE(sending.Send().empty());
    EXPECT_EQ(sending.Waiting(), 0u);
    sending.Write(Path("sent-3.bin"), bytes(old), 11);
    // The first files may still be on their way: then the next wait for
    // Finish.
    std::vector<TFileFailure> failures = sending.Send();
    const std::vector<TFileFailure> last = sending.Finish();
    failures.insert(failures.end(), last.begin(), last.end());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Tag, 9u);
    EXPECT_EQ(ReadFileBytes(Path("sent-2.bin")), old);
    EXPECT_EQ(ReadFileBytes(Path("sent-3.bin")), old);
    sending.Write(Path("sent-4.bin"), bytes(old), 12);
    EXPECT_TRUE(sending.Send().empty());
  }
  EXPECT_EQ(ReadFileBytes(Path("sent-4.bin")), old);
  EXPECT_TRUE(Temporaries(dir.Path().string()).empty());

  // A signal while named temporaries wait: every one of them goes.
  EXPECT_EQ(InChild([&] {
              SetUpFileSignals();
              UseNamedTemporaries(true);
              TFileSet waiting(15);
              for (int i = 0; i < 5; ++i)
                waiting.Write(Path(std::to_string(i) + ".bin"), bytes(fresh), i);
              if (Temporaries(dir.Path().string()).size() != 5) return 10;
              ::kill(::getpid(), SIGTERM);
              return 11;
            }),
            128 + SIGTERM);
  EXPECT_TRUE(Temporaries(dir.Path().string()).empty());
  EXPECT_EQ(ReadFileBytes(Path("2.bin")), fresh);
}

// A NUL would end the name early: x<TAB>evil\0.svg must not write "evil".
TEST_F(FileHazards, ANameWithANulIsRefused) {
  const std::string name = Path("evil") + std::string(1, '\0') + ".svg";
  EXPECT_EQ(RaisedMessage([&] { WriteFileBytes(name, {'x'}); }),
            "Cannot create file \"" + Path("evil") + "\\0.svg\". The name holds a NUL byte");
  EXPECT_TRUE(Names(dir.Path().string()).empty());
}

}  // namespace
}  // namespace liveqr
