// The progress store as launches meet it: seeding on the first run, loading on every run,
// and the two saves other screens use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_store.h"
#include "stage/director.h"
#include "stage/store.h"
#include "stage_null/harness.h"

namespace {

using Event = stage::MemoryStore::Event;
using Kind = Event::Kind;

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { game::reset_globals_to_launch_values(); }
  void TearDown() override { game::reset_globals_to_launch_values(); }
  stage::testing::Harness h;
};

// Writes and flushes side by side, as (key, value) and ("", 0) with their kinds.
std::vector<Event> write_then_flush(const std::vector<std::pair<std::string, int>>& writes) {
  std::vector<Event> events;
  for (const auto& [key, value] : writes) {
    events.push_back({Kind::Write, key, value});
    events.push_back({Kind::Flush, "", 0});
  }
  return events;
}

void expect_events(const std::vector<Event>& actual, const std::vector<Event>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(actual[i].kind, expected[i].kind);
    EXPECT_EQ(actual[i].key, expected[i].key);
    if (expected[i].kind == Kind::Write) {
      EXPECT_EQ(actual[i].value, expected[i].value);
    }
  }
}

TEST_F(ProgressStoreTest, FirstRunSeedsMarkerBalanceAndSeventyLevelsEachWriteFlushed) {
  game::seed_store_if_first_run();
  game::load_progress();

  std::vector<std::pair<std::string, int>> writes = {{"ONE_TIME_LOAD_KEY", 1},
                                                     {"COIN_TEMP_KEY", 0}};
  for (int level = 1; level <= 70; ++level) {
    writes.push_back({"UNLOCK_LEVEL_" + std::to_string(level) + "_KEY", level == 1 ? 1 : 0});
  }
  expect_events(h.store().events(), write_then_flush(writes));
  EXPECT_EQ(h.store().events().size(), 144u);

  EXPECT_EQ(ONE_TIME_LOAD, 1);
  EXPECT_EQ(COIN_TEMP, 0);
  EXPECT_EQ(UNLOCK_LEVEL_1, 1);
  for (int level = 2; level <= 70; ++level) EXPECT_EQ(game::unlock_level_flag(level), 0) << level;
}

TEST_F(ProgressStoreTest, LaterRunWritesNothingAndLoadsTheStoredValuesUnchanged) {
  game::seed_store_if_first_run();
  // Progress made in an earlier run, as other screens save it.
  h.store().set_int("COIN_TEMP_KEY", 1234);
  h.store().set_int("UNLOCK_LEVEL_2_KEY", 1);
  h.store().set_int("UNLOCK_LEVEL_13_KEY", 1);
  h.store().clear_events();
  game::reset_globals_to_launch_values();

  game::seed_store_if_first_run();
  game::load_progress();

  EXPECT_TRUE(h.store().events().empty());
  EXPECT_EQ(ONE_TIME_LOAD, 1);
  EXPECT_EQ(COIN_TEMP, 1234);
  for (int level = 1; level <= 70; ++level) {
    const bool open = level == 1 || level == 2 || level == 13;
    EXPECT_EQ(game::unlock_level_flag(level), open ? 1 : 0) << level;
  }
}

// The 72 writes of a first run, in order.
std::vector<std::pair<std::string, int>> first_run_writes() {
  std::vector<std::pair<std::string, int>> writes = {{"ONE_TIME_LOAD_KEY", 1},
                                                     {"COIN_TEMP_KEY", 0}};
  for (int level = 1; level <= 70; ++level) {
    writes.push_back({game::unlock_level_key(level), level == 1 ? 1 : 0});
  }
  return writes;
}

// A first launch stopped after any number of its writes: the next launch writes exactly the
// rest, in the same order, and ends with the store a whole first run leaves.
TEST_F(ProgressStoreTest, SeedingStoppedPartWayIsFinishedByTheNextLaunch) {
  const auto all = first_run_writes();
  for (std::size_t done = 0; done <= all.size(); ++done) {
    SCOPED_TRACE("stopped after " + std::to_string(done) + " writes");
    stage::director().set_store(std::make_unique<stage::MemoryStore>());
    stage::MemoryStore& store = h.store();
    for (std::size_t i = 0; i < done; ++i) store.set_int(all[i].first, all[i].second);
    store.clear_events();
    game::reset_globals_to_launch_values();

    game::seed_store_if_first_run();
    game::load_progress();

    expect_events(store.events(), write_then_flush({all.begin() + done, all.end()}));
    EXPECT_EQ(store.values().size(), all.size());
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_EQ(UNLOCK_LEVEL_1, 1);
    EXPECT_EQ(UNLOCK_LEVEL_2, 0);
    EXPECT_EQ(COIN_TEMP, 0);
  }
}

