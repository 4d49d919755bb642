/*
 * Builds the paths under which sound files are opened. The setters store the base and sub-paths;
 * the two GetFullFilePath forms choose a sub-path and a language folder and let Join put the parts
 * together within the fixed buffer size.
 */
#include "shell/file_location_base.h"

#include <cstdio>
#include <cstring>

namespace {

bool SetPath(char* dst, const char* src) {
    if (src == nullptr) src = "";
    // Checked before copying, so a refused path leaves dst untouched; 259 characters fit with the
    // terminator, 260 do not.
    if (std::strlen(src) >= size_t(CAkFileLocationBase::kMaxPath)) return false;
    std::strcpy(dst, src);
    return true;
}

// Joins the parts into out; false when they do not fit.
bool Join(char* out, const char* a, const char* b, const char* language, const char* name) {
    // Only the language folder gets a slash here, so the base path and sub-paths must bring their
    // own: "snd/", "banks/", "en" and "7.bnk" give "snd/banks/en/7.bnk".
    const char* slash = language[0] != 0 ? "/" : "";
    int n = std::snprintf(out, CAkFileLocationBase::kMaxPath, "%s%s%s%s%s", a, b, language, slash, name);
    // snprintf returns the length it wanted to write, so a value of kMaxPath or more means the
    // text was cut; out is then emptied rather than left with half a path.
    if (n < 0 || n >= CAkFileLocationBase::kMaxPath) {
        out[0] = 0;
        return false;
    }
    return true;
}

const char* LanguageFolder(const NoxSound::FileSystemFlags* flags) {
    return flags != nullptr && flags->languageSpecific ? NoxSound::GetLanguage() : "";
}

}  // namespace

CAkFileLocationBase::CAkFileLocationBase() {
    basePath[0] = 0;
    bankPath[0] = 0;
    audioSrcPath[0] = 0;
}

bool CAkFileLocationBase::SetBasePath(const char* path) { return SetPath(basePath, path); }

bool CAkFileLocationBase::SetBankPath(const char* path) { return SetPath(bankPath, path); }

bool CAkFileLocationBase::SetAudioSrcPath(const char* path) { return SetPath(audioSrcPath, path); }

bool CAkFileLocationBase::GetFullFilePath(const char* fileName, const NoxSound::FileSystemFlags* flags,
                                          NoxSound::OpenMode mode, char* out) const {
    if (fileName == nullptr || out == nullptr) return false;
    bool bank = mode == NoxSound::OPEN_READ && flags != nullptr && flags->companyId == NoxSound::COMPANY_ENGINE &&
                flags->codecId == NoxSound::CODEC_BANK;
    return Join(out, basePath, bank ? bankPath : "", LanguageFolder(flags), fileName);
}

bool CAkFileLocationBase::GetFullFilePath(uint32_t fileId, const NoxSound::FileSystemFlags* flags,
                                          NoxSound::OpenMode mode, char* out) const {
    (void)mode;
    if (flags == nullptr || out == nullptr) return false;
    if (flags->companyId != NoxSound::COMPANY_ENGINE && flags->companyId != NoxSound::COMPANY_EXTERNAL) {
        return false;
    }
    bool bank = flags->codecId == NoxSound::CODEC_BANK;
    // Ten digits, a four-character extension and the terminator need 15.
    char name[16];
    std::snprintf(name, sizeof(name), bank ? "%u.bnk" : "%u.wem", fileId);
    return Join(out, basePath, bank ? bankPath : audioSrcPath, LanguageFolder(flags), name);
}
