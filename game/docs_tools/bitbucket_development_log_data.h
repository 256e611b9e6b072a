// One dated entry of the development log: the day and the lines written about it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"

namespace game {

struct BitbucketDevelopmentLogData {
  FAIRWAY_ENUM(MonthType, January = 1, February, March, April, May, June, July, August, September, October, November,
               December);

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
