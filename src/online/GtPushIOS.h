// Push registration: reads the application descriptor for the push environment (production or
// development), asks the platform for permission to receive remote notifications and sends the
// device token to the push server. Everything it learns goes to the debug log only. Platforms
// without remote notifications (the desktop) say so in the debug log and register nothing.
#pragma once

#include <string>

#include "runtime/net/HttpClient.h"

namespace qm {

class GtPushIOS {
 public:
  GtPushIOS(std::string app_id, std::string client_id, std::string domain);
  ~GtPushIOS();

  // "production", "development", or "" when the descriptor names neither (then nothing registers).
  static std::string environmentOf(const std::string& descriptor);

  void _register();
  // The platform's device-token event.
  void onToken(const std::string& token);

  const std::string& environment() const { return env_; }

 private:
  std::string app_id_, client_id_, domain_, env_;
  double lastAttemptMs_ = -1;
  rt::HttpRequestId request_ = 0;
};

}  // namespace qm
