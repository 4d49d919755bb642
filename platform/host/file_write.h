// Writing a file so that a failure never costs the old one: the bytes go to
// "<path>.tmp" beside it, are flushed to the disk, and the temporary is then
// renamed over the file in one step.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// True when path now holds exactly the bytes; otherwise the old file (if any)
// is as it was and no temporary is left.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);

}  // namespace host
