// Standard error while the screen is up: where the message log lies, what
// reaches it instead of the terminal, and standard error given back at the
// end, on the normal way out and on a fatal signal alike.
#include "term/message_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>

#include "support/temp_tree.h"
#include "term/signal_guard.h"

namespace corv {
namespace {

TEST(MessageLogPath, FromTheStateDirectoryOrHome) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* path;
  };
  const Case cases[] = {
      {"/state", "/home/ann", "/state/corvantis/messages.log"},
      {nullptr, "/home/ann", "/home/ann/.local/state/corvantis/messages.log"},
      {"", "/home/ann", "/home/ann/.local/state/corvantis/messages.log"},
      {"relative", "/home/ann", "/home/ann/.local/state/corvantis/messages.log"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageLogPath(c.stateHome, c.home).string(), c.path)
        << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

void Say(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

// Standard error pointed at the file "terminal" of a tree for the length of
// a test, the test's own given back at its end.
class StderrToFile {
 public:
  explicit StderrToFile(const std::filesystem::path& file)
      : saved_(::dup(STDERR_FILENO)) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StderrToFile() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_;
};

mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(MessageLog, TakesStandardErrorWhileItLastsAndGivesItBack) {
  TempTree tree;
  const auto log = tree.Path("state/corvantis/messages.log");
  {
    StderrToFile terminal(tree.Path("terminal"));
    Say("before\n");
    {
      MessageLog messages(log);
      Say("Fontconfig error: no config\n");
      std::fputs("from stdio\n", stderr);
    }
    Say("after\n");
    {
      MessageLog again(log);  // a later run adds to the log
      Say("second run\n");
    }
  }
  EXPECT_EQ(tree.Read("terminal"), "before\nafter\n");
  EXPECT_EQ(tree.Read("state/corvantis/messages.log"),
            "Fontconfig error: no config\nfrom stdio\nsecond run\n");
  EXPECT_EQ(ModeOf(tree.Path("state/corvantis")), 0700u);
  EXPECT_EQ(ModeOf(log), 0600u);
}

TEST(MessageLog, ALogThatCannotBeMadeStillKeepsTheScreenClean) {
  TempTree tree;
  tree.File("plain", "a file, not a directory");
  for (const std::filesystem::path& log : {tree.Path("plain/corvantis/messages.log"),
                                           std::filesystem::path()}) {
    {
      StderrToFile terminal(tree.Path("terminal"));
      {
        MessageLog messages(log);
        Say("lost\n");
      }
      Say("after\n");
    }
    EXPECT_EQ(tree.Read("terminal"), "after\n") << log;
  }
}

// Something other than the user's own file under the log's name: a FIFO
// (nobody reads it, so an open that waited would hang the start) or a
// link planted there. Neither is written through; the screen stays clean.
TEST(MessageLog, OnlyARegularFileOfTheUsersOwnIsTheLog) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link");
    TempTree tree;
    tree.Dir("state/corvantis").File("victim", "precious\n");
    if (fifo) {
      tree.Fifo("state/corvantis/messages.log");
    } else {
      tree.Symlink("state/corvantis/messages.log", tree.Path("victim"));
    }
    {
      StderrToFile terminal(tree.Path("terminal"));
      {
        MessageLog messages(tree.Path("state/corvantis/messages.log"));
        Say("lost\n");
      }
      Say("after\n");
    }
    EXPECT_EQ(tree.Read("terminal"), "after\n");
    EXPECT_EQ(tree.Read("victim"), "precious\n");
    struct stat st {};
    ASSERT_EQ(::lstat(tree.Path("state/corvantis/messages.log").c_str(), &st), 0);
    EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
  }
}

// The process dies of a fault while the screen is up: what the previous
// handler says of it (here a line; by default the shell's report) reaches
// the terminal, not the log.
TEST(MessageLog, AFatalSignalGivesStandardErrorBackFirst) {
  TempTree tree;
  const auto log = tree.Path("state/messages.log");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StderrToFile terminal(tree.Path("terminal"));
    struct sigaction report {};
    report.sa_handler = [](int) {
      Say("crash report\n");
      ::_exit(3);
    };
    ::sigaction(SIGSEGV, &report, nullptr);
    MessageLog messages(log);
    const int screen = ::open("/dev/null", O_WRONLY);
    SignalGuard guard(screen, nullptr, "", messages.Original());
    Say("library line\n");
    ::raise(SIGSEGV);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(tree.Read("terminal"), "crash report\n");
  EXPECT_EQ(tree.Read("state/messages.log"), "library line\n");
}

}  // namespace
}  // namespace corv
