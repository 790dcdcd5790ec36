// Ten thousand games played headless by a simulated player who steers towards
// falling plates and throws, with random keys mixed in; the game's invariants
// are checked after every event.
#include <gtest/gtest.h>

#include <random>

#include "game_fixture.h"

namespace platebreak::testing {
namespace {

// Reseeds are deterministic here, so a failing game can be replayed.
class SoakPlatform : public FakePlatform {
 public:
  // The top 24 of the generator's 32 bits fit a float exactly, so the result runs from 0 to
  // 16777215 / 16777216 and never rounds up to 1. The scripted draws of the base class are not
  // used.
  float Rnd() override {
    ++drawCount;
    return static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
  }
  // The seed depends on the count alone, so the n-th reseed starts the same sequence in every run.
  void Randomize() override {
    ++reseedCount;
    rng.seed(static_cast<std::uint32_t>(reseedCount) * 2654435761u);
  }
  std::mt19937 rng{7};
};

// The player has a generator of its own: its choices take no draws from the rules, and a reseed
// does not make it repeat itself.
class SoakTest : public ::testing::Test {
 protected:
  SoakPlatform platform;
  Form1 form{platform};
  std::mt19937 player{12345};
};

TEST_F(SoakTest, TenThousandGamesKeepTheirInvariants) {
  platform.files["rank.txt"] = kDefaultRankFile;
  form.Form1_Load();

  int gamesEnded = 0;
  int owariThisGame = 0;
  int launchesSeen = 0;
  std::int64_t totalHits = 0;
  int maxChain = 0;
  int step = 0;

  // The ASSERT macros return without a value, so this lambda must stay void.
  auto check = [&](const char* event) {
    SCOPED_TRACE(std::string(event) + " at step " + std::to_string(step) + " of game " + std::to_string(gamesEnded));
    ASSERT_GE(form.remaining, 0);
    ASSERT_LE(form.remaining, 30);
    ASSERT_GE(form.launched, 0);
    ASSERT_LE(form.launched, 30);
    int fallingNow = 0;
    for (auto f : form.falling) {
      ASSERT_TRUE(f == 0 || f == 1);
      fallingNow += f;
    }
    // Plate 7 is never launched, which leaves at most seven plates falling at once.
    ASSERT_LE(fallingNow, 7);
    ASSERT_EQ(form.falling[7], 0);
    ASSERT_GE(form.chain, 0);
    ASSERT_LE(form.chain, 12);
    ASSERT_FALSE(form.Picture1.Visible && form.Picture2.Visible);
    maxChain = std::max<int>(maxChain, form.chain);
  };

  auto pressRandomKey = [&] {
    std::int16_t code = 0;
    switch (player() % 6) {
      case 0: code = kVkUp; form.Form1_KeyDown(code, 0); break;
      case 1: code = kVkDown; form.Form1_KeyDown(code, 0); break;
      case 2: code = kVkZ; form.Form1_KeyDown(code, 0); break;
      case 3: code = kChar8; form.Form1_KeyPress(code); break;
      case 4: code = kChar2; form.Form1_KeyPress(code); break;
      default: code = kChar5; form.Form1_KeyPress(code); break;
    }
  };

  // Steers towards the lowest falling plate and throws when level with it.
  auto playerMove = [&] {
    // With no plate falling the target stays at the parked height. Top grows downwards, so the
    // largest Top is the lowest plate.
    float target = -1000;
    for (int i = 0; i < kPlates; ++i)
      if (form.falling[i] == 1) target = std::max(target, form.Image1[i].Top);
    std::int16_t code = 0;
    // For a target of 3000 the stone goes up from above 3100 and down from below 2700; between
    // these it throws, unless a throw is still under way. One call presses at most one key.
    if (form.Image2.Top > target + 100) {
      code = kVkUp;
      form.Form1_KeyDown(code, 0);
    } else if (form.Image2.Top < target - 300) {
      code = kVkDown;
      form.Form1_KeyDown(code, 0);
    } else if (form.thrown == 0) {
      code = kVkZ;
      form.Form1_KeyDown(code, 0);
    }
  };

  while (gamesEnded < 10000) {
    ++step;
    // The loop counts games, not steps, so this bound is what stops it if a game never finishes.
    ASSERT_LT(step, 20'000'000) << "games stopped ending";

    // Taken before both timers, so that the changes of the whole step can be judged below.
    const auto remainingBefore = form.remaining;
    const bool panelBefore = form.Picture1.Visible || form.Picture2.Visible;
    const auto launchedBefore = form.launched;
    if (step % 10 == 0) {
      form.Timer1_Timer();
      ASSERT_LE(form.launched - launchedBefore, 1);
      launchesSeen += form.launched - launchedBefore;
      check("Timer1");
    }
    const auto hitsBefore = platform.mci.size();
    form.Timer2_Timer();
    // A hit records three sound commands. The record is then cleared, or it would grow through the
    // whole run.
    totalHits += static_cast<std::int64_t>(platform.mci.size() - hitsBefore) / 3;
    platform.mci.clear();
    check("Timer2");

    const bool panelNow = form.Picture1.Visible || form.Picture2.Visible;
    // A game ends in the step that takes remaining from above 0 to 0. Launches are counted here
    // apart from the form's own counter, and both must reach 30.
    if (remainingBefore > 0 && form.remaining == 0) {
      ++owariThisGame;
      ASSERT_TRUE(panelNow) << "the end of a game shows a panel";
      ASSERT_EQ(form.launched, 30);
      ASSERT_EQ(launchesSeen, 30);
      for (auto f : form.falling) ASSERT_EQ(f, 0);
    } else {
      ASSERT_EQ(panelNow, panelBefore) << "a panel appeared without the end of a game";
    }

    if (player() % 3 == 0) {
      playerMove();
      check("player key");
    }
    if (player() % 20 == 0) {
      pressRandomKey();
      check("random key");
    }

    // Between games the player finishes the panels after a short while.
    if (form.Picture1.Visible && player() % 40 == 0) {
      // Not "P" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on that operator+.
      form.Text1.Text = std::string("P").append(std::to_string(gamesEnded % 100));
      std::int16_t enter = kCharEnter;
      form.Text1_KeyPress(enter);
      ASSERT_EQ(form.focus, Focus::Command1);
      form.Command1_Click();
      ASSERT_TRUE(form.Picture2.Visible);
      check("OK");
    } else if (form.Picture2.Visible && player() % 40 == 0) {
      // OK and START are branches of one chain, so a game with a name entry needs at least two
      // steps to close. The counters restart only after START.
      ASSERT_EQ(owariThisGame, 1) << "owari runs once per game";
      form.Command2_Click();
      check("START");
      ++gamesEnded;
      owariThisGame = 0;
      launchesSeen = 0;
    }
  }

  // The player really played: hits came, and chains grew long.
  EXPECT_GT(totalHits, 10000);
  EXPECT_GE(maxChain, 4);
  std::printf("games %d, steps %d, hits %lld, longest chain %d, best score %lld\n", gamesEnded, step,
              static_cast<long long>(totalHits), maxChain, static_cast<long long>(form.rankscore[0]));
}

}  // namespace
}  // namespace platebreak::testing
