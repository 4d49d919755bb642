// CAkFileLocationBase: where the sound engine's files live. A path is the base
// path, a sub-path (banks or other media), the language folder for
// language-specific files and the file name; every path is at most 259
// characters.
#pragma once

#include <cstdint>

#include "platform/sound/sound_engine.h"

class CAkFileLocationBase {
public:
    static const int kMaxPath = 260;  // 259 characters and the terminator

    CAkFileLocationBase();

    // False, leaving the old path, when the text is longer than 259 characters.
    bool SetBasePath(const char* path);
    bool SetBankPath(const char* path);
    bool SetAudioSrcPath(const char* path);
    const char* GetBasePath() const { return basePath; }

    // By name: base + (reading company 0, codec 0: the bank sub-path) +
    // language folder + name. Flags may be null.
    bool GetFullFilePath(const char* fileName, const NoxSound::FileSystemFlags* flags, NoxSound::OpenMode mode,
                         char* out) const;
    // By id: company 0 or 1 only; base + sub-path + language folder +
    // "<id>.bnk" for banks, "<id>.wem" for other media.
    bool GetFullFilePath(uint32_t fileId, const NoxSound::FileSystemFlags* flags, NoxSound::OpenMode mode,
                         char* out) const;

private:
    char basePath[kMaxPath];
    char bankPath[kMaxPath];
    char audioSrcPath[kMaxPath];
};
