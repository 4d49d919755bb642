// HashMap: a fixed number of buckets, each a Nox::Array of nodes held by value.
//
// Lookups return a handle (bucket << 16 | slot) that addresses a node directly,
// or -1 when the key is absent; so a map has at most 65,536 buckets and a
// bucket at most 65,535 nodes (slot 65,535 of the last bucket would read as
// -1): Insert of a new key into a full bucket adds nothing and returns -1. Handles stay valid until a node is removed from the
// same bucket or the map is purged or assigned.
//
// Accessors for other modules:
//   Find(key) -> handle or -1      Insert(key, value) -> handle (overwrites)
//   FindValue(key) -> V* or null   GetNode(h), GetValue(h)   (h must be valid)
//   BucketOf(h), SlotOf(h)         RemoveNode(h): later slots of that bucket move down
//   GetBucketCount(), Purge()
//
// Keys: const wchar_t* / const char* (the pointer is stored: the caller keeps
// the text alive and unchanged), CString (a copy is stored), unsigned numbers
// and enumerations. A null text key equals only another null key.
#pragma once

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/string_functions.h"

namespace Nox {

const uint32_t kFnvOffsetBasis = 0x811C9DC5u;
const uint32_t kFnvPrime = 0x01000193u;
const uint32_t kGoldenRatio32 = 0x9E3779B9u;  // spreads the low bits the bucket mask keeps

// 32-bit FNV-1a over the units, then times the golden ratio. Narrow bytes are
// sign-extended to 32 bits first. Null and empty texts give 0x4F93205D.
inline uint32_t HashText(const char* s, int n) {
    uint32_t h = kFnvOffsetBasis;
    for (int i = 0; i < n; ++i) h = (h ^ uint32_t(int32_t(static_cast<signed char>(s[i])))) * kFnvPrime;
    return h * kGoldenRatio32;
}

inline uint32_t HashText(const wchar_t* s, int n) {
    uint32_t h = kFnvOffsetBasis;
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<uint32_t>(s[i])) * kFnvPrime;
    return h * kGoldenRatio32;
}

inline uint32_t HashText(const char* s) { return HashText(s, s ? int(std::strlen(s)) : 0); }
inline uint32_t HashText(const wchar_t* s) { return HashText(s, s ? int(std::wcslen(s)) : 0); }
inline uint32_t HashNumber(uint32_t v) { return v * kGoldenRatio32; }

}  // namespace Nox

// How a key type hashes and compares. Key types without a specialisation do
// not compile.
template <typename K, typename Enable = void>
struct HashKeyTraits;

template <>
struct HashKeyTraits<const wchar_t*> {
    static uint32_t Hash(const wchar_t* k) { return Nox::HashText(k); }
    static bool Equal(const wchar_t* a, const wchar_t* b) {
        if (!a || !b) return a == b;
        return std::wcscmp(a, b) == 0;
    }
};

template <>
struct HashKeyTraits<const char*> {
    static uint32_t Hash(const char* k) { return Nox::HashText(k); }
    static bool Equal(const char* a, const char* b) {
        if (!a || !b) return a == b;
        return std::strcmp(a, b) == 0;
    }
};

template <>
struct HashKeyTraits<wchar_t*> : HashKeyTraits<const wchar_t*> {};
template <>
struct HashKeyTraits<char*> : HashKeyTraits<const char*> {};

template <typename T>
struct HashKeyTraits<CString<T>> {
    static uint32_t Hash(const CString<T>& k) { return Nox::HashText(k.GetBuffer(), k.GetLength()); }
    static bool Equal(const CString<T>& a, const CString<T>& b) { return a == b; }
};

template <typename K>
struct HashKeyTraits<K, typename std::enable_if<std::is_integral<K>::value || std::is_enum<K>::value>::type> {
    static uint32_t Hash(K k) { return Nox::HashNumber(static_cast<uint32_t>(k)); }
    static bool Equal(K a, K b) { return a == b; }
};

template <typename K, typename V>
struct hashnode {
    K key;
    V value;
};

template <typename K, typename V, typename Traits = HashKeyTraits<K>>
class HashMap {
public:
    typedef hashnode<K, V> Node;
    typedef Nox::Array<Node> Bucket;

    Nox::Array<Bucket> buckets;  // their number is fixed at construction
    int entryCount;              // bookkeeping only
    bool isPow2;
    uint32_t bucketMask;  // count - 1 when isPow2, else the count (a modulus)
    int collisions;       // bookkeeping only

    static constexpr int kNoHandle = -1;
    static constexpr int kMaxBuckets = 1 << 16;
    static constexpr int kMaxSlots = 0xFFFF;  // slots 0 .. 65,534: a handle never aliases or reads -1

