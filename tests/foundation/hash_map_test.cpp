/*
 * Tests a bucketed hash map from the hash of one key up to copies of whole maps. A key is hashed,
 * the hash is reduced to a bucket by mask or modulus, and the bucket's array is searched for the
 * key. The result is an int handle with the bucket in the upper 16 bits and the slot in the lower
 * 16, or -1 for none. Handles are positions, so they depend on the order of inserts and removals.
 * Many checks read the map's own fields and buckets beside its methods.
 */
#include "foundation/hash_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The last factor in the hashes below. Products wrap modulo 2^32 in uint32_t, so expected values
// can be computed in place. The factor is odd, so different 32-bit inputs keep different products.
const uint32_t kGolden = 0x9E3779B9u;

// ---------------------------------------------------------------- hashing

TEST(HashText, PublishedFnv1aVectorsTimesGolden) {
    // FNV-1a 32-bit reference values (Fowler, Noll, Vo test suite).
    struct Case {
        const char* text;
        uint32_t fnv1a;
    };
    const Case cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        {"chongo was here!\n", 0xd49930d5u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Nox::HashText(c.text), c.fnv1a * kGolden) << c.text;
        // Widens one char at a time, which is enough because the texts are plain ASCII. Narrow,
        // wide and CString keys with the same text must hash alike.
        std::wstring wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(Nox::HashText(wide.c_str()), c.fnv1a * kGolden) << "wide " << c.text;
        EXPECT_EQ(HashKeyTraits<CString<wchar_t>>::Hash(CString<wchar_t>(wide.c_str())), c.fnv1a * kGolden);
    }
}

TEST(HashText, NullEmptyAndHighUnits) {
    // Null and empty texts run no hashing round, so both give the FNV start value 0x811C9DC5 times
    // kGolden, which wraps to 0x4F93205D.
    EXPECT_EQ(Nox::HashText(static_cast<const wchar_t*>(nullptr)), 0x4F93205Du);
    EXPECT_EQ(Nox::HashText(L""), 0x4F93205Du);
    EXPECT_EQ(Nox::HashText(static_cast<const char*>(nullptr)), 0x4F93205Du);
    EXPECT_EQ(Nox::HashText("A"), Nox::HashText(L"A"));
    // One round written out: xor with the unit, 65 for A, then multiply by the FNV prime, and
    // kGolden only once at the end.
    EXPECT_EQ(Nox::HashText("A"), ((0x811C9DC5u ^ 65u) * 0x01000193u) * kGolden);

    // A narrow byte 0xE9 counts as 0xFFFFFFE9, like the wide unit of that value.
    const wchar_t extended[] = {wchar_t(0xFFFFFFE9u), 0};
    EXPECT_EQ(Nox::HashText("\xE9"), Nox::HashText(extended));
    EXPECT_EQ(Nox::HashText("\xE9"), ((0x811C9DC5u ^ 0xFFFFFFE9u) * 0x01000193u) * kGolden);
    // The wide unit here is plain 0xE9 without the upper bits set, so it enters the xor as a
    // different number than the narrow byte.
    EXPECT_NE(Nox::HashText("\xE9"), Nox::HashText(L"\u00e9"));
}

enum Material { kStone = 3, kGlass = 7 };

TEST(HashText, NumbersAndEnumsTimesGolden) {
    EXPECT_EQ(HashKeyTraits<uint32_t>::Hash(0u), 0u);
    EXPECT_EQ(HashKeyTraits<uint32_t>::Hash(1u), kGolden);
    // 0xFFFFFFFF equals -1 modulo 2^32, so the product is the negated factor.
    EXPECT_EQ(HashKeyTraits<uint32_t>::Hash(0xFFFFFFFFu), 0u - kGolden);
    EXPECT_EQ(HashKeyTraits<Material>::Hash(kGlass), 7u * kGolden);
}

// ---------------------------------------------------------------- buckets

