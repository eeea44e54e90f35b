// The victim's fall, as the opening and the ending both play it: the "fallingVictim" clip inside the
// picture on show falls while the dialogue frame is hidden; at its middle the fall is heard and the
// background shakes; at its end the scene shows the frame again and goes on with its talk.
#pragma once

#include <functional>
#include <string>

namespace rt {
class DisplayObject;
class MovieClip;
}  // namespace rt

namespace qm {

class SoundMaster;

class VictimFall {
 public:
  // Plays the fall inside `picture` (named `pictureName`) with `frame` hidden. A picture without one is
  // logged under `place` and `finish` runs at once, so that the talk goes on.
  static void start(rt::DisplayObject* picture, const std::string& pictureName, rt::DisplayObject& frame,
                    const char* place, const std::function<void()>& finish);
  static void middle(SoundMaster& sound, rt::MovieClip& backAnime);
};

}  // namespace qm
