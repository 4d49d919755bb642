// A sound file hook over files held in memory, by id: banks (codec 0) and
// media. Counts its calls so tests can see how the engine reads.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/sound/sound_engine.h"

// The test fills the two tables before the engine opens anything. OpenById() hands out a pointer
// to the stored bytes and Read() copies from it, so an entry must stay in its map while its file
// is open.
struct SoundMemoryHook : NoxSound::FileHook {
    std::map<uint32_t, std::vector<uint8_t>> banks, media;
    std::vector<std::string> opened;
    // reads counts every Read(), failed ones too; open is the number of files open now, so it
    // returns to 0 once each successful open has been closed.
    int reads = 0, open = 0;
    uint32_t maxRead = 0;

    bool OpenByName(const char*, NoxSound::OpenMode, const NoxSound::FileSystemFlags*,
                    NoxSound::FileDesc&) override {
        return false;
    }
    bool OpenById(uint32_t id, NoxSound::OpenMode mode, const NoxSound::FileSystemFlags* flags,
                  NoxSound::FileDesc& out) override {
        bool bank = flags->codecId == NoxSound::CODEC_BANK;
        auto& table = bank ? banks : media;
        // Noted before the look-up, so ids that are missing or asked for in another mode are
        // listed as well.
        opened.push_back((bank ? "bank " : "media ") + std::to_string(id));
        auto it = table.find(id);
        if (mode != NoxSound::OPEN_READ || it == table.end()) return false;
        out.fileSize = int64_t(it->second.size());
        out.custom = &it->second;
        open++;
        return true;
    }
    bool Read(NoxSound::FileDesc& f, const NoxSound::TransferInfo& t, void* buffer) override {
        auto* bytes = static_cast<std::vector<uint8_t>*>(f.custom);
        reads++;
        maxRead = std::max(maxRead, t.size);
        // A read past the end fails as a whole and copies nothing: 4 bytes at position 8 of a
        // 10-byte file are refused, as 12 is above 10.
        if (t.position + t.size > bytes->size()) return false;
        std::copy(bytes->begin() + long(t.position), bytes->begin() + long(t.position + t.size),
                  static_cast<uint8_t*>(buffer));
        return true;
    }
    bool Write(NoxSound::FileDesc&, const NoxSound::TransferInfo&, const void*) override { return false; }
    bool Close(NoxSound::FileDesc&) override {
        open--;
        return true;
    }
    uint32_t GetBlockSize(NoxSound::FileDesc&) override { return 1; }
};