TEST(HashMapBuckets, MaskOrModulus) {
    struct Case {
        int buckets;
        bool pow2;
        uint32_t mask;
    };
    // A power of two stores count - 1 as its mask, 64 giving 63; other counts store the count
    // itself as divisor. One bucket is treated as the second kind, and hash % 1 always gives
    // bucket 0.
    const Case cases[] = {{1, false, 1}, {2, true, 1}, {64, true, 63}, {100, false, 100}, {4096, true, 4095}};
    for (const Case& c : cases) {
        HashMap<uint32_t, int> map(c.buckets);
        EXPECT_EQ(map.GetBucketCount(), c.buckets);
        EXPECT_EQ(map.isPow2, c.pow2) << c.buckets;
        EXPECT_EQ(map.bucketMask, c.mask) << c.buckets;
        for (uint32_t key : {0u, 1u, 2u, 77u, 123456u, 0xFFFFFFFFu}) {
            uint32_t h = key * kGolden;
            int expected = int(c.pow2 ? (h & (uint32_t(c.buckets) - 1)) : (h % uint32_t(c.buckets)));
            EXPECT_EQ(map.BucketIndex(key), expected) << c.buckets << " buckets, key " << key;
            // The insert must land in the bucket that BucketIndex gave beforehand, or a later Find
            // would search the wrong one.
            int handle = map.Insert(key, int(key));
            EXPECT_EQ(map.BucketOf(handle), expected);
        }
    }
}

TEST(HashMapBuckets, SequentialNumbersSpreadOverPowerOfTwoBuckets) {
    HashMap<uint32_t, int> map(64);
    for (uint32_t k = 0; k < 64; ++k) map.Insert(k, 0);
    int fullest = 0;
    for (const auto& bucket : map.buckets) fullest = bucket.count > fullest ? bucket.count : fullest;
    // The mask keeps the low six bits, where kGolden acts as the odd factor 57. Multiplying by an
    // odd number permutes the values modulo 64, so these 64 keys take one bucket each and the
    // limit of 3 leaves slack.
    EXPECT_LE(fullest, 3);
}

TEST(HashMapBuckets, ConstructionAndCounters) {
    HashMap<uint32_t, int> map(8, 4, 2);
    // 8 buckets with room for 4 nodes give 32 before any key is stored, so entryCount must not be
    // read as the number of keys.
    EXPECT_EQ(map.entryCount, 32);
    for (const auto& bucket : map.buckets) {
        EXPECT_EQ(bucket.capacity, 4);
        EXPECT_EQ(bucket.growStep, 2);
    }
    EXPECT_EQ(map.buckets.capacity, 8);
    EXPECT_EQ(map.buckets.growStep, 1);

    HashMap<uint32_t, int> one(1);
    one.Insert(1, 1);
    one.Insert(2, 2);
    one.Insert(3, 3);
    one.Insert(2, 20);  // present: no new node, no collision
    EXPECT_EQ(one.entryCount, 3);
    // Keys 2 and 3 each met an occupied bucket when they were added; key 1 found it empty and the
    // repeated 2 added nothing.
    EXPECT_EQ(one.collisions, 2);
    EXPECT_EQ(one.buckets[0].count, 3);

    HashMap<uint32_t, int> clamped(0);
    // A count of 0 is raised to 1, since a modulus by zero would be undefined.
    EXPECT_EQ(clamped.GetBucketCount(), 1);
    clamped.Insert(5, 5);
    EXPECT_NE(clamped.Find(5), -1);
}

// ---------------------------------------------------------------- handles

TEST(HashMapHandles, BucketAndSlotLayout) {
    HashMap<uint32_t, int> map(64);
    int slot = 0;
    int last = -1;
    // Tries keys in order until four of them fall into bucket 5. They take slots 0 to 3, so the
    // last handle is 5 * 65536 + 3 = 0x00050003.
    for (uint32_t k = 0; slot < 4; ++k) {
        if (map.BucketIndex(k) != 5) continue;
        last = map.Insert(k, slot++);
    }
    EXPECT_EQ(last, 0x00050003);
    EXPECT_EQ(map.BucketOf(last), 5);
    EXPECT_EQ(map.SlotOf(last), 3);
    EXPECT_EQ(map.GetValue(last), 3);
    // Bucket 65535 with slot 65535 would be the same int as the not-found value. Stopping each
    // bucket at kMaxSlots nodes, slots 0 to 65534, keeps that handle from being given out.
    EXPECT_EQ(map.MakeHandle(65535, 65535), int(0xFFFFFFFFu));  // the top corner collides with -1
}

