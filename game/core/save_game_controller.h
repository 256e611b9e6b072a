// Owns the save record: loads or creates the save file at creation, writes it on request and, when the record
// changed, before the app quits or goes to the background; refuses to overwrite a file that was edited by hand.
#pragma once

#include <string>

#include "game/core/save_game_data.h"
#include "runtime/core/application.h"
#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class SaveGameController : public runtime::Component, public runtime::Singleton<SaveGameController> {
 public:
  static void Describe(runtime::TypeBuilder<SaveGameController>& type);

  // Asked for during a frame, the file is written at the end of that frame, once however often it was asked for
  // (a burst of coins, a game-over screen that saves twice): a crash loses at most that frame's changes. Asked
  // for between frames (a script command, a test), it is written at once.
  void SaveGame();
  void RequestSave();
  bool SavePending() const { return savePending_; }
  // Files written this run, for traces and benchmarks.
  int32_t WriteCount() const { return writeCount_; }
  void LoadGame();
  void EraseGame();
  // Writes the record only when it differs from what the file holds; true when the file holds it afterwards.
  bool SaveGameIfChanged();
  // The record differs from the file's (a change not yet saved).
  bool HasUnsavedChanges();

  bool Hacked() const { return _hacked; }
  game::SaveGameData& SaveGameData() { return _saveGameData; }
  const game::SaveGameData& SaveGameData() const { return _saveGameData; }
  // The file's path, empty when there is no usable data folder.
  const std::string& FilePath() const { return path_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // False when nothing reached the disk (no folder, a failed write, or the tampered state).
  bool WriteFile();
  // A file the game cannot read is not known to be damaged: it stays as it is and the run plays from memory.
  // `saidSo`: the log told already, earlier in the run.
  void LeaveFileAlone(const std::string& problem, bool saidSo);
  // A damaged file is kept aside before the fresh record replaces it; if it cannot be, it is left alone instead.
  void SetDamagedFileAside(const std::string& problem);
  game::SaveGameData DumpRecord() const { return _saveGameData; }
  // The text the record would be written as, in signedText_.
  const std::string& SignedText();
  void OnApplicationEvent(runtime::Application::Event event);

  bool _hacked = false;
  game::SaveGameData _saveGameData;

  std::string path_;
  bool writeFailing_ = false;  // one error per run of failed writes, not one per coin
  bool reloadingAfterErase_ = false;
  // What the file holds, as last read or written: the dirty test compares against it, so no caller has to
  // remember to mark a change.
  std::string savedText_;
  // The text being signed and written. Both buffers are kept with room to spare, so the saves of a round (one per
  // coin) reuse them instead of taking text from the heap each time.
  std::string signedText_;
  int32_t applicationListener_ = 0;
  bool leavingFileAlone_ = false;  // nothing is written this run
  bool savePending_ = false;
  int32_t writeCount_ = 0;

  friend class SaveAtEndOfFrame;
  // Writes what the frame asked for.
  void FlushPendingSave();
};

}  // namespace game
