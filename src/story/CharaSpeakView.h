// The speaker's portrait above the dialogue frame: emotion and mouth, and a slide to the other of
// two positions when the speaker changes while the scene's background pans 20 pixels a frame, so the
// two speakers of a dialogue stand left and right. It sits in a holder clip that opens and closes it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class CharaSpeakView : public rt::MovieClip {
 public:
  static constexpr int SLIDE_FRAMES = 5;
  static constexpr double SLIDE_STEP = 20;
  static constexpr double PORTRAIT_SCALE = 0.75;

  CharaSpeakView();
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~CharaSpeakView() override;
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void startShowView(int charaNo, rt::DisplayObject* back, std::function<void()> finishFunction, int emoNo = 1,
                     int mouthNo = 1);
  void finishShowView();
  void finishCloseView();
  void setCharaImage(int charaNo, int emoNo = 1, int mouthNo = 1);
  void startChangeChara(int charaNo, int emoNo = 1, int mouth = 1);
  void finishChangeChara() {}
  void setCharaMouth(int mouthNo);
  void resetPositionAndChara();
  void play_loop();

  // The portrait shown in a slot (1 or 2), or null.
  rt::DisplayObject* charaImage(int slot) const;

  int currentPosNo = 1;
  int nextPosNo = 2;
  int currentCharaNo = 0;
  int lastEmoNo = 1;
  bool isShow = false;
  bool isAnimation = false;
  rt::DisplayObject* parentBack = nullptr;
  std::function<void()> finishFunction;

 private:
  rt::DisplayObject* portrait(int charaNo, int emoNo);
  void place(int slot, int charaNo, int emoNo);
  rt::Sprite& slot(int n);

  // charaList1 (characters 1 to 6) is built at once; emotions 2 to 5 (characters 1 to 5) on first use.
  std::map<int, std::vector<std::unique_ptr<rt::DisplayObject>>> charaLists_;
  int slideLeft_ = 0;
};

}  // namespace qm
