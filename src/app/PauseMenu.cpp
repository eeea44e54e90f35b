#include "app/PauseMenu.h"

#include <memory>

#include "app/Main.h"
#include "game/Services.h"
#include "runtime/display/Errors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/library/SymbolDef.h"
#include "scenecontrol/IFScene.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "ui/MyClickManager.h"
#include "views/ReaderSettingsPage.h"

namespace qm {

namespace {
constexpr const char* kLabels[PauseMenu::kChoices] = {"继续", "设置", "对话记录", "返回标题", "退出游戏"};
// Buttons 76 high, close enough that five of them and the heading stay below the scenes' title labels
// (the map's floor name and the room's name end near y 165); the heading sits just above the first.
constexpr double kButtonWidth = 300, kPitch = 88, kHeadingAbove = 76;
}  // namespace

PauseMenu::PauseMenu(rt::Stage& stage, SceneController& scenes, ReaderSettingsPage* page)
    : stage_(stage), scenes_(scenes), page_(page) {
  setName("pauseMenu");
  setVisible(false);
  auto* dim = addChild(std::make_unique<rt::Shape>());
  dim->setName("backdrop");
  dim->graphics().beginFill(0x0c0a12, 0.82);
  dim->graphics().drawRect(0, 0, stage_.stageWidth(), stage_.stageHeight());
  dim->graphics().endFill();
  double top = stage_.stageHeight() / 2.0 - kPitch * kChoices / 2.0;
  rt::TextFieldDef d;
  d.width = stage_.stageWidth();
  d.height = 60;
  d.size = 40;
  d.color = 0xf2e8d0;
  d.align = "center";
  auto* head = addChild(std::make_unique<rt::TextField>(d));
  head->setName("heading");
  head->setPosition(0, top - kHeadingAbove);
  head->setText("暂停");
  for (int i = 0; i < kChoices; ++i) {
    std::unique_ptr<rt::DisplayObject> made = rt::Library::current().instantiate("TitleStartButton");
    auto* clip = dynamic_cast<rt::MovieClip*>(made.get());
    if (!clip) throw rt::ProgrammingError("PauseMenu: the symbol TitleStartButton is not a clip");
    made.release();
    std::unique_ptr<rt::MovieClip> owned(clip);
    owned->setName("choice" + std::to_string(i + 1));
    owned->gotoAndStop(1);
    owned->child<rt::TextField>("continueText").setText(kLabels[i]);
    owned->setPosition((stage_.stageWidth() - kButtonWidth) / 2, top + i * kPitch);
    buttons_.push_back(addChild(std::move(owned)));
  }
}

PauseMenu::~PauseMenu() {
  onClosed = nullptr;  // nothing resumes a game that is going away
  if (activate_) stage_.removeEventListener(activate_);
  if (isOpen()) close();
}

rt::DisplayObject& PauseMenu::button(Choice c) { return *buttons_[size_t(c)]; }

rt::DisplayObject* PauseMenu::headerButton(const char* name) const {
  IFScene* scene = scenes_.getStartScene();
  return scene ? scene->findPath(std::string("headerMC.") + name) : nullptr;
}

bool PauseMenu::open() {
  if (isOpen()) return false;
  GameServices& g = game();
  frameRate_ = stage_.frameRate();
  stage_.setFrameRate(0);
  g.soundMaster->suspendBGM();
  g.soundMaster->suspendSEAll();
  // A window that comes back into focus resumes the game; the menu keeps it still.
  activate_ = stage_.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) {
    if (stage_.frameRate() > 0) frameRate_ = stage_.frameRate();
    stage_.setFrameRate(0);
    game().soundMaster->suspendBGM();
    game().soundMaster->suspendSEAll();
  });
  button(Choice::Settings).setVisible(page_ || headerButton("settingButton") != nullptr);
  button(Choice::Log).setVisible(headerButton("speakLogButton") != nullptr);
  // The offered buttons stand together at the middle of the stage, under the heading.
  int shown = 0;
  for (rt::MovieClip* b : buttons_) shown += b->visible() ? 1 : 0;
  double y = stage_.stageHeight() / 2.0 - kPitch * shown / 2.0;
  getChildAt(1)->setY(y - kHeadingAbove);
  for (rt::MovieClip* b : buttons_)
    if (b->visible()) {
      b->setY(y);
      y += kPitch;
    }
  MyClickManager& clicks = *g.myClickManager;
  clicks.addEventListener(getChildAt(0), [](rt::PointerEvent&) {});  // the backdrop takes every other touch
  for (int i = 0; i < kChoices; ++i)
    clicks.addEventListener(buttons_[size_t(i)], [this, i](rt::PointerEvent&) { choose(Choice(i)); });
  setVisible(true);
  stage_.addChild(this);  // above everything
  return true;
}

void PauseMenu::close() {
  setVisible(false);
  if (activate_) stage_.removeEventListener(activate_);
  activate_ = 0;
  if (Main* m = Main::getInstance()) {
    m->myClickManager->removeEventListener(getChildAt(0));
    for (rt::MovieClip* b : buttons_) m->myClickManager->removeEventListener(b);
    m->soundMaster->rePlayBGM();
    m->soundMaster->rePlaySEAll();
  }
  stage_.setFrameRate(frameRate_);
  if (onClosed) onClosed();
}

void PauseMenu::choose(Choice c) {
  // The settings page opens over the menu, which holds the game still beneath it.
  if (c == Choice::Settings && page_) {
    page_->open();
    return;
  }
  close();
  std::string why;
  switch (c) {
    case Choice::Resume: break;
    case Choice::Settings:
    case Choice::Log:
      // The scene's own button, through the same tap a player makes.
      if (rt::DisplayObject* b = headerButton(c == Choice::Settings ? "settingButton" : "speakLogButton"))
        stage_.tap(*b, why);
      break;
    case Choice::Title:
      game().soundMaster->stopBGM();
      game().soundMaster->stopSEAll();
      scenes_.toScene("TitleScene");
      break;
    case Choice::Quit: stage_.dispatchLifecycle(rt::Event::EXITING); break;
  }
}

}  // namespace qm
