// One dated entry of the development log: the day and the lines written about it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/field_codec.h"

namespace game {

struct BitbucketDevelopmentLogData {
  enum class MonthType : int32_t {
    January = 1, February, March, April, May, June, July, August, September, October, November, December
  };

  MonthType Month = MonthType::January;
  int32_t Day = 1;
  // A plain year number: the log carries on past any fixed list of years.
  int32_t Year = 2020;
  std::vector<std::string> LogList{std::string()};

  // A fresh entry for today, with one empty line to write in.
  static BitbucketDevelopmentLogData Today();

  static void Describe(runtime::RecordBuilder<BitbucketDevelopmentLogData>& record) {
    record.Field("Month", &BitbucketDevelopmentLogData::Month)
        .Field("Day", &BitbucketDevelopmentLogData::Day)
        .Field("Year", &BitbucketDevelopmentLogData::Year)
        .Field("LogList", &BitbucketDevelopmentLogData::LogList);
  }
};

}  // namespace game

#define FAIRWAY_MONTH(name) {game::BitbucketDevelopmentLogData::MonthType::name, #name}
FAIRWAY_ENUM_NAMES(game::BitbucketDevelopmentLogData::MonthType, FAIRWAY_MONTH(January), FAIRWAY_MONTH(February),
                   FAIRWAY_MONTH(March), FAIRWAY_MONTH(April), FAIRWAY_MONTH(May), FAIRWAY_MONTH(June),
                   FAIRWAY_MONTH(July), FAIRWAY_MONTH(August), FAIRWAY_MONTH(September), FAIRWAY_MONTH(October),
                   FAIRWAY_MONTH(November), FAIRWAY_MONTH(December));
#undef FAIRWAY_MONTH
