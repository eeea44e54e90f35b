/*
 * Opens the curl shared library at run time, fills a table of function pointers from it and
 * initialises it, behind a single static function. A template helper looks up one symbol and words
 * the failure; get() chains those lookups and hands out the table only when every one of them and
 * the global initialisation have succeeded. The outcome, good or bad, stays in function statics,
 * so later calls repeat the first answer without another attempt.
 */
#include "runtime/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace rt {

namespace {

// The name the library is installed under (its soname; the development link is not there for players).
constexpr const char* kLibraryName = "libcurl.so.4";

// F is deduced from the table's field, so the cast gives the type curl's own header declares.
template <class F>
bool find(void* handle, const char* name, F& fn, std::string& error) {
  fn = reinterpret_cast<F>(dlsym(handle, name));
  if (!fn) error = std::string(kLibraryName) + " has no " + name;
  return fn != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
  static CurlLibrary lib{};
  static std::string failure;
  static bool loaded = false;
  static std::once_flag once;
  // Threads that arrive during the first call wait here, so none sees a half-filled table.
  std::call_once(once, [] {
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a request.
    void* h = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* why = dlerror();
      failure = std::string("web requests need ") + kLibraryName + ": " + (why ? why : "it cannot be loaded");
      return;
    }
    std::string missing;
    // The chain stops at the first name not found, which is the one the message reports.
    bool all =
        find(h, "curl_global_init", lib.global_init, missing) && find(h, "curl_multi_init", lib.multi_init, missing) &&
        find(h, "curl_multi_cleanup", lib.multi_cleanup, missing) &&
        find(h, "curl_multi_add_handle", lib.multi_add_handle, missing) &&
        find(h, "curl_multi_remove_handle", lib.multi_remove_handle, missing) &&
        find(h, "curl_multi_perform", lib.multi_perform, missing) &&
        find(h, "curl_multi_info_read", lib.multi_info_read, missing) &&
        find(h, "curl_easy_init", lib.easy_init, missing) && find(h, "curl_easy_cleanup", lib.easy_cleanup, missing) &&
        find(h, "curl_easy_setopt", lib.easy_setopt, missing) &&
        find(h, "curl_easy_getinfo", lib.easy_getinfo, missing) &&
        find(h, "curl_easy_strerror", lib.easy_strerror, missing) && find(h, "curl_url", lib.url, missing) &&
        find(h, "curl_url_cleanup", lib.url_cleanup, missing) && find(h, "curl_url_set", lib.url_set, missing) &&
        find(h, "curl_url_get", lib.url_get, missing) && find(h, "curl_free", lib.free, missing);
    if (!all) {
      failure = "web requests cannot start: " + missing;
      return;  // the library stays loaded: other parts of it may already be in use elsewhere
    }
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      failure = std::string("web requests cannot start: ") + kLibraryName + " failed to initialise";
      return;
    }
    loaded = true;
  });
  if (!loaded) error = failure;
  return loaded ? &lib : nullptr;
}

}  // namespace rt