    // bucketCount is kept within 1 .. 65,536.
    explicit HashMap(int bucketCount, int bucketCapacity = 0, int bucketStep = 0)
        : buckets(ClampBuckets(bucketCount), 1), entryCount(0), isPow2(false), bucketMask(0), collisions(0) {
        int n = ClampBuckets(bucketCount);
        for (int i = 0; i < n; ++i) {
            buckets.Push();
            buckets.Last().growStep = bucketStep;
            if (bucketCapacity > 0) buckets.Last().EnsureCapacity(bucketCapacity);
        }
        entryCount = n * (bucketCapacity > 0 ? bucketCapacity : 0);
        isPow2 = n >= 2 && (n & (n - 1)) == 0;
        bucketMask = isPow2 ? uint32_t(n - 1) : uint32_t(n);
    }

    HashMap& operator=(const HashMap& other) {
        if (this == &other) return *this;
        entryCount = other.entryCount;
        isPow2 = other.isPow2;
        bucketMask = other.bucketMask;
        collisions = other.collisions;
        if (buckets.count == other.buckets.count) {
            for (int i = 0; i < buckets.count; ++i) buckets[i] = other.buckets[i];
        } else {
            buckets.Purge();
            buckets.EnsureCapacity(other.buckets.count);
            for (int i = 0; i < other.buckets.count; ++i) buckets.Push(other.buckets[i]);
        }
        return *this;
    }

    // ------------------------------------------------------------ hashing

    static uint32_t Hash(const K& key) { return Traits::Hash(key); }

    int BucketIndex(const K& key) const {
        uint32_t h = Hash(key);
        return int(isPow2 ? (h & bucketMask) : (h % bucketMask));
    }

    // ------------------------------------------------------------ handles

    static int MakeHandle(int bucket, int slot) { return int((uint32_t(bucket) << 16) | (uint32_t(slot) & 0xFFFFu)); }
    static int BucketOf(int handle) { return int(uint32_t(handle) >> 16); }
    static int SlotOf(int handle) { return int(uint32_t(handle) & 0xFFFFu); }

    Node& GetNode(int handle) { return buckets[BucketOf(handle)][SlotOf(handle)]; }
    const Node& GetNode(int handle) const { return buckets[BucketOf(handle)][SlotOf(handle)]; }
    V& GetValue(int handle) { return GetNode(handle).value; }
    const V& GetValue(int handle) const { return GetNode(handle).value; }
    int GetBucketCount() const { return buckets.count; }

    // ------------------------------------------------------------ lookup

    // The oldest node whose key equals, or -1.
    int Find(const K& key) const {
        int b = BucketIndex(key);
        const Bucket& bucket = buckets[b];
        for (int i = 0; i < bucket.count; ++i)
            if (Traits::Equal(bucket[i].key, key)) return MakeHandle(b, i);
        return kNoHandle;
    }

    V* FindValue(const K& key) {
        int h = Find(key);
        return h == kNoHandle ? nullptr : &GetValue(h);
    }
    const V* FindValue(const K& key) const {
        int h = Find(key);
        return h == kNoHandle ? nullptr : &GetValue(h);
    }

    // A present key is stored again and its value overwritten (same handle);
    // a new key gets a node at the end of its bucket, or -1 when it is full.
    int Insert(const K& key, const V& value) {
        int h = Find(key);
        if (h != kNoHandle) {
            Node& node = GetNode(h);
            node.key = key;
            node.value = value;
            return h;
        }
        int b = BucketIndex(key);
        Bucket& bucket = buckets[b];
        if (bucket.count >= kMaxSlots) return kNoHandle;
        if (bucket.count == bucket.capacity) {
            // key or value may live in this bucket: copy them before it moves
            K keyCopy(key);
            V valueCopy(value);
            return Append(b, keyCopy, valueCopy);
        }
        return Append(b, key, value);
    }

    // Removes the node; later nodes of its bucket move down a slot.
    void RemoveNode(int handle) { buckets[BucketOf(handle)].Remove(SlotOf(handle), 1); }

    // Empties every bucket and frees its storage; the buckets stay.
    void Purge() {
        for (int i = 0; i < buckets.count; ++i) buckets[i].Purge();
        entryCount = 0;
    }

private:
    static int ClampBuckets(int n) { return n < 1 ? 1 : (n > kMaxBuckets ? kMaxBuckets : n); }

    int Append(int b, const K& key, const V& value) {
        Bucket& bucket = buckets[b];
        int before = bucket.count;
        if (bucket.Push() == before) return kNoHandle;  // no memory
        if (before > 0) ++collisions;
        Node& node = bucket.Last();
        node.key = key;
        node.value = value;
        ++entryCount;
        return MakeHandle(b, bucket.count - 1);
    }
};
