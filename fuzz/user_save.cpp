// The save file reader ("user.save"), then a round trip: what the game writes
// back after loading a file must load to the same state and write the same
// bytes again.
#include "fuzz/support.h"
#include "shell/save_state.h"

#include <cstring>

namespace {

void Write(const SaveState& state, MemoryStream& out) {
    out.SetSize(0);
    out.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    state.Serialize(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveState* state = SaveState::GetInstance();
    fuzz::InputStream in(data, size, "user.save");
    state->Initialize();
    state->Deserialize(in.Get());
    state->ClampToTables();
    state->IsLocked(0);
    state->GetAvailPrizeCount();

    MemoryStream first(FileName("first"), 1024, 0, IIOStream::STREAM_READWRITE);
    Write(*state, first);
    first.Seek(0, IIOStream::STREAM_SEEK_BEGIN);
    state->Initialize();
    state->Deserialize(first);
    MemoryStream second(FileName("second"), 1024, 0, IIOStream::STREAM_READWRITE);
    Write(*state, second);
    if (first.GetSize() != second.GetSize() ||
        std::memcmp(first.GetData(), second.GetData(), size_t(first.GetSize())) != 0)
        fuzz::Fail("a saved state does not load back to itself");
    return 0;
}
