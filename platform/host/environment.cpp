/*
 * Hands each start-up variable that is set to its setter, with a bad seed as the only failure
 * reported to the caller.
 */
#include "platform/host/environment.h"

#include <cstdint>
#include <cstdlib>

#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/host/random.h"

namespace host {

namespace {

// An empty variable counts as unset, so a blank BRICKFALL_SEED neither reseeds nor makes
// ApplyEnvironment return false.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

}  // namespace

bool ApplyEnvironment() {
    bool usable = true;
    if (const char* assets = Variable("BRICKFALL_ASSETS")) SetAssetRoot(assets);
    if (const char* data = Variable("BRICKFALL_DATA")) SetDataDir(data);
    if (const char* text = Variable("BRICKFALL_SEED")) {
        uint32_t seed = 0;
        if (ParseSeed(text, &seed)) {
            SeedRandom(seed);
        } else {
            Log("host", "BRICKFALL_SEED=%s is not a 32-bit number; ignored", text);
            usable = false;
        }
    }
    return usable;
}

}  // namespace host
