// Shared between the engine's own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/sound_engine.h"

namespace NoxSound {

const int64_t kMaxFileSize = 64 << 20;  // larger banks or clips are refused

void* MemAlloc(size_t size);
void MemFree(void* p);
// Opens the file through the device's hook, reads it whole and closes it.
bool ReadFileById(uint32_t fileId, const FileSystemFlags& flags, std::vector<uint8_t>& out);

}  // namespace NoxSound