// Keys that are present are never overwritten, with or without the marker: only the absent ones
// get their first-run values, and saved progress survives.
TEST_F(ProgressStoreTest, PresentKeysAreKeptAndOnlyAbsentOnesSeeded) {
  struct Case {
    const char* name;
    bool marker;
  };
  for (const Case c : {Case{"with the marker", true}, Case{"without the marker", false}}) {
    SCOPED_TRACE(c.name);
    stage::director().set_store(std::make_unique<stage::MemoryStore>());
    stage::MemoryStore& store = h.store();
    if (c.marker) store.set_int("ONE_TIME_LOAD_KEY", 1);
    store.set_int("COIN_TEMP_KEY", 500);
    for (int level = 1; level <= 70; ++level) {
      if (level != 40) store.set_int(game::unlock_level_key(level), level <= 12 ? 1 : 0);
    }
    store.clear_events();
    game::reset_globals_to_launch_values();

    game::seed_store_if_first_run();
    game::load_progress();

    std::vector<std::pair<std::string, int>> expected;
    if (!c.marker) expected.push_back({"ONE_TIME_LOAD_KEY", 1});
    expected.push_back({"UNLOCK_LEVEL_40_KEY", 0});
    expect_events(store.events(), write_then_flush(expected));
    EXPECT_EQ(ONE_TIME_LOAD, 1);
    EXPECT_EQ(COIN_TEMP, 500);
    for (int level = 1; level <= 70; ++level) {
      EXPECT_EQ(game::unlock_level_flag(level), level <= 12 ? 1 : 0) << level;
    }
  }
}

// Stored flags are loaded as they are (a stored 0 locks level 1 too); a negative balance, which
// no play leaves behind, loads as 0 and is not written back until the next save.
TEST_F(ProgressStoreTest, StoredFlagsLoadAsTheyAreAndANegativeBalanceAsZero) {
  h.store().set_int("ONE_TIME_LOAD_KEY", 1);
  h.store().set_int("COIN_TEMP_KEY", -7);
  for (int level = 1; level <= 70; ++level) {
    h.store().set_int(game::unlock_level_key(level), level == 5 ? 1 : 0);
  }
  h.store().clear_events();

  game::seed_store_if_first_run();
  game::load_progress();

  EXPECT_TRUE(h.store().events().empty());
  EXPECT_EQ(UNLOCK_LEVEL_1, 0);
  EXPECT_EQ(UNLOCK_LEVEL_5, 1);
  EXPECT_EQ(UNLOCK_LEVEL_6, 0);
  EXPECT_EQ(COIN_TEMP, 0);

  for (const int stored : {0, 1, 2147483647}) {
    h.store().set_int("COIN_TEMP_KEY", stored);
    game::load_progress();
    EXPECT_EQ(COIN_TEMP, stored);
  }
}

TEST_F(ProgressStoreTest, SavesWriteOneKeyAndFlushAtOnce) {
  COIN_TEMP = 321;
  game::save_coin_balance();
  game::save_level_unlock(12);
  game::save_level_unlock(70);

  expect_events(h.store().events(), write_then_flush({{"COIN_TEMP_KEY", 321},
                                                      {"UNLOCK_LEVEL_12_KEY", 1},
                                                      {"UNLOCK_LEVEL_70_KEY", 1}}));
  EXPECT_EQ(UNLOCK_LEVEL_12, 1);
  EXPECT_EQ(UNLOCK_LEVEL_70, 1);
}

TEST(ProgressKeys, LevelKeysSpellTheNumberWithoutLeadingZeros) {
  EXPECT_EQ(game::unlock_level_key(1), "UNLOCK_LEVEL_1_KEY");
  EXPECT_EQ(game::unlock_level_key(7), "UNLOCK_LEVEL_7_KEY");
  EXPECT_EQ(game::unlock_level_key(70), "UNLOCK_LEVEL_70_KEY");
}

}  // namespace
