/*
 * Chains write, flush, sync, close and rename through one flag, so a failed step skips the rename.
 */
#include "platform/host/file_write.h"

#include <unistd.h>

#include <cstdio>

namespace host {

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
    if (path.empty() || (size > 0 && !data)) return false;
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // The call stands left of the flag so that it runs even after a failure; fclose must still
    // release the handle.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace host
