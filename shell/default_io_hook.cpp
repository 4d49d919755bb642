/*
 * Serves the sound engine's file requests: a name or id becomes a path through location, and that
 * path is opened in the loaded pack or as an application asset. Open puts the stream pointer in
 * the descriptor's custom field and records it in packEntries or assetStreams. Read, Write and
 * Close take the pointer back from that field, and Close uses the two lists to learn how the
 * stream must be released. One lock spans each seek and the transfer after it, so another thread
 * cannot move the stream in between.
 */
#include "shell/default_io_hook.h"

#include "foundation/asset_stream.h"
#include "foundation/file_name.h"
#include "foundation/io_stream.h"

using namespace NoxSound;

CAkDefaultIOHookBlocking::CAkDefaultIOHookBlocking()
    : deviceId(kInvalidDevice), asyncOpen(false), packOpen(false) {}

CAkDefaultIOHookBlocking::~CAkDefaultIOHookBlocking() {
    // Streams the engine never closed.
    for (IIOStream* s : packEntries) pack.Close(s);
    // Assets are heap objects owned by this hook, so they are deleted as well as closed; pack
    // entries are only handed back to the pack.
    for (AssetStream* a : assetStreams) {
        a->Close(nullptr);
        delete a;
    }
}

bool CAkDefaultIOHookBlocking::Init(const DeviceSettings& settings, bool async) {
    if (settings.scheduler != SCHEDULER_BLOCKING) return false;
    asyncOpen = async;
    // kInvalidDevice marks failure here, so deviceId also tells Term whether there is a device to
    // destroy.
    deviceId = CreateDevice(settings, this);
    return deviceId != kInvalidDevice;
}

void CAkDefaultIOHookBlocking::Term() {
    if (deviceId != kInvalidDevice) DestroyDevice(deviceId);
    // Forgetting the id makes a second Term do nothing.
    deviceId = kInvalidDevice;
}

bool CAkDefaultIOHookBlocking::OpenPackFile(const char* path, const unsigned char* key, int keyLength) {
    CriticalSection::BlockLock guard(lock);
    // The flag follows the result of the load: after a failed load, later opens go to the assets.
    packOpen = pack.LoadFilePack(FileName(path), key, keyLength);
    return packOpen;
}

void CAkDefaultIOHookBlocking::ClosePackFile() {
    CriticalSection::BlockLock guard(lock);
    if (packOpen) pack.UnloadFilePack();
    packOpen = false;
}

bool CAkDefaultIOHookBlocking::OpenByName(const char* name, OpenMode mode, const FileSystemFlags* flags,
                                          FileDesc& out) {
    char path[CAkFileLocationBase::kMaxPath];
    // A path that does not fit stops here, before any stream is opened.
    return location.GetFullFilePath(name, flags, mode, path) && Open(path, mode, out);
}

bool CAkDefaultIOHookBlocking::OpenById(uint32_t fileId, OpenMode mode, const FileSystemFlags* flags,
                                        FileDesc& out) {
    char path[CAkFileLocationBase::kMaxPath];
    return location.GetFullFilePath(fileId, flags, mode, path) && Open(path, mode, out);
}

