/*
 * Turns raw pointer events into the registry's own down, click, move, out and over events. Each
 * registered object has one MyClick record; the add methods store handlers in it as listeners for
 * the derived types and attach the raw listeners that send those. A press sets down_flg and a
 * release or a real leave clears it, so a click needs both ends on the object. Raw listeners keep
 * a plain pointer to the record, so detach must run before a record is erased.
 */
#include "ui/MyClickManager.h"

#include "runtime/display/Stage.h"

namespace qm {

namespace {
// These slots index handlerIds and kTypes, and the handler and flag tables in setHandler and
// detach must keep the same order.
constexpr int kDown = 0, kClick = 1, kMove = 2, kOut = 3, kOver = 4;
constexpr const char* kTypes[5] = {MyClickManager::MY_DOWN, MyClickManager::MY_CLICK, MyClickManager::MY_MOVE,
                                   MyClickManager::MY_OUT, MyClickManager::MY_OVER};

// A leave or enter whose other side is still inside the object is a move between its own parts.
bool withinObject(const rt::DisplayObject* obj, const rt::Event& e) {
  auto* related = static_cast<const rt::PointerEvent&>(e).relatedObject;
  // With no object on the other side, it counts as a real leave or enter.
  if (!related) return false;
  if (related == obj) return true;
  auto* s = dynamic_cast<const rt::Sprite*>(obj);
  return s && s->contains(related);
}
}  // namespace

MyClickManager::~MyClickManager() {
  for (auto& c : myClickArr) detach(*c);
}

MyClick* MyClickManager::find(const rt::DisplayObject* obj) const {
  for (const auto& c : myClickArr)
    if (c->obj.get() == obj && obj) return c.get();
  return nullptr;
}

// Finds or creates the record; obj must not be null, as its weak reference is taken.
MyClick& MyClickManager::record(rt::DisplayObject* obj) {
  if (MyClick* c = find(obj)) return *c;
  auto c = std::make_unique<MyClick>();
  c->obj = obj->weak();
  myClickArr.push_back(std::move(c));
  return *myClickArr.back();
}

// Sends the derived event to the raw event's target with the same coordinates. Each raw listener
// calls this as its last step, so none of them reads its record after a handler that may have
// removed it.
void MyClickManager::send(const char* type, rt::Event& raw) {
  auto& p = static_cast<rt::PointerEvent&>(raw);
  rt::PointerEvent derived(type, true, p.localX, p.localY, p.stageX, p.stageY, p.relatedObject);
  if (rt::DisplayObject* t = raw.target()) t->dispatchEvent(derived);
}

// Replaces whatever the slot held. An empty fn leaves the flag false and no listener, which is how
// setMode clears a slot.
void MyClickManager::setHandler(MyClick& c, int slot, const char* type, ClickHandler fn) {
  rt::DisplayObject* obj = c.obj.get();
  if (c.handlerIds[slot]) obj->removeEventListener(c.handlerIds[slot]);
  c.handlerIds[slot] = 0;
  ClickHandler* stored[5] = {&c.downHandler, &c.clickHandler, &c.moveHandler, &c.outHandler, &c.overHandler};
  bool* flags[5] = {&c.func1Flg, &c.func2Flg, &c.func3Flg, &c.func4Flg, &c.func5Flg};
  *stored[slot] = std::move(fn);
  *flags[slot] = bool(*stored[slot]);
  if (*flags[slot]) {
    // The listener owns this copy and does not depend on the record's handler.
    ClickHandler h = *stored[slot];
    c.handlerIds[slot] = obj->addEventListener(type, [h](rt::Event& e) { h(static_cast<rt::PointerEvent&>(e)); });
  }
}

void MyClickManager::attachPress(MyClick& c) {
  if (c.rawPress) return;
  // Records are held by unique_ptr, so this address stays valid when the vector grows or shifts.
  // Flags and brightness are read through it at event time, so later changes need no new listener.
  MyClick* rec = &c;
  c.rawPress = c.obj->addEventListener(rt::PointerEvent::PRESS, [rec](rt::Event& e) {
    // A disabled object never gets down_flg here, so the release, leave and move that follow send
    // nothing.
    if (!rec->clickFlg) return;
    rec->down_flg = 1;
    setBrightness(rec->obj.get(), rec->brightness);
    if (rec->downEventFlg == 1) send(MY_DOWN, e);
  });
}

void MyClickManager::attachRelease(MyClick& c) {
  if (c.rawRelease) return;
  MyClick* rec = &c;
  c.rawRelease = c.obj->addEventListener(rt::PointerEvent::RELEASE, [rec](rt::Event& e) {
    if (rec->down_flg == 0) return;
    rec->down_flg = 0;
    // Without a down or click handler the press simply ends, with no change of brightness.
    if (!rec->func1Flg && !rec->func2Flg) return;
    setBrightness(rec->obj.get(), rec->defaultBrightness);
    // clickFlg is checked again: disabling the object during the press cancels the click, though
    // the brightness has already been restored.
    if (rec->func2Flg && rec->clickFlg) send(MY_CLICK, e);
  });
}

void MyClickManager::attachLeave(MyClick& c) {
  if (c.rawLeave) return;
  MyClick* rec = &c;
  c.rawLeave = c.obj->addEventListener(rt::PointerEvent::LEAVE, [rec](rt::Event& e) {
    // Moving between the object's own parts must not end the press.
    if (withinObject(rec->obj.get(), e)) return;
    if (rec->down_flg == 0) return;
    rec->down_flg = 0;
    if (!rec->func1Flg && !rec->func2Flg) return;
    setBrightness(rec->obj.get(), rec->defaultBrightness);
    // Out is sent only for a pressed object that also has a down or click handler.
    if (rec->func4Flg) send(MY_OUT, e);
  });
}

void MyClickManager::attachMove(MyClick& c) {
  if (c.rawMove) return;
  MyClick* rec = &c;
  c.rawMove = c.obj->addEventListener(rt::PointerEvent::MOVE, [rec](rt::Event& e) {
    // Moves count only between press and release or leave, which makes this a drag.
    if (rec->down_flg == 1 && rec->func3Flg) send(MY_MOVE, e);
  });
}

void MyClickManager::attachEnter(MyClick& c) {
  if (c.rawEnter) return;
  MyClick* rec = &c;
  c.rawEnter = c.obj->addEventListener(rt::PointerEvent::ENTER, [rec](rt::Event& e) {
    if (withinObject(rec->obj.get(), e)) return;
    if (rec->func5Flg) send(MY_OVER, e);
  });
}

// Sets the down and click slots together, so registering only one of them clears the other. The
// pressed brightness returns to the common value, so setDownBrightness must be called after
// registering.
void MyClickManager::setMode(MyClick& c, ClickHandler down, ClickHandler click) {
  // Read before down is moved from in the next line.
  c.downEventFlg = down ? 1 : 0;
  setHandler(c, kDown, kTypes[kDown], std::move(down));
  setHandler(c, kClick, kTypes[kClick], std::move(click));
  c.brightness = commonDownBrightness;
  attachPress(c);
  attachRelease(c);
  attachLeave(c);
}

void MyClickManager::addEventListener(rt::DisplayObject* obj, ClickHandler onClick) {
  setMode(record(obj), nullptr, std::move(onClick));
}

void MyClickManager::addEventListenerDown(rt::DisplayObject* obj, ClickHandler onDown) {
  setMode(record(obj), std::move(onDown), nullptr);
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject* obj, ClickHandler onDown, ClickHandler onClick) {
  setMode(record(obj), std::move(onDown), std::move(onClick));
}

// Leaves existing down and click handlers in place, so an object can take both clicks and drags.
void MyClickManager::addEventListenerMove(rt::DisplayObject* obj, ClickHandler onMove) {
  MyClick& c = record(obj);
  setHandler(c, kMove, kTypes[kMove], std::move(onMove));
  attachMove(c);
  attachPress(c);
  attachRelease(c);
  attachLeave(c);
}

void MyClickManager::addEventListenerOut(rt::DisplayObject* obj, ClickHandler onOut) {
  MyClick& c = record(obj);
  setHandler(c, kOut, kTypes[kOut], std::move(onOut));
  attachLeave(c);
}

void MyClickManager::addEventListenerOver(rt::DisplayObject* obj, ClickHandler onOver) {
  MyClick& c = record(obj);
  setHandler(c, kOver, kTypes[kOver], std::move(onOver));
  attachEnter(c);
}

// Creates a record if there is none, unlike the brightness and clickFlg setters, which ignore an
// unregistered object.
void MyClickManager::setKey(rt::DisplayObject* obj, int key) { record(obj).key = key; }
void MyClickManager::setKeySUB(rt::DisplayObject* obj, int key) { record(obj).key_sub = key; }

int MyClickManager::getKey(const rt::Event& e) const {
  MyClick* c = find(e.target());
  // An unregistered target and a key that was never set both give 0.
  return c ? c->key : 0;
}

int MyClickManager::getKeySUB(const rt::Event& e) const {
  MyClick* c = find(e.target());
  return c ? c->key_sub : 0;
}

void MyClickManager::setDefaultBrightness(rt::DisplayObject* obj, double brightness) {
  if (MyClick* c = find(obj)) {
    c->defaultBrightness = brightness;
    // Shown at once, while a new pressed brightness waits for the next press.
    setBrightness(obj, brightness);
  }
}

void MyClickManager::setDownBrightness(rt::DisplayObject* obj, double brightness) {
  if (MyClick* c = find(obj)) c->brightness = brightness;
}

void MyClickManager::setClickFlg(rt::DisplayObject* obj, bool flg) {
  if (MyClick* c = find(obj)) c->clickFlg = flg;
}

bool MyClickManager::getClickFlg(rt::DisplayObject* obj) const {
  MyClick* c = find(obj);
  return c && c->clickFlg;
}

bool MyClickManager::is_down(rt::DisplayObject* obj) const {
  MyClick* c = find(obj);
  if (!c || c->down_flg != 1) return false;
  rt::Stage* stage = obj->stage();
  if (!stage) return false;
  rt::Point p = stage->pointerPosition();
  // The flag alone is not enough: the pointer must also be over the object at this moment.
  return obj->hitTestPoint(p.x, p.y, true);
}

// Also works when the object is gone: the ids are then only cleared. An id of 0 lets the attach
// methods add their listener again.
void MyClickManager::detach(MyClick& c) {
  rt::DisplayObject* obj = c.obj.get();
  bool* flags[5] = {&c.func1Flg, &c.func2Flg, &c.func3Flg, &c.func4Flg, &c.func5Flg};
  for (int i = 0; i < 5; ++i) {
    if (*flags[i] && obj && c.handlerIds[i]) obj->removeEventListener(c.handlerIds[i]);
    *flags[i] = false;
    c.handlerIds[i] = 0;
  }
  c.downEventFlg = 0;
  for (rt::ListenerId* id : {&c.rawPress, &c.rawRelease, &c.rawMove, &c.rawLeave, &c.rawEnter}) {
    if (*id && obj) obj->removeEventListener(*id);
    *id = 0;
  }
}

void MyClickManager::removeEventListener(rt::DisplayObject* obj) {
  for (size_t i = 0; i < myClickArr.size(); ++i) {
    if (myClickArr[i]->obj.get() == obj) {
      detach(*myClickArr[i]);
      // The key, brightness and clickFlg go with the record; a later registration starts from the
      // defaults.
      myClickArr.erase(myClickArr.begin() + std::ptrdiff_t(i));
      return;
    }
  }
}

// Drops the records of everything below scene, at any depth, but not that of scene itself. A null
// scene drops every record, since each parent chain ends in null.
void MyClickManager::removeEventListenerAll(rt::DisplayObject* scene) {
  size_t i = 0;
  while (i < myClickArr.size()) {
    const rt::DisplayObject* obj = myClickArr[i]->obj.get();
    // An object that no longer exists cannot be touched again; its record goes too.
    bool drop = obj == nullptr;
    for (const rt::DisplayObject* o = obj; o && !drop; o = o->parent())
      if (o->parent() == scene) drop = true;
    if (drop) {
      detach(*myClickArr[i]);
      myClickArr.erase(myClickArr.begin() + std::ptrdiff_t(i));  // the next record moves into index i
    } else {
      ++i;
    }
  }
}

void MyClickManager::setBrightness(rt::DisplayObject* obj, double L) {
  if (!obj || obj->alpha() == 0) return;
  rt::ColorTransform ct = obj->colorTransform();  // alpha multiplier and offset stay as they are
  double mul = L < 0 ? 1 + L : 1 - L;
  double off = L < 0 ? 0 : 255 * L;
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = mul;
  ct.redOffset = ct.greenOffset = ct.blueOffset = off;
  obj->setColorTransform(ct);
}

}  // namespace qm
