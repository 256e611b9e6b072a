// Today's date for a new development-log entry.
#include "game/docs_tools/bitbucket_development_log_data.h"

#include <ctime>

namespace game {

// Makes a log entry stamped with the device's local date.
BitbucketDevelopmentLogData BitbucketDevelopmentLogData::Today() {
  BitbucketDevelopmentLogData entry;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the conversion fails, the entry keeps its default date, January 1, 2020.
  if (localtime_r(&now, &local) != nullptr) {
    // tm_mon counts from 0 and MonthType from 1: March comes in as 2 and becomes 3.
    entry.Month = static_cast<MonthType>(local.tm_mon + 1);
    entry.Day = local.tm_mday;
    entry.Year = local.tm_year + 1900;
  }
  return entry;
}

}  // namespace game
