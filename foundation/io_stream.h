// IIOStream, a byte stream, and IIOStreamCreator, a factory of named streams.
// Failures are results: null streams, false, 0 and short counts.
#pragma once

class FileName;

class IIOStream {
public:
    enum StreamAccess { STREAM_READ = 1, STREAM_WRITE = 2, STREAM_READWRITE = 3 };
    enum StreamSeek { STREAM_SEEK_BEGIN = 1, STREAM_SEEK_CURRENT = 2, STREAM_SEEK_END = 3 };

    virtual ~IIOStream() {}
    virtual const FileName& GetName() const = 0;
    virtual int Read(void* dst, int n) = 0;
    virtual int Write(const void* src, int n) = 0;
    virtual int Seek(int pos, StreamSeek mode) = 0;
    virtual int GetOffset() = 0;
    virtual int GetSize() = 0;
    virtual bool IsReadable() const = 0;
    virtual bool IsWritable() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsEndOfStream() = 0;
};

class IIOStreamCreator {
public:
    virtual ~IIOStreamCreator() {}
    virtual IIOStream* Open(const FileName& name, IIOStream::StreamAccess access) = 0;
    virtual bool Close(IIOStream* stream) = 0;
    virtual IIOStream* Create(const FileName& name) = 0;
    virtual bool Delete(const FileName& name) = 0;
    virtual bool Exists(const FileName& name) = 0;
    virtual bool Rename(const FileName& from, const FileName& to) = 0;
};
