#include "app/SaveTroubleNotices.h"

#include <cerrno>
#include <iostream>

#include "runtime/display/Stage.h"
#include "runtime/system/DebugLog.h"
#include "ui/MyClickManager.h"
#include "ui/SaveNotice.h"

namespace qm {

using Kind = MyFileObject::SaveTrouble::Kind;

SaveTroubleNotices::Text SaveTroubleNotices::textFor(const MyFileObject::SaveTrouble& trouble) {
  const std::string head = "无法保存进度";
  switch (trouble.kind) {
    case Kind::None: return {};
    case Kind::KeptLaterFormat: return {head, "存档来自更新版本的游戏。\n为了保护它，这次游戏不会保存进度。"};
    case Kind::KeptUnreadable: return {head, "存档文件无法读取。\n为了保护它，这次游戏不会保存进度。"};
    case Kind::DamagedInTheWay: return {head, "损坏的存档无法移开，为了保护它，暂时不保存进度。\n游戏会稍后自动再试。"};
    // Only a failed write goes on to the system error below; ENOSPC, for example, gives the
    // storage-full text.
    case Kind::WriteFailed: break;
  }
  switch (trouble.systemError) {
    case ENOSPC:
    case EDQUOT: return {head, "存储空间已满。\n腾出空间后，游戏会自动再次保存。"};
    case EROFS:
    case EACCES:
    case EPERM: return {head, "存档文件夹不允许写入。\n恢复写入权限后，游戏会自动再次保存。"};
    case EISDIR: return {head, "存档文件的位置被一个文件夹占用。\n移走它之后，游戏会自动再次保存。"};
    default: return {head, "写入存档时出错。\n游戏会稍后自动再试。"};
  }
}

SaveTroubleNotices::Text SaveTroubleNotices::resetText() {
  return {"存档已损坏", "存档无法读取，游戏从头开始。\n损坏的文件没有被覆盖，已改名保留在存档文件夹中。"};
}

SaveTroubleNotices::Text SaveTroubleNotices::lastSaveFailedText() {
  return {"上次未能保存进度", "上次离开游戏时，进度没有保存成功。\n游戏从最后一次保存成功的地方继续。"};
}

SaveTroubleNotices::SaveTroubleNotices(MyFileObject& store, rt::Sprite& layer, MyClickManager& clicks, rt::Stage& stage)
    : store_(store),
      layer_(layer),
      clicks_(clicks),
      stage_(stage),
      untold_(store.fileSystem(), store.directory() + "/" + store.name() + UntoldNotices::SUFFIX) {
  // What an earlier run could not show comes first, in the order it became due.
  for (const std::string& name : untold_.names())
    waiting_.push_back({name == UntoldNotices::RESET ? resetText() : lastSaveFailedText(), name});
  if (store_.wasReset()) {
    std::string where;
    for (const std::string& p : store_.movedAside()) where += " " + p;
    tell(resetText(),
         "store " + store_.name() + ": the saved game was damaged and has been reset" +
             (where.empty() ? std::string() : "; the damaged files are kept as" + where),
         UntoldNotices::RESET);
    // Kept at once: this run may end before its first frame, and the next finds a sound save.
    untold_.add(UntoldNotices::RESET);
  }
  frameId_ = stage_.addFrameListener([this] { check(); });
}

SaveTroubleNotices::~SaveTroubleNotices() {
  keepWaiting();
  stage_.removeFrameListener(frameId_);
  if (shown_) clicks_.removeEventListener(&shown_->child("panel.okButton"));
}

void SaveTroubleNotices::tell(Text text, const std::string& logLine, const std::string& untold) {
  rt::DebugLog::write(logLine);
  // Also where a player who started the game from a terminal, or a test, will see it.
  std::cerr << "quillmere: " << logLine << "\n";
  // One notice for a name an earlier run left untold as well; this run's words say more.
  for (Waiting& waiting : waiting_)
    if (!untold.empty() && waiting.untold == untold) {
      waiting.text = text;
      return;
    }
  waiting_.push_back({text, untold});
}

void SaveTroubleNotices::noticeTrouble() {
  const MyFileObject::SaveTrouble& trouble = store_.saveTrouble();
  if (trouble.kind == Kind::None || troubleTold_) return;
  troubleTold_ = true;
  // Files kept from saving are found again at every start; only a failed write needs keeping.
  tell(textFor(trouble), "store " + store_.name() + ": progress cannot be saved: " + trouble.message,
       store_.savingRefused() ? std::string() : std::string(UntoldNotices::SAVE_FAILED));
}

void SaveTroubleNotices::keepWaiting() {
  for (const Waiting& waiting : waiting_)
    if (!waiting.untold.empty()) untold_.add(waiting.untold);
}

void SaveTroubleNotices::leaving() {
  noticeTrouble();
  keepWaiting();
}

void SaveTroubleNotices::check() {
  const MyFileObject::SaveTrouble& trouble = store_.saveTrouble();
  if (trouble.kind == Kind::None) {
    troubleTold_ = false;
    framesSinceTry_ = 0;
  } else {
    noticeTrouble();
    if (!store_.savingRefused() && ++framesSinceTry_ >= kRetryFrames) {
      framesSinceTry_ = 0;
      if (store_.flush()) rt::DebugLog::write("store " + store_.name() + ": saving works again");
    }
  }
  if (shown_ && shownClosed_) {
    // Removed here rather than in its closing frame script, which runs inside the notice itself.
    clicks_.removeEventListener(&shown_->child("panel.okButton"));
    layer_.removeChild(shown_);
    shown_ = nullptr;
  }
  if (!shown_) showNext();
  // Scenes and the cover are added above it as the game goes on.
  if (shown_ && layer_.getChildAt(layer_.numChildren() - 1) != shown_) layer_.addChild(shown_);
}

void SaveTroubleNotices::showNext() {
  if (waiting_.empty()) return;
  Waiting next = waiting_.front();
  waiting_.pop_front();
  const Text& text = next.text;
  shown_ = layer_.addChild(std::make_unique<SaveNotice>());
  shownClosed_ = false;
  shown_->show(clicks_, text.head, text.note, [this] { shownClosed_ = true; });
  // On screen from this frame on: told.
  if (!next.untold.empty()) untold_.remove(next.untold);
}

}  // namespace qm
