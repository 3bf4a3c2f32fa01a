// The list every kind of inhabitant keeps: creation order, and what a pass
// sees of objects appended and removed while it runs, nested passes
// included.
#include "creatures/object_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct TItem {
  int id = 0;
};

class ObjectList : public ::testing::Test {
 protected:
  void Fill(int count) {
    for (int id = 1; id <= count; ++id) list.Add().id = id;
  }
  TItem* Find(int id) {
    for (TItem& item : list)
      if (item.id == id) return &item;
    return nullptr;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const TItem& item : list) ids.push_back(item.id);
    return ids;
  }

  TObjectList<TItem> list;
  std::vector<int> visited;
};

TEST_F(ObjectList, ComesIntoBeingWithItsFirstObjectAndStaysWhenEmptied) {
  EXPECT_FALSE(list.Exists());
  EXPECT_TRUE(list.empty());
  Fill(3);
  EXPECT_TRUE(list.Exists());
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(std::next(list.begin())->id, 2);
  list.Remove(Find(2));
  list.Remove(nullptr);
  TItem stranger;
  list.Remove(&stranger);  // not in the list: nothing
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.Exists());
}

// What one pass over five objects visits when the handling of one of them
// appends or removes.
TEST_F(ObjectList, APassFollowsItsVisitingRules) {
  enum Action { APPEND, REMOVE_SELF, REMOVE_NEXT, REMOVE_NEXT_AND_APPEND, REMOVE_EARLIER };
  const struct {
    const char* what;
    int at;  // the id whose handling acts
    Action action;
    std::vector<int> visited;
    std::vector<int> left;  // the list after the pass
  } cases[] = {
      {"appended while a middle one is handled: reached",
       3,
       APPEND,
       {1, 2, 3, 4, 5, 6},
       {1, 2, 3, 4, 5, 6}},
      {"appended while the last one is handled: next pass",
       5,
       APPEND,
       {1, 2, 3, 4, 5},
       {1, 2, 3, 4, 5, 6}},
      {"the current one removed", 3, REMOVE_SELF, {1, 2, 3, 4, 5}, {1, 2, 4, 5}},
      {"the next one removed: skipped", 3, REMOVE_NEXT, {1, 2, 3, 5}, {1, 2, 3, 5}},
      {"the next, last one removed and one appended",
       4,
       REMOVE_NEXT_AND_APPEND,
       {1, 2, 3, 4, 6},
       {1, 2, 3, 4, 6}},
      {"an earlier one removed", 4, REMOVE_EARLIER, {1, 2, 3, 4, 5}, {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    list.Clear();
    Fill(5);
    visited.clear();
    list.Walk([&](TItem& item) {
      visited.push_back(item.id);
      if (item.id != c.at) return;
      switch (c.action) {
        case APPEND:
          list.Add().id = 6;
          break;
        case REMOVE_SELF:
          list.Remove(&item);
          EXPECT_EQ(item.id, c.at);  // still alive until the pass ends
          break;
        case REMOVE_NEXT:
        case REMOVE_NEXT_AND_APPEND:
          list.Remove(Find(c.at + 1));
          if (c.action == REMOVE_NEXT_AND_APPEND) list.Add().id = 6;
          break;
        case REMOVE_EARLIER:
          list.Remove(Find(1));
          break;
      }
    });
    EXPECT_EQ(visited, c.visited) << c.what;
    EXPECT_EQ(Ids(), c.left) << c.what;
  }
}

// A pass nested in the handling of an object (a monster killed from inside
// another kind's pass): what it removes is not visited by the outer pass,
// and every other object is visited once by each.
TEST_F(ObjectList, APassNestedInsideAnotherRemovesForBoth) {
  Fill(5);
  std::vector<int> inner;
  list.Walk([&](TItem& item) {
    visited.push_back(item.id);
    if (item.id != 2) return;
    list.Walk([&](TItem& other) {
      inner.push_back(other.id);
      if (other.id == 2 || other.id == 3) list.Remove(&other);
    });
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Ids(), (std::vector<int>{1, 4, 5}));
}

TEST_F(ObjectList, EmptiedDuringAPassTheRestIsNotVisited) {
  Fill(4);
  list.Walk([&](TItem& item) {
    visited.push_back(item.id);
    if (item.id == 2) list.Clear();
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2}));
  EXPECT_TRUE(list.empty());
  list.Add().id = 9;
  EXPECT_EQ(Ids(), (std::vector<int>{9}));
}

TEST_F(ObjectList, TakeHandsTheObjectOverOnce) {
  Fill(3);
  const auto taken = list.Take(Find(2));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->id, 2);
  EXPECT_FALSE(list.Take(taken.get()));
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
}

#if defined(QUARMOTH_SANITIZE)
// The place of a removed object is poisoned until a new object takes it: a
// read after the removal is reported, where a pass may still read an object
// removed during it, and the new object finds its place whole.
// The sanitizer poisons whole 8-byte granules, so an object of a few bytes
// could share one with a live neighbour; the cave's inhabitants are larger.
struct TLarge {
  int64_t id = 0;
  int64_t rest[7] = {};
};

TEST(ObjectListDeathTest, AReadAfterTheRemovalIsReportedUntilThePlaceIsReused) {
  TObjectList<TLarge> list;
  TLarge& first = list.Add();
  first.id = 1;
  list.Remove(&first);
  EXPECT_DEATH(
      {
        volatile int id = first.id;
        (void)id;
      },
      "use-after-poison");

  TLarge& second = list.Add();
  second.id = 2;
  list.Walk([&](TLarge& item) {
    list.Remove(&item);
    EXPECT_EQ(item.id, 2) << "removed during the pass, read in it";
  });
  EXPECT_DEATH(
      {
        volatile int id = second.id;
        (void)id;
      },
      "use-after-poison");

  TLarge& again = list.Add();
  EXPECT_EQ(&again, &second);
  EXPECT_EQ(again.id, 0);
}
#endif

}  // namespace
