#include "foundation/pack_key.h"

#include "foundation/cipher_rc4.h"

const unsigned char g_salt[256] = {
#include "pack_salt.inc"
};

namespace {

// Where in the salt the cipher key, the drop and the enciphered key lie.
const int kCipherKeyAt = 32;
const int kCipherKeyLength = 20;
const int kDropAt = 7;
const int kKeyAt = 128;

}  // namespace

void BuildPackKey(unsigned char* out) {
    CipherRC4 cipher;
    cipher.Initialize(g_salt + kCipherKeyAt, kCipherKeyLength, g_salt[kDropAt]);
    cipher.Encrypt(g_salt + kKeyAt, out, PACK_KEY_LENGTH);
}

void BuildPackKey(Nox::Array<unsigned char>& key) {
    key.RemoveAll();
    key.Push(0, PACK_KEY_LENGTH);
    BuildPackKey(key.data);
}

bool PackSaltIsDefault() { return NOX_PACK_SALT_IS_DEFAULT != 0; }
