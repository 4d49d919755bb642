// IHash: the digest interface the save records and the resource pack check with.
#pragma once

class IHash {
public:
    virtual ~IHash() {}
    virtual void Initialize() = 0;
    virtual void Append(const unsigned char* data, unsigned length) = 0;
    // Every byte is XORed with mask before it is hashed.
    virtual void Append(const unsigned char* data, unsigned length, unsigned char mask) = 0;
    virtual void GenerateKey() = 0;
    virtual void GetKey(unsigned char* out) const = 0;
    virtual int GetKeyLength() const = 0;
    virtual int GetBlockSize() const = 0;
};
