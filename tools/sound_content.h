// Writes the sound banks and clips into a content folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/bank.h"

namespace SoundGen {

// The two banks built from the sound table.
void BuildBanks(NoxSound::BankData& init, NoxSound::BankData& main);
// The clip of a table entry as WAV bytes.
bool BuildClip(uint32_t event, std::vector<uint8_t>& wav);
// "<outDir>/sound/<id>.bnk" for both banks and "<outDir>/sound/<id>.wem" for
// every clip. False, with a message, when a file cannot be written.
bool WriteSoundContent(const std::string& outDir, std::string& error);

}  // namespace SoundGen
