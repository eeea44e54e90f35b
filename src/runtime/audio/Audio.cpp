#include "runtime/audio/Audio.h"

#include "runtime/system/Runtime.h"

namespace rt {

Audio::~Audio() {
  // The runtime may already be gone when the back end outlives it (only in tests that end oddly).
  if (runtime_ && Runtime::currentOrNull() == runtime_) runtime_->removeDeliverHook(hook_);
}

ChannelId Audio::playPcm(std::shared_ptr<const PcmBuffer>, double) { return 0; }

void Audio::attachTo(Runtime& runtime) {
  if (runtime_ && Runtime::currentOrNull() == runtime_) runtime_->removeDeliverHook(hook_);
  runtime_ = &runtime;
  hook_ = runtime.addDeliverHook([this] { deliverEnded(); });
}

}  // namespace rt
