// rankread, rankwrite and rankdefault on a real file in a fresh current
// directory, and what a failing write leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "fake_platform.h"
#include "form1.h"
#include "game_fixture.h"
#include "rank_fixtures.h"

namespace platebreak::testing {
namespace {

namespace fs = std::filesystem;

// Exercises rankread, rankwrite and rankdefault against a real rank.txt and compares bytes, file
// names and full error messages. fatalMessage turns the FatalError of a call into text. Where a
// test needs a file size limit or lesser privileges, fatalMessageInChild runs the call in a forked
// child and brings the text back over a pipe, so the test process keeps its own rights. What the
// child does to the directory is visible to the parent; what it does to its copy of the form is
// not.
std::string fatalMessage(const std::function<void()>& act) {
  try {
    act();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no error)";
}

// Runs `prepare` and then `act` in a child process, so that lowered limits and
// dropped privileges stay there; returns the message of the FatalError the
// child ended with, "(no error)", or what else became of it.
std::string fatalMessageInChild(const std::function<void()>& prepare, const std::function<void()>& act) {
  int channel[2];
  if (pipe(channel) != 0) return std::string("(pipe: ") + std::strerror(errno) + ")";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string report;
    try {
      prepare();
      report = fatalMessage(act);
    } catch (const std::exception& error) {
      report = std::string("(the child could not prepare: ") + error.what() + ")";
    }
    const ssize_t written = write(channel[1], report.data(), report.size());
    // _exit leaves without running exit handlers or flushing output buffers copied from the
    // parent. Status 1 marks a report that did not go into the pipe whole.
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  // The parent must close its own writing end, or the loop below would never see the end of the
  // data.
  close(channel[1]);
  std::string report;
  char buffer[512];
  // Reads until the child's end closes and only then waits, so a long report cannot block the
  // child on a full pipe.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the child died, status " + std::to_string(status) + ")";
  return report;
}

// A process running as root ignores permission bits; the child becomes an
// ordinary user so that a read-only directory refuses it as it refuses a
// player.
void dropRoot() {
  if (geteuid() != 0) return;
  // The group goes first: once the user id is no longer root, the process may not change its group
  // to this one.
  if (setgid(65534) != 0 || setuid(65534) != 0) {
    throw std::runtime_error(std::string("cannot leave root: ") + std::strerror(errno));
  }
}

class RankFileTest : public ::testing::Test {
 protected:
  std::string fileNames() const { return fileNamesIn(dir.path()); }
  std::string prefix(const std::string& verb) const {
    return "Cannot " + verb + " the ranking file rank.txt in " + dir.path().string() + ": ";
  }

