// CipherData<T>: a record kept enciphered in memory. Get deciphers the stored
// copy into a scratch copy and returns it; Set stores a whole record. The
// cipher is keyed once, at construction, with the record key; every Encrypt
// runs a copy of that state, so all calls use the same keystream and
// enciphering is its own inverse. It hides the record; it does not protect it.
#pragma once

#include <cstring>

#include "foundation/cipher_rc4.h"
#include "shell/record_key.h"

template <typename T>
class CipherData {
public:
    enum { SIZE = sizeof(T) };

    CipherData() {
        cipher.Initialize(GetRecordKey(), GetRecordKeyLength(), 0);
        ResetRecord(plain);
        ResetRecord(stored);
        Encrypt(stored);
    }
    virtual ~CipherData() {}

    // The deciphered record; shared: the next Get overwrites it.
    const T& Get() {
        plain = stored;
        Encrypt(plain);
        return plain;
    }
    void Set(const T& record) {
        plain = record;
        stored = record;
        Encrypt(stored);
    }

    void Encrypt(T& record) const { EncryptBytes(&record, SIZE); }
    // XORs the first n bytes with the record keystream (n at most SIZE).
    void EncryptBytes(void* bytes, int n) const {
        CipherRC4 copy = cipher;
        copy.Encrypt(bytes, unsigned(n));
    }

    // The enciphered bytes, as they go into the save file.
    const T& GetStored() const { return stored; }

private:
    CipherRC4 cipher;
    T plain;
    T stored;
};