// A slot must fit the handle's 16 bits: a full bucket takes no new key
// (the bucket is filled by hand, which is quicker than 65,535 inserts).
TEST(HashMapHandles, FullBucketRefusesNewKeys) {
    HashMap<uint32_t, int> map(1);
    HashMap<uint32_t, int>::Bucket& bucket = map.buckets[0];
    for (uint32_t k = 0; k < uint32_t(map.kMaxSlots); ++k) {
        // Push makes the slot first, then Last fills it. This goes around Insert, so entryCount
        // does not follow, and the test below only compares it with its value before the refused
        // insert.
        bucket.Push();
        bucket.Last().key = k;
        bucket.Last().value = int(k);
    }
    int entries = map.entryCount;
    // 70000 lies outside the keys 0 to 65534 filled in above, so it is a new key and has no slot
    // to take.
    EXPECT_EQ(map.Insert(70000u, 7), -1);
    EXPECT_EQ(map.Find(70000u), -1);
    EXPECT_EQ(bucket.count, map.kMaxSlots);
    EXPECT_EQ(map.entryCount, entries);
    EXPECT_EQ(map.GetValue(map.Find(0u)), 0) << "slot 0 unchanged";
    // keys already present are still found and overwritten in place
    int h = map.Insert(65534u, -5);
    EXPECT_EQ(h, map.MakeHandle(0, 65534));
    EXPECT_EQ(map.GetValue(h), -5);
    EXPECT_EQ(map.GetValue(map.Find(1u)), 1);
}

