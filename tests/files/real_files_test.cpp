// rankread, rankdefault and rankwrite on the front end's text files, on a real
// file system: each case prepares a folder, runs the rules there in a child
// process (as an ordinary user where permissions matter, since root ignores
// them; under an alarm, so a read that blocks fails instead of hanging) and
// then looks at what the folder holds.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "fake_platform.h"
#include "form1.h"
#include "rank_fixtures.h"
#include "rank_format.h"
#include "text_files.h"

namespace platebreak::testing {
namespace {

namespace fs = std::filesystem;

// The fake's draws and records, with the front end's files.
class RealFilesPlatform : public FakePlatform {
 public:
  std::string CurDir() override { return frontend::currentDirectory(); }
  Opened<TextFileReader> OpenForReading(const std::string& name) override {
    return frontend::openTextForReading(name);
  }
  Opened<TextFileWriter> OpenForWriting(const std::string& name) override {
    return frontend::openTextForWriting(name);
  }
};

constexpr uid_t kPlayer = 65534;  // nobody, whose group is nogroup, 65534
constexpr gid_t kGames = 60;
constexpr off_t kTwoGigabytes = off_t{2} << 30;
const std::string kOldFile = defaultFileWithLine(1, "\"OLD\",99999");

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The folder's names, sorted, each followed by a blank.
std::string listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& name : names) text += name + " ";
  return text;
}
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
gid_t groupOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}
bool runningAsRoot() { return ::geteuid() == 0; }
// Hands a path to the ordinary user the child becomes; a test that does not
// run as root is that user already.
void giveToPlayer(const fs::path& path) {
  if (runningAsRoot() && ::lchown(path.c_str(), kPlayer, kPlayer) != 0) throw std::runtime_error("lchown failed");
}
void sparseFile(const fs::path& path, const std::string& start, off_t size) {
  writeFile(path, start);
  if (::truncate(path.c_str(), size) != 0) throw std::runtime_error("truncate failed");
}

enum class Act { kRead, kWrite, kWriteUnderSizeLimit, kKillWhileWriting };

// What the child's rules ended with: the fatal message, or the table read, or
// "written".
std::string runRules(Act act) {
  RealFilesPlatform platform;
  Form1 form{platform};
  try {
    if (act == Act::kRead) {
      form.rankread();
      return tableText(form);
    }
    if (act == Act::kWriteUnderSizeLimit) {
      const rlimit limit{64, 64};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "(cannot limit the file size)";
    }
    form.rankdefault();
    return "written";
  } catch (const FatalError& error) {
    return error.what();
  }
}

// Writes the default table and another one in turn until killed.
[[noreturn]] void writeForever() {
  RealFilesPlatform platform;
  Form1 form{platform};
  form.rankname.fill("OTHER");
  form.rankscore.fill(1);
  for (;;) {
    form.rankdefault();
    form.rankwrite();
  }
}

void becomePlayer() {
  if (!runningAsRoot()) return;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kPlayer, kPlayer, kPlayer) != 0 ||
      ::setresuid(kPlayer, kPlayer, kPlayer) != 0) {
    std::fprintf(stderr, "cannot become uid %u: %s\n", kPlayer, std::strerror(errno));
    ::_exit(3);
  }
}

struct ChildReport {
  std::string result;
  long memoryGrowthKb = -1;
  std::string death;  // empty when the child ended normally
};

// Runs `act` in a child in `dir`, set up as the program sets itself up: the
// umask of a login, SIGXFSZ ignored.
ChildReport inChild(const fs::path& dir, bool asPlayer, const std::function<std::string()>& act) {
  int channel[2];
  if (::pipe(channel) != 0) return {"", -1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::chdir(dir.c_str()) != 0) ::_exit(2);
    if (asPlayer) becomePlayer();
    ::umask(022);
    std::signal(SIGXFSZ, SIG_IGN);
    ::alarm(20);
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    const std::string result = act();
    ::getrusage(RUSAGE_SELF, &after);
    const std::string report = std::to_string(after.ru_maxrss - before.ru_maxrss) + "\n" + result;
    const ssize_t written = ::write(channel[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    return {"", -1, WTERMSIG(status) == SIGALRM ? "it hung (alarm)" : "killed by signal " + std::to_string(WTERMSIG(status))};
  }
  if (WEXITSTATUS(status) != 0) return {"", -1, "exit status " + std::to_string(WEXITSTATUS(status))};
  const std::size_t lf = report.find('\n');
  return {report.substr(lf + 1), std::stol(report.substr(0, lf)), ""};
}

constexpr int kKills = 200;
// Whole tables the kills may leave: the one before, and the two the child
// writes in turn.
bool aWholeTable(const std::string& bytes) {
  return bytes == kOldFile || bytes == kDefaultRankFile || bytes == joinLines(std::vector<std::string>(10, "\"OTHER\",1"));
}

// Kills a writing child at random moments, many times over; rank.txt must be
// whole after each kill.
ChildReport killWhileWriting(const fs::path& dir) {
  std::mt19937 random(9);
  for (int k = 0; k < kKills; ++k) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(2);
      writeForever();
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(500, 15000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!aWholeTable(readFile(dir / "rank.txt"))) return {"rank.txt not whole after kill " + std::to_string(k), 0, ""};
  }
  return {"killed " + std::to_string(kKills) + " times", -1, ""};
}

class RealFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "platebreak-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    // The ordinary user must reach the folders inside.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
    }
    fs::remove_all(root_, ignored);
  }

  fs::path root_;
};

TEST_F(RealFilesTest, EachCaseEndsAsAPlayerWantsAndLeavesOnlyWhatItShould) {
  const std::string written = "written";
  // With the quotes, the comma, "10000" and CR LF, as long as a line may be.
  const std::string longestName(rankfile::kMaxLineBytes - 10, 'N');
  const std::string longestLine = "\"" + longestName + "\",10000";
  ino_t inPlace = 0;  // the file a write in place must keep
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    Act act;
    bool asPlayer;
    std::string result;  // "{dir}" stands for the case's folder
    std::function<void(const fs::path& dir)> check;  // what the folder holds afterwards
  };
  const Case cases[] = {
      {"no file yet: created with the umask's mode", [](const fs::path&) {}, Act::kWrite, false, written,
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kDefaultRankFile);
         EXPECT_EQ(modeOf(dir / "rank.txt"), 0644u);
       }},
      {"a link to a file elsewhere: the target written, the link kept",
       [](const fs::path& dir) {
         fs::create_directory(dir / "kept");
         writeFile(dir / "kept" / "scores.txt", kOldFile);
         fs::create_symlink("kept/scores.txt", dir / "rank.txt");
       },
       Act::kWrite, false, written,
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "kept rank.txt ");
         EXPECT_TRUE(fs::is_symlink(dir / "rank.txt"));
         EXPECT_EQ(listing(dir / "kept"), "scores.txt ");
         EXPECT_EQ(readFile(dir / "kept" / "scores.txt"), kDefaultRankFile);
       }},
      {"mode 0640 kept",
       [](const fs::path& dir) {
         writeFile(dir / "rank.txt", kOldFile);
         ::chmod((dir / "rank.txt").c_str(), 0640);
       },
       Act::kWrite, false, written,
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kDefaultRankFile);
         EXPECT_EQ(modeOf(dir / "rank.txt"), 0640u);
       }},
      // Run as root, who may give the file any group; as an ordinary user the
      // row cannot set one up and only checks that the table is written.
      {"group games kept",
       [](const fs::path& dir) {
         writeFile(dir / "rank.txt", kOldFile);
         ::chmod((dir / "rank.txt").c_str(), 0660);
         if (runningAsRoot() && ::chown((dir / "rank.txt").c_str(), 0, kGames) != 0) throw std::runtime_error("chown failed");
       },
       Act::kWrite, false, written,
       [](const fs::path& dir) {
         EXPECT_EQ(readFile(dir / "rank.txt"), kDefaultRankFile);
         EXPECT_EQ(modeOf(dir / "rank.txt"), 0660u);
         if (runningAsRoot()) {
           EXPECT_EQ(groupOf(dir / "rank.txt"), kGames);
         }
       }},
      {"a group the player is not in: written, in the player's group",
       [](const fs::path& dir) {
         writeFile(dir / "rank.txt", kOldFile);
         ::chmod((dir / "rank.txt").c_str(), 0666);
         giveToPlayer(dir);
         if (runningAsRoot() && ::chown((dir / "rank.txt").c_str(), kPlayer, kGames) != 0) throw std::runtime_error("chown failed");
       },
       Act::kWrite, true, written,
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kDefaultRankFile);
         if (runningAsRoot()) {
           EXPECT_EQ(groupOf(dir / "rank.txt"), kPlayer);
         }
       }},
      {"a read-only file in the player's own folder: refused, untouched",
       [](const fs::path& dir) {
         writeFile(dir / "rank.txt", kOldFile);
         ::chmod((dir / "rank.txt").c_str(), 0444);
         giveToPlayer(dir / "rank.txt");
         giveToPlayer(dir);
       },
       Act::kWrite, true,
       "Cannot write the ranking file rank.txt in {dir}: opening it for writing: Existing file rank.txt is not "
       "writable.",
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kOldFile);
         EXPECT_EQ(modeOf(dir / "rank.txt"), 0444u);
       }},
      {"a writable file in a folder that takes no new file: written in place",
       [&](const fs::path& dir) {
         writeFile(dir / "rank.txt", kOldFile);
         ::chmod((dir / "rank.txt").c_str(), 0644);
         giveToPlayer(dir / "rank.txt");
         ::chmod(dir.c_str(), 0555);
         struct stat st {};
         ::stat((dir / "rank.txt").c_str(), &st);
         inPlace = st.st_ino;
       },
       Act::kWrite, true, written,
       [&](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kDefaultRankFile);
         struct stat st {};
         ::stat((dir / "rank.txt").c_str(), &st);
         EXPECT_EQ(st.st_ino, inPlace) << "not written in place";
       }},
      {"a file-size limit that cuts the write: the old file kept",
       [](const fs::path& dir) { writeFile(dir / "rank.txt", kOldFile); }, Act::kWriteUnderSizeLimit, false,
       "Cannot write the ranking file rank.txt in {dir}: writing line 5: File too large.",
       [](const fs::path& dir) {
         EXPECT_EQ(listing(dir), "rank.txt ");
         EXPECT_EQ(readFile(dir / "rank.txt"), kOldFile);
       }},
      // QSaveFile links its finished temporary file to a name beside
      // rank.txt and renames that over rank.txt; a kill between the two
      // leaves the whole new file under that name (about 1 kill in 20 here,
      // where the child does nothing but write). Nothing cut is ever left.
      {"killed while writing, again and again: rank.txt whole, seldom a whole copy beside it",
       [](const fs::path& dir) { writeFile(dir / "rank.txt", kOldFile); }, Act::kKillWhileWriting, false,
       "killed " + std::to_string(kKills) + " times",
       [](const fs::path& dir) {
         int copies = 0;
         for (const auto& entry : fs::directory_iterator(dir)) {
           const std::string name = entry.path().filename().string();
           if (name == "rank.txt") continue;
           ++copies;
           EXPECT_TRUE(name.starts_with("rank.txt.") && name.size() == 15) << name;
           EXPECT_TRUE(aWholeTable(readFile(entry.path()))) << name;
         }
         EXPECT_LT(copies, kKills / 4);
         RecordProperty("copies_left_by_kills", copies);
       }},
      {"a FIFO: refused at once", [](const fs::path& dir) { ::mkfifo((dir / "rank.txt").c_str(), 0644); },
       Act::kRead, false, "Cannot open the ranking file rank.txt in {dir}: it is a FIFO, not a regular file.",
       [](const fs::path& dir) { EXPECT_TRUE(fs::is_fifo(dir / "rank.txt")); }},
      {"a link to /dev/zero", [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "rank.txt"); },
       Act::kRead, false,
       "Cannot open the ranking file rank.txt in {dir}: it is a character device, not a regular file.",
       [](const fs::path& dir) { EXPECT_EQ(listing(dir), "rank.txt "); }},
      {"a directory", [](const fs::path& dir) { fs::create_directory(dir / "rank.txt"); }, Act::kRead, false,
       "Cannot open the ranking file rank.txt in {dir}: it is a directory, not a regular file.",
       [](const fs::path& dir) { EXPECT_TRUE(fs::is_directory(dir / "rank.txt")); }},
      {"a socket",
       [](const fs::path& dir) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (dir / "rank.txt").string();
         ASSERT_LT(path.size(), sizeof address.sun_path);
         std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
         ::close(fd);
       },
       Act::kRead, false, "Cannot open the ranking file rank.txt in {dir}: it is a socket, not a regular file.",
       [](const fs::path& dir) { EXPECT_TRUE(fs::is_socket(dir / "rank.txt")); }},
      {"ten lines, then a 2 GB hole: read, the hole never",
       [](const fs::path& dir) { sparseFile(dir / "rank.txt", kDefaultRankFile, kTwoGigabytes); }, Act::kRead,
       false, kDefaultTableText,
       [](const fs::path& dir) { EXPECT_EQ(fs::file_size(dir / "rank.txt"), static_cast<std::uintmax_t>(kTwoGigabytes)); }},
      {"2 GB of NUL bytes: a line too long",
       [](const fs::path& dir) { sparseFile(dir / "rank.txt", "", kTwoGigabytes); }, Act::kRead, false,
       "Cannot read the ranking file rank.txt in {dir}: line 1: the line is longer than 1048576 bytes.",
       [](const fs::path& dir) { EXPECT_EQ(listing(dir), "rank.txt "); }},
      {"a first line as long as a line may be",
       [&](const fs::path& dir) { writeFile(dir / "rank.txt", defaultFileWithLine(1, longestLine)); }, Act::kRead,
       false, longestName + kDefaultTableText.substr(8), [](const fs::path&) {}},
      {"a first line one byte longer",
       [&](const fs::path& dir) { writeFile(dir / "rank.txt", defaultFileWithLine(1, longestLine + "0")); },
       Act::kRead, false,
       "Cannot read the ranking file rank.txt in {dir}: line 1: the line is longer than 1048576 bytes.",
       [](const fs::path&) {}},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = root_ / std::to_string(++number);
    fs::create_directory(dir);
    c.prepare(dir);

    const ChildReport report = c.act == Act::kKillWhileWriting
                                   ? killWhileWriting(dir)
                                   : inChild(dir, c.asPlayer, [&] { return runRules(c.act); });

    ASSERT_EQ(report.death, "");
    std::string expected = c.result;
    for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;) expected.replace(at, 5, dir.string());
    EXPECT_EQ(report.result, expected);
    // Whatever the file holds, the rules hold ten lines of it at most.
    if (c.act != Act::kKillWhileWriting) {
      EXPECT_LT(report.memoryGrowthKb, 64 * 1024);
    }
    c.check(dir);
  }
}

}  // namespace
}  // namespace platebreak::testing
