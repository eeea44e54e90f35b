// A named key-value record kept in memory and saved whole to two files, a primary and a secondary,
// each replaced atomically, both synced together and the primary put in place first. On opening, the two files are
// compared and the record rebuilt from the one that holds the last complete save. It does not save by itself: callers
// change `data` and call flush().
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/FileSystem.h"
#include "store/Value.h"

namespace qm {

class MyFileObject {
 public:
  // The platform's older built-in store of that name, for the one-time import; nothing when the
  // platform has none (every desktop platform).
  using LegacySource = std::function<std::optional<Map>(const std::string& name)>;

  static constexpr const char* SAVE_COUNTER_KEY = "mementoSaveSuccessTimeStampForRecoveryCheckDataxx";
  static constexpr const char* MIRRORING_KEY = "mementoUseMirroringModeBooleansxxxx";
  static constexpr const char* CONVERTED_KEY = "oldSharedObjectDataConvertedFlg";
  static constexpr const char* PRIMARY_SUFFIX = "_prim";
  static constexpr const char* SECONDARY_SUFFIX = "_second";
  // A damaged file is renamed to its name + this + the UTC time ("rilo_prim.damaged-20270115-080000")
  // before the first save would replace it.
  static constexpr const char* DAMAGED_INFIX = ".damaged-";
  // A save file larger than this is treated as unreadable rather than read into memory.
  static constexpr size_t MAX_FILE_BYTES = size_t(16) << 20;

  static constexpr std::string_view version = "1.0.0";
  static constexpr std::string_view description = "MyFileObject 1.0.0: the first version of the mirrored store";

  // Where every store keeps its files and through what; must run once before the first getLocal.
  // `fs` must outlive every store.
  static void configure(std::string directory, rt::FileSystem& fs, LegacySource legacy = nullptr);
  static bool isConfigured();
  // The store of that name: opened, repaired and given the legacy import on the first call, the same
  // object afterwards.
  static MyFileObject& getLocal(const std::string& name);
  // Forgets every store and the configuration, as a new process would.
  static void resetForTests();

  // The live record. Nothing reaches the files until flush().
  Map data;
  // Both files are written when true, only the primary when false.
  bool isUseMirroring = true;

  // Saves the whole record; true when every required write succeeded. On failure `data` is left
  // exactly as it was before the call. Always false, writing nothing, in a run that could read neither
  // file although one exists (a read error, not damage) or that found a file of a later save format:
  // those files are kept as they are.
  bool flush();
  // Empties the record and saves.
  void clear();
  // The whole record to the debug log, one line per value.
  void writeHaveAllElements() const;
  // The record as JSON text, for --dump-store. Holes of arrays show as null.
  std::string toJson(int indent = 2) const;

  // Why saving does not work at the moment; Kind::None while it does. Set by every flush, and at
  // opening when the run will not save at all.
  struct SaveTrouble {
    enum class Kind {
      None,
      WriteFailed,      // the last flush failed; the next one tries again
      KeptLaterFormat,  // a file of a later save format: this run does not save
      KeptUnreadable,   // files that exist could not be read: this run does not save
      DamagedInTheWay,  // a damaged file could not be moved aside, so it is not written over
    };
    Kind kind = Kind::None;
    std::string message;  // the system's or the decoder's words, for the log
    int systemError = 0;  // errno of the failed call, when known
  };
  const SaveTrouble& saveTrouble() const { return trouble_; }
  // True when no later flush of this run can succeed (the kept-files cases).
  bool savingRefused() const { return saveRefused_; }
  // The record opened empty because neither file was usable and at least one was damaged.
  bool wasReset() const { return wasReset_; }
  // Where damaged files went (full paths), in the order they were moved.
  const std::vector<std::string>& movedAside() const { return movedAside_; }

  const std::string& name() const { return name_; }
  // The folder of its files, and what it reads and writes them through.
  const std::string& directory() const { return directory_; }
  rt::FileSystem& fileSystem() const { return fs_; }
  const std::string& primaryPath() const { return primaryPath_; }
  const std::string& secondaryPath() const { return secondaryPath_; }

  MyFileObject(const MyFileObject&) = delete;
  MyFileObject& operator=(const MyFileObject&) = delete;
  ~MyFileObject();

 private:
  MyFileObject(std::string name, const std::string& directory, rt::FileSystem& fs);
  void open(const LegacySource& legacy);
  void reconcile(const Map& primary, const Map& secondary);
  rt::Status writeFiles(std::string_view bytes);
  bool moveDamagedAside();

  std::string name_;
  std::string directory_;
  std::string primaryPath_;
  std::string secondaryPath_;
  rt::FileSystem& fs_;
  bool saveRefused_ = false;
  bool wasReset_ = false;
  SaveTrouble trouble_;
  struct Damaged {
    std::string path;
    std::string reason;
  };
  std::vector<Damaged> damaged_;  // still to be moved aside
  std::vector<std::string> movedAside_;
};

}  // namespace qm
