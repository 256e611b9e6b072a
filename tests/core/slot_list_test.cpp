// The systems' flat lists of live components: every item always knows its true place, whichever way it left.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "runtime/core/slot_list.h"

namespace runtime::testing {
namespace {

// Checks a list that holds pointers and writes each item's index into the item's own slot_, with
// -1 for an item that is not listed. SwapRemove fills the gap at once and changes the order, while
// Vacate leaves a null entry until Compact closes the gaps. Ids turns the list into numbers and
// checks each slot_ on the way.
struct Item {
  int32_t id = 0;
  int32_t slot_ = -1;
};

std::vector<int32_t> Ids(const runtime::SlotList<Item>& list) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < list.Size(); ++i) {
    if (list[i] == nullptr) {
      // A vacated place shows as -1, so gaps can be compared too.
      ids.push_back(-1);
      continue;
    }
    ids.push_back(list[i]->id);
    EXPECT_EQ(list[i]->slot_, static_cast<int32_t>(i)) << "item " << list[i]->id << " lost its place";
  }
  return ids;
}

struct LeaveCase {
  const char* name;
  bool vacate;
  std::vector<int32_t> leaving;
  std::vector<int32_t> after;
};

TEST(SlotList, SlotList_ItemsKeepTheirPlacesWhenOthersLeave) {
  // Removing 1 moves the last item, 4, into its place. In the third case the list becomes 4 1 2 3,
  // then 4 1 3, and removing 0 again changes nothing.
  const std::array<LeaveCase, 5> cases{{
      {"swap the middle", false, {1}, {0, 4, 2, 3}},
      {"swap the last", false, {4}, {0, 1, 2, 3}},
      {"swap twice, then the same again", false, {0, 2, 0}, {4, 1, 3}},
      {"vacate keeps the order", true, {1, 3}, {0, 2, 4}},
      {"vacate everything", true, {0, 1, 2, 3, 4}, {}},
  }};
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Item, 5> items{{{0}, {1}, {2}, {3}, {4}}};
    runtime::SlotList<Item> list;
    for (Item& item : items) list.Add(item);
    list.Add(items[2]);  // already listed: stays put
    for (int32_t id : c.leaving) {
      if (c.vacate) {
        list.Vacate(items[id]);
      } else {
        list.SwapRemove(items[id]);
      }
      EXPECT_EQ(items[id].slot_, -1);
    }
    list.Compact();
    EXPECT_EQ(Ids(list), c.after);
  }
}

TEST(SlotList, SlotList_VacatingDuringAWalkSkipsNobodyAndComesBackLater) {
  std::array<Item, 4> items{{{0}, {1}, {2}, {3}}};
  runtime::SlotList<Item> list;
  for (Item& item : items) list.Add(item);
  std::vector<int32_t> walked;
  for (size_t i = 0; i < list.Size(); ++i) {
    if (list[i] == nullptr) continue;
    walked.push_back(list[i]->id);
    // The first item sends away the one after it and itself.
    if (list[i]->id == 0) {
      list.Vacate(items[1]);
      list.Vacate(items[0]);
    }
  }
  EXPECT_EQ(walked, (std::vector<int32_t>{0, 2, 3}));
  // Vacating moved nobody, so the walk still met 2 and 3 at their old indices.
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{-1, -1, 2, 3}));
  list.Compact();
  list.Add(items[0]);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{2, 3, 0}));
  list.Clear();
  for (const Item& item : items) EXPECT_EQ(item.slot_, -1);
}

}  // namespace
}  // namespace runtime::testing