// Fills out only on success. The stream is listed before the lock is released, so Close can find
// it from any thread.
bool CAkDefaultIOHookBlocking::Open(const char* path, OpenMode mode, FileDesc& out) {
    CriticalSection::BlockLock guard(lock);
    IIOStream* stream = nullptr;
    if (packOpen) {
        // Nothing is written into, or read beside, an open pack.
        if (mode != OPEN_READ) return false;
        stream = pack.Open(FileName(path), IIOStream::STREAM_READ);
        if (stream == nullptr) return false;
        packEntries.Push(stream);
    } else {
        AssetStream* asset = new AssetStream();
        // Overwriting creates the file; the other modes open it, and a mode that is neither write
        // nor read-write falls back to reading.
        if (mode == OPEN_WRITE_OVERWRITE) {
            stream = asset->Create(FileName(path));
        } else {
            IIOStream::StreamAccess access = mode == OPEN_WRITE        ? IIOStream::STREAM_WRITE
                                             : mode == OPEN_READ_WRITE ? IIOStream::STREAM_READWRITE
                                                                       : IIOStream::STREAM_READ;
            stream = asset->Open(FileName(path), access);
        }
        // The asset is not in the list yet, so a failed open must delete it here.
        if (stream == nullptr || !stream->IsOpen()) {
            delete asset;
            return false;
        }
        assetStreams.Push(asset);
    }
    out.fileSize = stream->GetSize();
    out.deviceId = deviceId;
    // Stored as an IIOStream pointer, and it must be cast back to exactly that type: custom
    // carries no type of its own.
    out.custom = stream;
    return true;
}

// The caller must hold the lock. Position 0x7FFFFFFF passes the range test, while 0x80000000 is
// refused before the cast to int could turn it negative.
bool CAkDefaultIOHookBlocking::Seek(IIOStream* stream, uint64_t position) {
    // Our streams address 2 GB; a position beyond that cannot be one of ours.
    if ((position >> 31) != 0) return false;
    // Sequential transfers are already in place and skip the seek.
    if (int(position) == stream->GetOffset()) return true;
    return stream->Seek(int(position), IIOStream::STREAM_SEEK_BEGIN) == int(position);
}

bool CAkDefaultIOHookBlocking::Read(FileDesc& file, const TransferInfo& transfer, void* buffer) {
    CriticalSection::BlockLock guard(lock);
    IIOStream* stream = static_cast<IIOStream*>(file.custom);
    // The null test comes first because Seek uses the stream; the size limit keeps the casts to
    // int below from overflowing.
    if (stream == nullptr || transfer.size > 0x7FFFFFFFu || !Seek(stream, transfer.position)) return false;
    // A short read counts as failure: 1000 bytes for a request of 4096 gives false.
    return stream->Read(buffer, int(transfer.size)) == int(transfer.size);
}

bool CAkDefaultIOHookBlocking::Write(FileDesc& file, const TransferInfo& transfer, const void* buffer) {
    CriticalSection::BlockLock guard(lock);
    IIOStream* stream = static_cast<IIOStream*>(file.custom);
    if (stream == nullptr || transfer.size > 0x7FFFFFFFu || !Seek(stream, transfer.position)) return false;
    return stream->Write(buffer, int(transfer.size)) == int(transfer.size);
}

bool CAkDefaultIOHookBlocking::Close(FileDesc& file) {
    CriticalSection::BlockLock guard(lock);
    IIOStream* stream = static_cast<IIOStream*>(file.custom);
    // Membership in a list decides the way out: pack entries go back to the pack, assets are
    // closed and deleted.
    int at = packEntries.Find(stream);
    if (stream != nullptr && at >= 0) {
        pack.Close(stream);
        packEntries.Remove(at, 1);
        return true;
    }
    for (int i = 0; stream != nullptr && i < assetStreams.Count(); i++) {
        AssetStream* asset = assetStreams[i];
        // The list holds AssetStream pointers but custom holds the base pointer, so they are
        // compared as base pointers.
        if (static_cast<IIOStream*>(asset) != stream) continue;
        asset->Close(stream);
        delete asset;
        // Removing inside the loop is fine only because the function returns at once.
        assetStreams.Remove(i, 1);
        return true;
    }
    return false;
}

// Seek takes any byte position, so no alignment is asked of the engine.
uint32_t CAkDefaultIOHookBlocking::GetBlockSize(FileDesc&) { return 1; }

int CAkDefaultIOHookBlocking::OpenAssetCount() {
    CriticalSection::BlockLock guard(lock);
    return assetStreams.Count();
}

int CAkDefaultIOHookBlocking::OpenPackEntryCount() {
    CriticalSection::BlockLock guard(lock);
    return packEntries.Count();
}
