// CAkDefaultIOHookBlocking: the sound engine's file access. Banks and media
// come from the hook's own reader of the resource pack while the pack is open,
// else from the application's assets. The engine calls it from any thread,
// so every operation runs under the hook's one lock.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/file_pack_stream.h"
#include "platform/sound/sound_engine.h"
#include "shell/file_location_base.h"

class AssetStream;
class IIOStream;

class CAkDefaultIOHookBlocking : public NoxSound::FileHook {
public:
    CAkDefaultIOHookBlocking();
    ~CAkDefaultIOHookBlocking() override;
    CAkDefaultIOHookBlocking(const CAkDefaultIOHookBlocking&) = delete;
    CAkDefaultIOHookBlocking& operator=(const CAkDefaultIOHookBlocking&) = delete;

    // Creates the stream manager's device on this hook; only the blocking
    // scheduler is served.
    bool Init(const NoxSound::DeviceSettings& settings, bool asyncOpen);
    void Term();  // ends the device
    uint32_t GetDeviceId() const { return deviceId; }

    bool OpenPackFile(const char* path, const unsigned char* key, int keyLength);
    void ClosePackFile();
    bool IsPackOpen() const { return packOpen; }

    bool SetBasePath(const char* path) { return location.SetBasePath(path); }
    const CAkFileLocationBase& GetLocation() const { return location; }

    bool OpenByName(const char* name, NoxSound::OpenMode mode, const NoxSound::FileSystemFlags* flags,
                    NoxSound::FileDesc& out) override;
    bool OpenById(uint32_t fileId, NoxSound::OpenMode mode, const NoxSound::FileSystemFlags* flags,
                  NoxSound::FileDesc& out) override;
    bool Read(NoxSound::FileDesc& file, const NoxSound::TransferInfo& transfer, void* buffer) override;
    bool Write(NoxSound::FileDesc& file, const NoxSound::TransferInfo& transfer, const void* buffer) override;
    bool Close(NoxSound::FileDesc& file) override;
    uint32_t GetBlockSize(NoxSound::FileDesc& file) override;

    // Streams open now, from the assets and from the pack.
    int OpenAssetCount();
    int OpenPackEntryCount();

private:
    bool Open(const char* path, NoxSound::OpenMode mode, NoxSound::FileDesc& out);
    bool Seek(IIOStream* stream, uint64_t position);

    CAkFileLocationBase location;
    uint32_t deviceId;
    bool asyncOpen;
    FilePackStream pack;
    bool packOpen;
    Nox::Array<AssetStream*> assetStreams;
    Nox::Array<IIOStream*> packEntries;
    CriticalSection lock;
};
