// The liveqr-host command, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of this test process: ctest runs the cases in parallel.
const std::string& Dir() {
  struct Folder {
    std::string path;
    Folder() : path(testing::TempDir() + "liveqr_host_test.XXXXXX") {
      if (mkdtemp(path.data()) == nullptr) std::abort();
      path += '/';
    }
    ~Folder() { std::filesystem::remove_all(path); }
  };
  static const Folder folder;
  return folder.path;
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = Dir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Runs liveqr-host with the arguments (a shell fragment) and the given input.
Outcome Host(const std::string& arguments, const std::string& input = "") {
  const std::string& dir = Dir();
  const std::string in = WriteFile("host_in.txt", input);
  const std::string command = std::string("'") + LIVEQR_HOST_COMMAND + "' " + arguments + " <'" +
                              in + "' >'" + dir + "host_out.txt' 2>'" + dir + "host_err.txt'";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadFile(dir + "host_out.txt");
  outcome.err = ReadFile(dir + "host_err.txt");
  return outcome;
}

const std::string kFake = std::string("--plugin '") + FAKE_PLUGIN + "' ";

TEST(LiveQRHost, RunsAScriptThroughAndExitsZero) {
  const std::string script = WriteFile("ok.script",
                                       "rectangle Rect1 200 150   # a page object\n"
                                       "action Echo \"Hi\" \"[Out]\"\n"
                                       "print [Out]\n"
                                       "expect [Out] \"Hi\"\n");
  const Outcome o = Host(kFake + "'" + script + "'");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "[Out] = \"Hi\"\n");
  EXPECT_EQ(o.err, "");
}

TEST(LiveQRHost, ReadsStandardInput) {
  const Outcome o = Host(kFake + "-", "action Echo \"a\" \"[B]\"\nexpect [B] \"b\"\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "<stdin>:2: expected [B] to be \"b\", got \"a\"\n");
}

TEST(LiveQRHost, ErrorsNameFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"about\nfrobnicate\n", ":2: unknown command frobnicate (liveqr-host --help lists them)\n"},
      {"print \"open\n", ":1: unterminated quoted text\n"},
      {"\naction Nope\n", ":2: unknown action 'Nope'\n"},
      {"action Echo \"x\"\n", ":1: Echo takes 2 parameters, 1 given\n"},
  };
  for (const Case& c : cases) {
    const std::string script = WriteFile("bad.script", c.script);
    const Outcome o = Host(kFake + "'" + script + "'");
    EXPECT_EQ(o.status, 1) << c.script;
    EXPECT_EQ(o.err, script + c.message);
  }
}

TEST(LiveQRHost, FailsOnProtocolErrorsAtTheEndOfTheSession) {
  const Outcome o = Host(kFake + "-", "action Revoke\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "<stdin>: at the end of the session: protocol error: the plug-in released a block it "
            "had handed to the host\n");
}

TEST(LiveQRHost, NamesAMissingExport) {
  const Outcome o = Host(std::string("--plugin '") + INCOMPLETE_PLUGIN + "' -", "about\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, std::string(INCOMPLETE_PLUGIN) + ": missing exports plExecAction, plAbout\n");
}

TEST(LiveQRHost, TraceShowsEveryCallAcrossTheBoundary) {
  const Outcome o = Host(kFake + "--trace -",
                         "rectangle Rect1 20 10\n"
                         "action Window \"Rect1\"\n"
                         "action Echo \"tab\\there\" \"[V]\"\n"
                         "print [V]\n");
  EXPECT_EQ(o.status, 0) << o.err;
  const char* lines[] = {
      "-> plRegisterPlugIn(HostAddActionCallback, HostExtraCallback, HostGetVariableCallback, "
      "HostSetVariableCallback)\n"
      "  <- HostAddActionCallback(0, \"Fake \", \"Fake Functions\", [0], 0) = true\n",
      "-> plExecAction(2, [\"Rect1\"])\n"
      "  <- HostInterfaceAccessCallback(6, null) -> \"liveqr-host 4.0.9\" = true\n"
      "  <- HostInterfaceAccessCallback(7, \"Rect1\") -> \"",
      "\" = true\n  <- HostSetVariableCallback(\"[Window]\", \"",
      "-> plExecAction(1, [\"tab\\there\", \"[V]\"])\n"
      "  <- HostSetVariableCallback(\"[V]\", \"tab\\there\") = true\n"
      "= 1\n"
      "[V] = \"tab\\there\"\n"
      "-> plMessage(2)\n"
      "-- session end: 0 global blocks held by the plug-in, 0 failed frees\n",
  };
  for (const char* line : lines) EXPECT_NE(o.out.find(line), std::string::npos) << line << o.out;
}

// The examples run with the plug-in built next to the command, the default.
TEST(LiveQRHost, ExamplesRunThroughWithTheBuiltPlugIn) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LIVEQR_EXAMPLES)) {
    if (entry.path().extension() != ".script") continue;
    ++count;
    const Outcome o = Host("'" + entry.path().string() + "'");
    EXPECT_EQ(o.status, 0) << entry.path();
    EXPECT_EQ(o.err, "") << entry.path();
  }
  EXPECT_GE(count, 1u);
}

TEST(LiveQRHost, UsageErrorsAndHelp) {
  const Outcome help = Host("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: liveqr-host [--plugin FILE] [--trace]"), std::string::npos);
  EXPECT_NE(help.out.find("  expect-blocks N"), std::string::npos);
  for (const char* arguments : {"", "--bogus x", "--plugin", "a b"}) {
    const Outcome o = Host(arguments);
    EXPECT_EQ(o.status, 2) << arguments;
    EXPECT_NE(o.err.find("usage: liveqr-host"), std::string::npos) << arguments;
  }
  const Outcome missing = Host(kFake + "no-such.script");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "liveqr-host: cannot read no-such.script\n");
}

}  // namespace
