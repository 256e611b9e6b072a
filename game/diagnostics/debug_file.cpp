// The rolling log file: lines kept in memory, appended while there is room, rewritten whole when trimmed.
#include "game/diagnostics/debug_file.h"

#include <fmt/format.h>

#include <ctime>

#include "game/diagnostics/debug.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/text_file.h"

namespace game {
namespace {

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

// A message keeps to one line, so the file stays one entry per line.
std::string OneLine(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
    if (message[i] == '\n') {
      out += "\\n";
    } else if (message[i] == '\r') {
      out += "\\r";
    } else {
      out += message[i];
    }
  }
  return out;
}

const char* Label(DebugFile::LogType type) {
  switch (type) {
    case DebugFile::LogType::Log:
      return " - Log: ";
    case DebugFile::LogType::LogWarning:
      return " - LogWarning: ";
    case DebugFile::LogType::LogError:
      return " - LogError: ";
    case DebugFile::LogType::LogException:
      return " - LogException: ";
  }
  return nullptr;
}

}  // namespace

void DebugFile::Describe(runtime::TypeBuilder<DebugFile>& type) {
  type.Field("_maxMessages", &DebugFile::_maxMessages).Min(0);
}

void DebugFile::Awake() {
  Debug::Bind(*this);
  if (auto* platform = runtime::PlatformServices::CurrentOrNull(); platform != nullptr) {
    path_ = platform->GetDataFolder().File("Debug.dat");
  }
}

void DebugFile::OnDestroy() { Debug::Unbind(*this); }

std::string DebugFile::Entry(std::string_view message, LogType type) {
  const char* label = Label(type);
  if (label == nullptr) return {};
  return label + OneLine(message);
}

void DebugFile::Log(std::string_view message, LogType type) {
  if (!Enabled() || refused_) return;
  if (path_.empty()) {
    refused_ = true;
    runtime::Log::Error("DebugFile - File does not exist! (there is no data folder; the log is not kept)");
    return;
  }
  // Something at the name that is not a regular file of ours, or a file we may not write, ends the file for
  // this run with one line saying what is wrong.
  const auto refuse = [this](const std::string& why) {
    refused_ = true;
    runtime::Log::Error("DebugFile - " + why + "; the log goes on without its file");
  };
  bool missing = false;
  auto text = runtime::TextFile::ReadTail(path_, loaded_ ? 0 : kMaxReadBytes, &missing);
  if (missing) {
    // A file removed while the game runs starts afresh.
    lines_.clear();
    loaded_ = true;
    if (const runtime::Result made = runtime::TextFile::Append(path_, ""); !made) return refuse(made.error);
  } else if (!text) {
    return refuse(text.error);
  } else if (!loaded_) {
    // Read once, so the lines of earlier runs roll on; from here on memory is the truth.
    loaded_ = true;
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      lines_.emplace_back(text->substr(start, end - start));
      start = end + 1;
    }
  }

  const std::string entry = Label(type) == nullptr ? std::string() : LocalTimeText() + Entry(message, type);
  const size_t keep = _maxMessages > 1 ? static_cast<size_t>(_maxMessages) - 1 : 0;
  if (lines_.size() > keep) {
    // Full: the oldest line goes, and so does anything a run with a larger limit left behind.
    while (lines_.size() > keep) lines_.pop_front();
    lines_.push_back(entry);
    std::string text;
    for (const auto& line : lines_) {
      text += line;
      text += '\n';
    }
    if (const runtime::Result written = runtime::TextFile::WriteAtomic(path_, text); !written) refuse(written.error);
    return;
  }
  lines_.push_back(entry);
  if (const runtime::Result appended = runtime::TextFile::Append(path_, entry + "\n"); !appended) {
    refuse(appended.error);
  }
}

FAIRWAY_REGISTER_COMPONENT(DebugFile);

}  // namespace game
