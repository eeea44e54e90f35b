// A named key-value record kept in memory and saved whole to two files, a primary and a secondary,
// always in that order, each replaced atomically. On opening, the two files are compared and the
// record rebuilt from the one that holds the last complete save. It does not save by itself: callers
// change `data` and call flush().
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

  const std::string& name() const { return name_; }
  const std::string& primaryPath() const { return primaryPath_; }
  const std::string& secondaryPath() const { return secondaryPath_; }

  MyFileObject(const MyFileObject&) = delete;
  MyFileObject& operator=(const MyFileObject&) = delete;
  ~MyFileObject();

 private:
  MyFileObject(std::string name, const std::string& directory, rt::FileSystem& fs);
  void open(const LegacySource& legacy);
  void reconcile(const Map& primary, const Map& secondary);
  bool writeFile(const std::string& path, std::string_view bytes);

  std::string name_;
  std::string primaryPath_;
  std::string secondaryPath_;
  rt::FileSystem& fs_;
  bool saveRefused_ = false;
};

}  // namespace qm