TEST(HashMapHandles, InsertTwiceKeepsOneNode) {
    HashMap<const wchar_t*, int> map(16);
    std::wstring a = L"brick";
    std::wstring b = L"brick";  // equal text, other pointer
    int h1 = map.Insert(a.c_str(), 1);
    int entries = map.entryCount;
    int h2 = map.Insert(b.c_str(), 2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(map.entryCount, entries);
    EXPECT_EQ(map.buckets[map.BucketOf(h1)].count, 1);
    EXPECT_EQ(map.GetValue(h1), 2);
    // The map holds the pointer and not a copy of the text, and the second insert replaces it. The
    // text behind the latest pointer must therefore live as long as the node.
    EXPECT_EQ(map.GetNode(h1).key, b.c_str()) << "the key is stored again";
    ASSERT_NE(map.FindValue(L"brick"), nullptr);
    EXPECT_EQ(*map.FindValue(L"brick"), 2);
    EXPECT_EQ(map.FindValue(L"block"), nullptr);
    EXPECT_EQ(map.Find(L"Brick"), -1) << "keys are case-sensitive";
}

TEST(HashMapHandles, RemoveNodeMovesLaterSlotsDown) {
    HashMap<uint32_t, int> map(1);
    for (uint32_t k = 0; k < 4; ++k) map.Insert(k, int(k) * 10);
    // Key 2 moves from slot 1 + 1 down to slot 1. Handles saved for later slots of the same bucket
    // go stale after a removal and must be looked up again.
    map.RemoveNode(map.Find(1));
    EXPECT_EQ(map.Find(1), -1);
    EXPECT_EQ(map.Find(2), map.MakeHandle(0, 1));
    EXPECT_EQ(map.GetValue(map.Find(3)), 30);
}

// ---------------------------------------------------------------- keys

TEST(HashMapKeys, NullAndEmptyTextsAreDifferentKeys) {
    HashMap<const wchar_t*, int> map(64);
    int hNull = map.Insert(nullptr, 1);
    int hEmpty = map.Insert(L"", 2);
    // With equal hashes both keys share a bucket, so only the key comparison tells them apart, and
    // it has to deal with null before it reads any characters.
    EXPECT_EQ(map.BucketOf(hNull), map.BucketOf(hEmpty)) << "both hash to 0x4F93205D";
    EXPECT_NE(hNull, hEmpty);
    EXPECT_EQ(map.GetValue(map.Find(nullptr)), 1);
    EXPECT_EQ(map.GetValue(map.Find(L"")), 2);

    HashMap<const char*, int> narrow(64);
    narrow.Insert("", 5);
    EXPECT_EQ(narrow.Find(nullptr), -1) << "a null key must not match a stored text";
    narrow.Insert(nullptr, 6);
    EXPECT_EQ(narrow.GetValue(narrow.Find(nullptr)), 6);
    EXPECT_EQ(narrow.GetValue(narrow.Find("")), 5);
}

TEST(HashMapKeys, StringKeysAreCopied) {
    HashMap<CString<wchar_t>, int> map(1024);
    CString<wchar_t> name(L"Resources/Startup");
    map.Insert(name, 7);
    // Reassigning the caller's string must not reach the stored key: the old text is still found
    // and the new one is not.
    name = L"changed";
    EXPECT_EQ(map.GetValue(map.Find(CString<wchar_t>(L"Resources/Startup"))), 7);
    EXPECT_EQ(map.Find(name), -1);
}

TEST(HashMapKeys, EnumKeys) {
    HashMap<Material, int> map(128);
    map.Insert(kStone, 1);
    map.Insert(kGlass, 2);
    EXPECT_EQ(map.GetValue(map.Find(kGlass)), 2);
    EXPECT_EQ(map.GetValue(map.Find(kStone)), 1);
}

// ---------------------------------------------------------------- life cycle

TEST(HashMapLife, PurgeThenReuse) {
    HashMap<CString<char>, CString<char>> map(4);
    for (const char* k : {"a", "b", "c", "d", "e"}) map.Insert(CString<char>(k), CString<char>(k));
    // Purge gives back the node storage of each bucket but keeps the four buckets, so the map
    // takes inserts again without being set up anew.
    map.Purge();
    EXPECT_EQ(map.entryCount, 0);
    EXPECT_EQ(map.GetBucketCount(), 4);
    for (const char* k : {"a", "b", "c", "d", "e"}) EXPECT_EQ(map.Find(CString<char>(k)), -1);
    for (const auto& bucket : map.buckets) EXPECT_EQ(bucket.data, nullptr);
    int h = map.Insert(CString<char>("b"), CString<char>("again"));
    EXPECT_STREQ(map.GetValue(h).c_str(), "again");
}

TEST(HashMapLife, AssignmentWithSameAndOtherBucketCounts) {
    HashMap<CString<wchar_t>, int> src(16);
    for (int i = 0; i < 40; ++i) {
        CString<wchar_t> key;
        key.Format(L"key%d", i);
        src.Insert(key, i);
    }

    HashMap<CString<wchar_t>, int> same(16);
    // A leftover key in the target shows whether assignment replaces the old content or merely
    // adds to it.
    same.Insert(CString<wchar_t>(L"stale"), -1);
    same = src;
    HashMap<CString<wchar_t>, int> other(5);
    // The target starts with 5 buckets and a modulus. It must take over the count of 16 and the
    // mask 15 along with the nodes, or lookups would go to the wrong buckets.
    other = src;
    for (HashMap<CString<wchar_t>, int>* copy : {&same, &other}) {
        EXPECT_EQ(copy->GetBucketCount(), 16);
        EXPECT_EQ(copy->entryCount, src.entryCount);
        EXPECT_EQ(copy->collisions, src.collisions);
        EXPECT_TRUE(copy->isPow2);
        EXPECT_EQ(copy->bucketMask, 15u);
        EXPECT_EQ(copy->Find(CString<wchar_t>(L"stale")), -1);
        for (int i = 0; i < 40; ++i) {
            CString<wchar_t> key;
            key.Format(L"key%d", i);
            int h = copy->Find(key);
            ASSERT_NE(h, -1) << i;
            EXPECT_EQ(copy->GetValue(h), i);
            // Equal handles mean that both the bucket and the slot order survived the copy.
            EXPECT_EQ(h, src.Find(key));
        }
    }
    // Clearing the target before copying would destroy the source here, as they are the same map.
    src = src;
    EXPECT_EQ(src.GetValue(src.Find(CString<wchar_t>(L"key7"))), 7);
}

TEST(HashMapLife, InsertingAValueOfTheSameBucket) {
    // Every insert into the one bucket may move it; the value read from it must survive.
    HashMap<uint32_t, CString<wchar_t>> map(1);
    int first = map.Insert(0, CString<wchar_t>(L"a value long enough to own its storage"));
    // The handle stays valid throughout: it names bucket 0, slot 0, and new keys are added behind
    // it. Only the storage it leads to may move, so the handle is resolved again on each pass.
    for (uint32_t k = 1; k < 20; ++k) map.Insert(k, map.GetValue(first));
    for (uint32_t k = 0; k < 20; ++k)
        EXPECT_TRUE(map.GetValue(map.Find(k)) == L"a value long enough to own its storage") << k;
}

}  // namespace
