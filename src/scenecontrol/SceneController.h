// The scene registry and the covered scene change. Exactly one scene is current; a change tells
// the outgoing scene at once (_remove), closes the cover, swaps scenes at full cover, and starts the
// new scene only once the frame rate has held the required share of nominal over a whole window.
// Up to two scenes can wait (alive, detached) under the current one and be returned to.
// Scene types are known by name; a type must be registered before it can be built. A scene that needs
// something to start declares `using Request = …` (scenecontrol/SceneRequests.h) and takes it in its
// constructor; the change carries the request to it, and a change without one (or with another) is a
// programming error at the call.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/display/Sprite.h"
#include "scenecontrol/IFScene.h"
#include "scenecontrol/Loading.h"
#include "scenecontrol/SceneChangeAds.h"
#include "scenecontrol/SceneRequests.h"

namespace qm {

class MyFileObject;

struct SceneType {
  std::string name;
  // Builds the scene from the request the change carries (empty for a scene without one).
  std::function<std::unique_ptr<IFScene>(const std::any& request)> create;
  std::type_index request = typeid(void);  // the scene's request type; void: none

  // The type of scene class T, built from its request when it declares one.
  template <class T>
  static SceneType of() {
    SceneType t;
    t.name = T::kTypeName;
    if constexpr (requires { typename T::Request; }) {
      t.request = typeid(typename T::Request);
      t.create = [](const std::any& r) { return std::make_unique<T>(std::any_cast<const typename T::Request&>(r)); };
    } else {
      t.create = [](const std::any&) { return std::make_unique<T>(); };
    }
    return t;
  }
  // The same for a scene that is given the services it uses (`T::Services`) at construction:
  // `services` makes them when the scene is built.
  template <class T>
  static SceneType of(std::function<typename T::Services()> services) {
    SceneType t;
    t.name = T::kTypeName;
    if constexpr (requires { typename T::Request; }) {
      t.request = typeid(typename T::Request);
      t.create = [services](const std::any& r) {
        return std::make_unique<T>(services(), std::any_cast<const typename T::Request&>(r));
      };
    } else {
      t.create = [services](const std::any&) { return std::make_unique<T>(services()); };
    }
    return t;
  }
};

class SceneController {
 public:
  // `root` holds the scenes and the cover; `rootFps` is the root's nominal frame rate; `store` is the
  // main store, which records the push-permission request (push_display needs it).
  SceneController(rt::Sprite& root, const int& rootFps, SceneChangeAds* ads, MyFileObject* store = nullptr);
  ~SceneController();

  void registerScene(SceneType type);
  template <class T>
  void registerScene() {
    registerScene(SceneType::of<T>());
  }

  // Changes to a scene without a request, by name.
  void toScene(const std::string& type, bool interAD_display = true);
  void addScene(const std::string& type, bool interAD_display = true);
  // Changes to the scene a request names, which starts from it.
  template <class Request>
  requires requires { Request::kScene; }
  void toScene(Request request, bool interAD_display = true) {
    toScene(Request::kScene, std::any(std::move(request)), typeid(Request), interAD_display);
  }
  template <class Request>
  requires requires { Request::kScene; }
  void addScene(Request request, bool interAD_display = true) {
    addScene(Request::kScene, std::any(std::move(request)), typeid(Request), interAD_display);
  }
  void returnToParked(bool interAD_display = true);
  void returnToLowerParked(bool interAD_display = true);

  void set_fps_ok_per(double per = 80) { def_fps_ok_per = per / 100; }
  void set_fps_ok_sec(double sec = 0.5) { def_fps_ok_sec = sec; }
  void onetime_set_fps_ok_per(double per = 80) { onetime_fps_ok_per = per / 100; }
  void onetime_set_fps_ok_sec(double sec = 0.5) { onetime_fps_ok_sec = sec; }

  // Types are "" for none.
  std::string getStartClass() const { return is_start ? targetClass : std::string(); }
  IFScene* getStartScene() const { return is_start ? targetScene.get() : nullptr; }
  std::string getBeforeClass() const { return parkedScene ? parkedClass : beforeClass; }
  std::string getParkedClass() const { return parkedScene ? parkedClass : std::string(); }
  IFScene* getParkedScene() const { return parkedScene.get(); }
  std::string getLowerParkedClass() const { return lowerParkedScene ? lowerParkedClass : std::string(); }
  IFScene* getLowerParkedScene() const { return lowerParkedScene.get(); }
  // The scene a display object belongs to (the current target type only), or null.
  IFScene* getParentScene(const rt::DisplayObject* obj) const;
  bool isRegistered(const std::string& type) const;

  void onAppSuspended();
  void onAppResumed();
  // The one-time push-permission request of the title scene: runs `pushRegistration` (the root
  // creates and starts the push registration there) and records the request.
  void push_display();
  std::function<void()> pushRegistration;

  Loading& cover() { return *loading; }
  bool changing() const { return frameListener_ != 0; }

  // State, readable as the rest of the game reads it.
  std::vector<SceneType> sceneArr;
  std::unique_ptr<IFScene> targetScene;
  std::string targetClass;
  std::unique_ptr<IFScene> beforeScene;
  std::string beforeClass;
  std::unique_ptr<IFScene> parkedScene;
  std::string parkedClass;
  std::unique_ptr<IFScene> lowerParkedScene;
  std::string lowerParkedClass;
  IFScene* suspendedScene = nullptr;
  int changeDiv = 0;  // 0 replace, 1 push, 2 return
  bool is_start = false;
  bool interAD_display = true;
  double def_fps_ok_per = 0.8, def_fps_ok_sec = 0.5;
  double onetime_fps_ok_per = 0, onetime_fps_ok_sec = 0;
  double use_fps_ok_per = 0.8, use_fps_ok_sec = 0.5;
  int fpsCnt = 0;
  double fpsCheckTime = 0;
  int pushCnt = 0;
  std::unique_ptr<Loading> loading;

 private:
  void request(int div, bool ad);
  void toScene(const std::string& type, std::any request, std::type_index requestType, bool ad);
  void addScene(const std::string& type, std::any request, std::type_index requestType, bool ad);
  // Keeps the request for the scene built at the cover point, once it matches the scene's type.
  void holdRequest(const std::string& type, std::any request, std::type_index requestType);
  void startChange();
  void onFrame();
  bool interstitialCheck();
  void disposeOutgoing();
  void createIncoming();
  void discard(std::unique_ptr<IFScene>& scene);
  // Queues a scene whose _remove() has been called for _delete() at the next cover point.
  void retire(std::unique_ptr<IFScene>& scene);
  // Calls a scene's suspend or resume: a runtime failure there is logged and the game goes on; a
  // programming error propagates.
  void forward(const char* op, void (IFScene::*call)());
  double nowMs() const;

  rt::Sprite& root_;
  const int& rootFps_;
  SceneChangeAds* ads_;
  MyFileObject* store_;
  // Scenes already told _remove() whose _delete() and detachment wait for the next cover point, whatever
  // kind of change is in progress by then: waiting scenes a toScene ended, an outgoing scene a later
  // request superseded, the first waiting scene a double return passes over.
  std::vector<std::unique_ptr<IFScene>> leaving_;
  std::any targetRequest_;
  rt::ListenerId frameListener_ = 0;
};

}  // namespace qm