  // Members are built in this order, so the directory is current and the platform exists before
  // the form that is given it; they are destroyed in reverse.
  TempCurrentDirectory dir;
  FakePlatform platform;
  Form1 form{platform};
};

TEST_F(RankFileTest, RankreadFillsTheTableInTheFileOrder) {
  // The scores are out of order and stay so, the doubled quote reads as one, and the eleventh line
  // never reaches the table.
  dir.write("rank.txt", joinLines({"\"\x8E\x52\x93\x63\",5", "\"  a, b \",900", "\"007\",-3", "\"\",0",
                                   "\"x\"\"y\",1", "\"E\",2", "\"F\",3", "\"G\",4", "\"H\",5", "\"I\",6",
                                   "\"NOT READ\",7"}));
  form.rankread();
  EXPECT_EQ(tableText(form), "山田 5,   a, b  900, 007 -3,  0, x\"y 1, E 2, F 3, G 4, H 5, I 6");
}

TEST_F(RankFileTest, StartUpEndsWithAMessageNamingTheFileItsDirectoryAndTheFault) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string verb;
    std::string why;
  };
  const Case cases[] = {
      {"no file", [] {}, "open", "No such file or directory."},
      {"nine rows", [&] { dir.write("rank.txt", joinLines({kDefaultLines.begin(), kDefaultLines.end() - 1})); },
       "read", "the file has only 9 rows of the ten it needs."},
      {"a broken line", [&] { dir.write("rank.txt", defaultFileWithLine(3, "\"BUTA,8000")); }, "read",
       "line 3: the name has no closing double quote."},
      {"a score that is not a number", [&] { dir.write("rank.txt", defaultFileWithLine(8, "\"TORI\",3.5")); },
       "read", "line 8: the score is not a whole number."},
      {"a directory in its place", [&] { fs::create_directory(dir.path() / "rank.txt"); }, "read",
       "Is a directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because the case before may have left a file, a directory or nothing.
    fs::remove_all(dir.path() / "rank.txt");
    c.prepare();
    FakePlatform freshPlatform;
    Form1 fresh{freshPlatform};
    EXPECT_EQ(fatalMessage([&] { fresh.Form1_Load(); }), prefix(c.verb) + c.why);
    // The rest of the Load never ran: no plate parked, no game set up.
    EXPECT_EQ(fresh.Image1[0].Top, 0.0f);
    EXPECT_EQ(fresh.remaining, 0);
  }
}

TEST_F(RankFileTest, RankdefaultWritesTheDefaultFileAndLeavesTheTableAlone) {
  // The old file is longer than the default one, so bytes left over from it would show.
  dir.write("rank.txt", std::string(kDefaultRankFile) + "\"ELEVEN\",1\r\n\"TWELVE\",0\r\n");
  for (int i = 0; i < kRankRows; ++i) form.rankname[i] = "P" + std::to_string(i);
  form.rankscore.fill(77);
  form.Label5[4].Caption = "shown";

  form.rankdefault();

  EXPECT_EQ(dir.read("rank.txt"), kDefaultRankFile);
  EXPECT_EQ(form.rankname[9], "P9");
  EXPECT_EQ(form.rankscore[0], 77);
  EXPECT_EQ(form.Label5[4].Caption, "shown");
  EXPECT_EQ(fileNames(), "rank.txt ");
}

TEST_F(RankFileTest, RankwriteWritesTheTableInItsOrderWithAFileModeOfTheUmask) {
  dir.write("rank.txt", std::string(kDefaultRankFile) + "\"ELEVEN\",1\r\n");
  const std::array<std::string, kRankRows> names = {"山田", "a\"b", "A😀B", "", " x ", "007", "two\nlines",
                                                    "USAGI", "Z", "KAME"};
  const std::array<std::int64_t, kRankRows> scores = {5, 900000, 3, 3, 2, 1, 0, -1, 1000, 1000};
  form.rankname = names;
  form.rankscore = scores;
  // The umask belongs to the whole process, so the old one is put back before the checks. With 022
  // a file asked for with mode 0666 gets 0644, the permissions expected below.
  const mode_t previous = umask(022);

  form.rankwrite();

  umask(previous);
  EXPECT_EQ(dir.read("rank.txt"),
            joinLines({"\"\x8E\x52\x93\x63\",5", "\"a\"\"b\",900000", "\"A?B\",3", "\"\",3", "\" x \",2", "\"007\",1",
                       "\"two lines\",0", "\"USAGI\",-1", "\"Z\",1000", "\"KAME\",1000"}));
  EXPECT_EQ(form.rankname, names);
  EXPECT_EQ(form.rankscore, scores);
  EXPECT_EQ(fileNames(), "rank.txt ");
  EXPECT_EQ(fs::status(dir.path() / "rank.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(RankFileTest, ALeftOverFromAKilledWriteIsNeitherReusedNorInTheWay) {
  // This name begins as the writer's temporary names do and carries this process's id, so the
  // write must get by without reusing or deleting it.
  const std::string leftOver = "rank.txt.new." + std::to_string(getpid());
  dir.write(leftOver, "half a fi");
  form.rankdefault();
  EXPECT_EQ(dir.read("rank.txt"), kDefaultRankFile);
  EXPECT_EQ(dir.read(leftOver), "half a fi");
}

// Each way a write can fail leaves the old rank.txt as it was and no
// temporary file behind, and ends with a message naming the step and why.
TEST_F(RankFileTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string oldFile = defaultFileWithLine(1, "\"\x8E\x52\x93\x63\",99999");
  struct Case {
    const char* name;
    // prepareHere changes the directory from the parent, which can undo it; prepareInChild changes
    // the process itself, and that ends with the child.
    std::function<void()> prepareHere;
    std::function<void()> prepareInChild;
    std::string step;  // the message after the prefix, up to the process id
    std::string why;
    fs::path oldContentAt;
  };
  const Case cases[] = {
      {"a directory that takes no new file",
       [&] { fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec); },
       dropRoot, "cannot create the temporary file rank.txt.new.", ": Permission denied.", "rank.txt"},
      {"a disk that takes only part of the file", [] {},
       [] {
         // Going over the limit normally raises SIGXFSZ, which kills the process; with the signal
         // ignored, the write fails with EFBIG instead, the message expected here.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // The default file has 139 bytes, so 64 of them fit and the rest do not.
         limit.rlim_cur = 64;
         if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit the file size");
       },
       "cannot write the temporary file rank.txt.new.", ": File too large.", "rank.txt"},
      {"a directory with a file in it where rank.txt should be",
       [&] {
         fs::remove(dir.path() / "rank.txt");
         fs::create_directory(dir.path() / "rank.txt");
         dir.write("rank.txt/rank.txt", oldFile);
       },
       [] {}, "cannot rename the temporary file rank.txt.new.", " to rank.txt: Is a directory.", "rank.txt/rank.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path() / "rank.txt");
    dir.write("rank.txt", oldFile);
    c.prepareHere();

    const std::string message = fatalMessageInChild(c.prepareInChild, [&] { form.rankdefault(); });

    // Gives the owner write permission back, or an ordinary user could neither set up the next
    // case nor clear the directory.
    fs::permissions(dir.path(), fs::perms::owner_all);
    // The middle of the message holds the child's process id, so only its beginning and end are
    // compared.
    EXPECT_TRUE(message.starts_with(prefix("write") + c.step)) << message;
    EXPECT_TRUE(message.ends_with(c.why)) << message;
    EXPECT_EQ(dir.read(c.oldContentAt.string()), oldFile);
    EXPECT_EQ(fileNames(), "rank.txt ");
  }
}

}  // namespace
}  // namespace platebreak::testing
