// A store value as JSON text, for --dump-store, the debug log and test messages. One way only:
// JSON cannot tell integers from whole reals or typed lists from arrays, so it is never read back.
#pragma once

#include <string>

#include "store/Value.h"

namespace qm {

// Array holes show as null; an array longer than 65536 shows as {"length": n, "items": {position: value}}.
// Texts that are not UTF-8 have the bad bytes replaced. indent < 0 gives one line.
std::string toJsonText(const Value& v, int indent = 2);

}  // namespace qm
