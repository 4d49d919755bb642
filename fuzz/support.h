// What the fuzz targets share: a scratch folder for readers that take a path,
// the input as a stream, and a way to report a broken promise as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/memory_stream.h"

namespace fuzz {

// A folder of this process's own, removed at exit.
const std::string& ScratchDir();

// Writes the bytes to name in the scratch folder and returns the full path.
std::string WriteScratch(const char* name, const uint8_t* data, size_t size);

// A read-only stream over a copy of the input (a reader that writes into its
// stream must not reach the fuzzer's buffer).
class InputStream {
public:
    InputStream(const uint8_t* data, size_t size, const char* name = "input");
    MemoryStream& Get() { return stream; }

private:
    std::vector<unsigned char> bytes;
    MemoryStream stream;
};

// Prints what went wrong and aborts, which libFuzzer records as a finding.
[[noreturn]] void Fail(const char* what);

uint32_t LoadU32(const uint8_t* p);
void StoreU32(uint8_t* p, uint32_t v);

}  // namespace fuzz
