/*
 * Pins down how Nox::Array grows, edits and owns its elements, reading its count, capacity,
 * growStep and data fields directly as well as calling its methods. Growth comes first, with plain
 * ints and hand-set fields near INT_MAX. Editing follows, driven by tables of short strings. The
 * last tests use Tracked, whose static counters and heap-owned value reveal an element that is
 * lost, destroyed twice or read after its end. Those tests must call Tracked::Reset first, and
 * they keep their arrays in an inner scope so that the final count is taken after the destructors
 * have run.
 */
#include "foundation/array.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// ---------------------------------------------------------------- capacity

TEST(ArrayCapacity, DefaultIsEmptyAndDoublesFromOne) {
    Nox::Array<int> a;
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.growStep, 0);
    // Capacity after each push with no step: a full array doubles, so the third push needs 3 and
    // goes from 2 to 4, and the ninth goes from 8 to 16.
    const int expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(a.Push(i), i + 1);
        EXPECT_EQ(a.capacity, expected[i]) << "after push " << i;
    }
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a[i], i);
}

// One growth query: an array with this capacity and step is asked to hold request elements, and
// expected is the capacity it should choose.
struct CapacityCase {
    int capacity;
    int step;
    int request;
    int expected;
};

TEST(ArrayCapacity, CalculateNewCapacityTable) {
    // With step 0 the capacity doubles until it covers the request, so 3 asked for 7 goes 3, 6,
    // 12. Otherwise it rises by whole steps from the current capacity, not from a multiple of the
    // step: 5 with step 3 asked for 12 goes 8, 11, 14. A request that already fits, even 0,
    // returns the capacity unchanged.
    const CapacityCase cases[] = {
        {0, 0, 1, 1},   {0, 0, 5, 8},   {1, 0, 2, 2},    {3, 0, 4, 6},     {3, 0, 7, 12},
        {16, 0, 17, 32}, {4, 0, 4, 4},  {4, 0, 2, 4},    {4, 0, 0, 4},     {0, 4, 1, 4},
        {0, 4, 6, 8},   {4, 4, 5, 8},   {4, 4, 12, 12},  {5, 3, 12, 14},   {1, 1, 2, 2},
        {10, 1, 11, 11}, {8, 4, 8, 8},  {2, 5, 100, 102},
    };
    for (const CapacityCase& c : cases) {
        Nox::Array<int> a(c.capacity, c.step);
        ASSERT_EQ(a.capacity, c.capacity);
        EXPECT_EQ(a.CalculateNewCapacity(c.request), c.expected)
            << "capacity " << c.capacity << " step " << c.step << " request " << c.request;
        EXPECT_EQ(a.capacity, c.capacity) << "CalculateNewCapacity must not change the array";
    }
}

TEST(ArrayCapacity, StepGrowthBulkAndOneByOne) {
    Nox::Array<int> six;
    for (int i = 0; i < 6; ++i) six.Push(i);

    // A bulk push of 6 must end at the same capacity as six single pushes: two steps of 4 give 8,
    // not an exact 6.
    Nox::Array<int> bulk(0, 4);
    bulk.Push(six);
    EXPECT_EQ(bulk.count, 6);
    EXPECT_EQ(bulk.capacity, 8);

    Nox::Array<int> single(0, 4);
    const int expected[] = {4, 4, 4, 4, 8, 8};
    for (int i = 0; i < 6; ++i) {
        single.Push(i);
        EXPECT_EQ(single.capacity, expected[i]);
    }

    Nox::Array<int> repeated(0, 4);
    EXPECT_EQ(repeated.Push(7, 6), 6);
    EXPECT_EQ(repeated.capacity, 8);
    for (int v : repeated) EXPECT_EQ(v, 7);
}

// Unlike Push, EnsureCapacity ignores the growth rule: 4 asked for 10 becomes 10, where doubling
// would give 16.
TEST(ArrayCapacity, EnsureCapacityIsExact) {
    Nox::Array<int> a(4, 0);
    a.Push(1);
    a.EnsureCapacity(10);
    EXPECT_EQ(a.capacity, 10);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a[0], 1);

    // A smaller request must neither shrink the array nor move its block, so pointers into it stay
    // valid.
    Nox::Array<int> big(16, 0);
    int* before = big.data;
    big.EnsureCapacity(10);
    EXPECT_EQ(big.capacity, 16);
    EXPECT_EQ(big.data, before);
}

// Expand opens a gap without filling it. Expand(1, 2) moves the elements at 1 and 2 up to 3 and 4
// and leaves count at 3, so count does not yet cover the moved elements; counting the gap is left
// to the caller.
TEST(ArrayCapacity, ExpandGrowsByRuleAndKeepsCount) {
    Nox::Array<int> a;
    for (int i = 0; i < 3; ++i) a.Push(i);  // capacity 4
    a.Expand(1, 2);                            // needs 5 -> 8
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(a.capacity, 8);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[3], 1);
    EXPECT_EQ(a[4], 2);
}

// Growth near the int limit: the capacity fields are set by hand, so nothing
// of that size is ever allocated.
TEST(ArrayCapacity, GrowthStopsAtTheLargestCount) {
    const int kMax = INT_MAX;
    // Doubling 1 << 30 would overflow int, so one element more gives INT_MAX. Steps are capped
    // too: steps of 1000 reach 2147483000, short of the requested 2147483642, and the next step
    // would pass INT_MAX. A request of exactly 1 << 30 is still reached by plain doubling.
    const CapacityCase cases[] = {
        {0, 0, (1 << 30) + 1, kMax},      {1 << 30, 0, (1 << 30) + 1, kMax}, {0, 0, kMax, kMax},
        {0, 0, 1 << 30, 1 << 30},         {0, 1000, kMax - 5, kMax},         {1 << 30, 1 << 30, (1 << 30) + 1, kMax},
        {kMax - 1, 1, kMax, kMax},        {kMax - 1, 0, kMax, kMax},
    };
    for (const CapacityCase& c : cases) {
        Nox::Array<char> a;
        a.capacity = c.capacity;
        a.growStep = c.step;
        EXPECT_EQ(a.CalculateNewCapacity(c.request), c.expected)
            << "capacity " << c.capacity << " step " << c.step << " request " << c.request;
        // The capacity was never backed by storage, so it goes back to 0 before the destructor
        // sees the array.
        a.capacity = 0;
    }
    EXPECT_EQ(Nox::Array<char>::MaxCount(), kMax);
}

TEST(ArrayCapacity, GrowthPastTheLargestCountAddsNothing) {
    // a full array at the limit; data stays null, so any write would crash
    Nox::Array<int> a;
    a.count = a.capacity = INT_MAX;
    // A refused Push or Insert returns the old count, so a caller detects the failure by the count
    // not having risen.
    EXPECT_EQ(a.Push(7), INT_MAX);
    EXPECT_EQ(a.Push(), INT_MAX);
    EXPECT_EQ(a.Insert(0, 7), INT_MAX);
    EXPECT_FALSE(a.Expand(0, 1));
    EXPECT_TRUE(a.EnsureCapacity(INT_MAX));  // already there
    // Four places are left here, so pushing 5 would need INT_MAX + 1. The sum has to be checked
    // without overflowing, or it would turn negative and look as if it fits.
    a.count = a.capacity = INT_MAX - 4;
    EXPECT_EQ(a.Push(7, 5), INT_MAX - 4);  // count + n passes the int range
    EXPECT_EQ(a.Push(7, INT_MAX), INT_MAX - 4);
    EXPECT_EQ(a.count, INT_MAX - 4);
    EXPECT_EQ(a.capacity, INT_MAX - 4);
    EXPECT_EQ(a.data, nullptr);
    // Back to an empty state, which matches the null data when the destructor runs.
    a.count = a.capacity = 0;

    Nox::Array<int> small;
    small.Push(1);
    Nox::Array<int> huge;
    // Only the count is faked, so the size check has to come before any element of huge is read.
    huge.count = INT_MAX;
    EXPECT_EQ(small.Push(huge), 1);  // would need INT_MAX + 1
    huge.count = 0;
    EXPECT_EQ(small[0], 1);
}

// RemoveAll drops the elements but keeps the block for reuse, while Purge gives up the block as
// well. The growth step is a setting rather than storage, so it outlives a Purge.
TEST(ArrayCapacity, StorageKeptUntilPurge) {
    Nox::Array<int> a;
    for (int i = 0; i < 5; ++i) a.Push(i);
    a.RemoveAll();
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.capacity, 8);
    EXPECT_NE(a.data, nullptr);
    a.Purge();
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.capacity, 0);

    Nox::Array<int> stepped(0, 3);
    stepped.Push(1);
    stepped.Purge();
    EXPECT_EQ(stepped.growStep, 3);
}

// ---------------------------------------------------------------- editing

std::string Dump(const Nox::Array<char>& a) { return std::string(a.begin(), a.end()); }

// Pushing one character at a time fixes the spare room the edit cases start with: "abc" has
// capacity 4, so an insert shifts in place, while "abcd" is full and an insert has to grow.
Nox::Array<char> Make(const char* s) {
    Nox::Array<char> a;
    for (; *s; ++s) a.Push(*s);
    return a;
}

TEST(ArrayEdit, InsertRemovePopTable) {
    struct Case {
        const char* start;
        char op;  // i insert, r remove, p pop
        int at;
        int n;  // or the inserted character
        const char* expected;
    };
    // The inserts cover front, middle, end and an empty array. The removes cover a front run, a
    // tail run, the whole array and a count of 0, which changes nothing. The pop cases do not use
    // at.
    const Case cases[] = {
        {"abc", 'i', 0, 'x', "xabc"}, {"abc", 'i', 1, 'x', "axbc"}, {"abc", 'i', 3, 'x', "abcx"},
        {"abcd", 'i', 2, 'x', "abxcd"}, {"", 'i', 0, 'x', "x"},
        {"abc", 'r', 0, 1, "bc"},     {"abc", 'r', 1, 2, "a"},     {"abcde", 'r', 1, 2, "ade"},
        {"abc", 'r', 0, 3, ""},       {"abc", 'r', 1, 0, "abc"},   {"abc", 'p', 0, 1, "ab"},
        {"abc", 'p', 0, 3, ""},
    };
    for (const Case& c : cases) {
        Nox::Array<char> a = Make(c.start);
        if (c.op == 'i') {
            // Insert and Pop both return the count after the edit, hence the comparison with the
            // expected length.
            EXPECT_EQ(a.Insert(c.at, char(c.n)), int(strlen(c.expected)));
        } else if (c.op == 'r') {
            a.Remove(c.at, c.n);
        } else {
            EXPECT_EQ(a.Pop(c.n), int(strlen(c.expected)));
        }
        EXPECT_EQ(Dump(a), c.expected) << c.start << " " << c.op << " " << c.at << " " << c.n;
    }
}

// Copy construction takes over capacity and step, while assignment takes only the elements and
// keeps the target's own block size and step. Both give the target storage of its own.
TEST(ArrayEdit, CopyAndAssign) {
    Nox::Array<int> src(0, 3);
    for (int i = 0; i < 4; ++i) src.Push(i);  // capacity 6
    Nox::Array<int> copy(src);
    EXPECT_EQ(copy.capacity, 6);
    EXPECT_EQ(copy.growStep, 3);
    EXPECT_EQ(copy.count, 4);
    EXPECT_NE(copy.data, src.data);
    EXPECT_EQ(copy[3], 3);

    Nox::Array<int> dst(16, 0);
    dst.Push(99);
    dst = src;
    EXPECT_EQ(dst.count, 4);
    EXPECT_EQ(dst.capacity, 16) << "assignment never shrinks";
    EXPECT_EQ(dst.growStep, 0) << "assignment does not copy the step";
    EXPECT_EQ(dst[0], 0);

    // Assigning an array to itself must keep its elements; clearing the target before reading the
    // source would lose them.
    Nox::Array<int>& alias = dst;
    dst = alias;
    EXPECT_EQ(dst.count, 4);
    EXPECT_EQ(dst[3], 3);
}

TEST(ArrayEdit, FindAndLast) {
    Nox::Array<int> a;
    for (int v : {5, 7, 5}) a.Push(v);
    // With duplicates Find gives the lowest index, and it gives -1 when nothing matches.
    EXPECT_EQ(a.Find(5), 0);
    EXPECT_EQ(a.Find(7), 1);
    EXPECT_EQ(a.Find(8), -1);
    EXPECT_EQ(a.Last(), 5);
}

// Records whose constructor leaves a member alone still start from zero.
struct Partial {
    int set;
    // Not set by the constructor, so its value after Push() shows whether the slot was zeroed
    // first.
    int left;
    Partial() { set = 5; }
};

TEST(ArrayEdit, PushDefaultZeroFillsRecords) {
    Nox::Array<Partial> a;
    Partial garbage;
    // A nonzero pattern, so stale bytes in a reused slot cannot pass for zeroed ones.
    garbage.left = 0x5A5A5A5A;
    for (int i = 0; i < 4; ++i) a.Push(garbage);
    a.Pop(4);  // the slots keep the old bytes
    for (int i = 0; i < 4; ++i) {
        a.Push();
        EXPECT_EQ(a[i].set, 5);
        EXPECT_EQ(a[i].left, 0) << "slot " << i;
    }

    // A type without a constructor gets the same treatment: the reused slot held all ones and must
    // read 0.
    Nox::Array<uint64_t> plain;
    plain.Push(~0ull);
    plain.Pop();
    plain.Push();
    EXPECT_EQ(plain[0], 0u);
}

// ---------------------------------------------------------------- lifetime audit

// Counts its constructions and destructions and owns heap memory, so a lost,
// doubled or stale element shows up in the counts or under ASan.
struct Tracked {
    // Shared by all Tracked objects, temporaries included, so live() is only meaningful once the
    // temporaries of a statement are gone.
    static int constructed;
    static int destroyed;
    static int live() { return constructed - destroyed; }
    static void Reset() { constructed = destroyed = 0; }

    // Owned by this object alone. A copy allocates its own int, so two elements sharing one
    // pointer would mean a double delete.
    int* value;
    uint32_t magic;

    Tracked() : value(new int(-1)), magic(kAlive) { ++constructed; }
    explicit Tracked(int v) : value(new int(v)), magic(kAlive) { ++constructed; }
    // Reads the source through get(), so copying from an element that is already destroyed fails
    // the test.
    Tracked(const Tracked& o) : value(new int(o.get())), magic(kAlive) { ++constructed; }
    ~Tracked() {
        EXPECT_EQ(magic, kAlive) << "destroyed twice or never constructed";
        // Marked before the delete, so that a second destructor call or a late get() can notice
        // it.
        magic = kDead;
        delete value;
        ++destroyed;
    }
    Tracked& operator=(const Tracked&) = delete;  // the array never assigns elements
    bool operator==(const Tracked& o) const { return get() == o.get(); }
    int get() const {
        EXPECT_EQ(magic, kAlive);
        return *value;
    }

    static constexpr uint32_t kAlive = 0xA11FEu;
    static constexpr uint32_t kDead = 0xDEADu;
};
int Tracked::constructed = 0;
int Tracked::destroyed = 0;

// Goes through get(), so each comparison of the text also checks that the listed elements are
// alive.
std::string Values(const Nox::Array<Tracked>& a) {
    std::string s;
    for (const Tracked& t : a) s += std::to_string(t.get()) + ",";
    return s;
}

TEST(ArrayLifetime, EveryElementConstructedAndDestroyedOnce) {
    Tracked::Reset();
    {
        Nox::Array<Tracked> a;
        for (int i = 0; i < 5; ++i) a.Push(Tracked(i));  // grows 1, 2, 4, 8
        EXPECT_EQ(Tracked::live(), 5);
        a.Insert(0, Tracked(10));  // no growth: shifts up in place
        a.Insert(3, Tracked(11));
        a.Insert(7, Tracked(12));  // at count
        EXPECT_EQ(a.capacity, 8);
        // The array holds 8 of 8 here, so the ninth element doubles it to 16 while the elements
        // from index 2 on move up by one.
        a.Insert(2, Tracked(13));  // grows while opening the gap
        EXPECT_EQ(a.capacity, 16);
        EXPECT_EQ(Values(a), "10,0,13,1,11,2,3,4,12,");
        EXPECT_EQ(Tracked::live(), 9);

        a.Remove(1, 3);  // middle run
        EXPECT_EQ(Values(a), "10,11,2,3,4,12,");
        a.Remove(4, 2);  // the tail: a Pop
        EXPECT_EQ(Values(a), "10,11,2,3,");
        a.Pop();
        EXPECT_EQ(Tracked::live(), 3);

        a.Push();
        EXPECT_EQ(a.Last().get(), -1);
        a.Push(Tracked(20), 3);
        EXPECT_EQ(Values(a), "10,11,2,-1,20,20,20,");
        EXPECT_EQ(Tracked::live(), 7);

        Nox::Array<Tracked> b(a);
        EXPECT_EQ(Tracked::live(), 14);
        Nox::Array<Tracked> c;
        c.Push(Tracked(30));
        // The old 30 has to be destroyed before 7 copies take its place: 14 live elements become
        // 21, where a leak would give 22.
        c = b;
        EXPECT_EQ(Values(c), Values(a));
        EXPECT_EQ(Tracked::live(), 21);
        c.Push(a);
        EXPECT_EQ(Tracked::live(), 28);

        b.RemoveAll();
        EXPECT_EQ(Tracked::live(), 21);
        EXPECT_GT(b.capacity, 0);
        // c held its own 7 elements plus the 7 pushed from a, so 21 falls to 7, those of a alone.
        c.Purge();
        EXPECT_EQ(Tracked::live(), 7);
        c.Push(Tracked(40));  // usable after purge
        EXPECT_EQ(Tracked::live(), 8);
    }
    EXPECT_EQ(Tracked::live(), 0);
    EXPECT_EQ(Tracked::constructed, Tracked::destroyed);
}

// Here the elements own blocks themselves, so shifting or regrowing the outer array must leave
// exactly one owner for each inner block.
TEST(ArrayLifetime, ArraysOfArraysMoveWithoutLoss) {
    Tracked::Reset();
    {
        Nox::Array<Nox::Array<Tracked>> outer;
        for (int i = 0; i < 9; ++i) {
            outer.Push();
            // Inner array i holds i + 1 values, from i * 10 upwards, so a value tells which array
            // it came from.
            for (int j = 0; j <= i; ++j) outer.Last().Push(Tracked(i * 10 + j));
        }
        outer.Remove(0, 2);
        // After the removal outer[3] is the array built with i = 5, holding 50 to 55. It is copied
        // to index 1 although it lies in the range being shifted.
        outer.Insert(1, outer[3]);
        EXPECT_EQ(outer.count, 8);
        EXPECT_EQ(outer[1].count, 6);
        EXPECT_EQ(outer[1][5].get(), 55);
        EXPECT_EQ(outer[0][2].get(), 22);
    }
    EXPECT_EQ(Tracked::live(), 0);
}

// ---------------------------------------------------------------- values from the same array

TEST(ArraySelfReference, PushOwnElementWhileGrowing) {
    Tracked::Reset();
    {
        Nox::Array<Tracked> a;
        a.Push(Tracked(1));
        // The argument refers into the block that growth replaces, so Push must take the value
        // before the old block is gone.
        for (int i = 0; i < 6; ++i) a.Push(a[0]);  // each full push moves the block
        EXPECT_EQ(Values(a), "1,1,1,1,1,1,1,");
        a.Push(a.Last(), 5);  // grows 8 -> 16
        EXPECT_EQ(a.count, 12);
        EXPECT_EQ(a[11].get(), 1);
    }
    EXPECT_EQ(Tracked::live(), 0);
}

TEST(ArraySelfReference, InsertOwnElement) {
    Tracked::Reset();
    {
        Nox::Array<Tracked> a;
        for (int i = 0; i < 4; ++i) a.Push(Tracked(i));  // full: capacity 4
        a.Insert(0, a[3]);                               // grows
        EXPECT_EQ(Values(a), "3,0,1,2,3,");
        // Shifting up from index 1 leaves the old 2 in slot 4, where the reference still points.
        // Reading it only then would insert 2 instead of 3.
        a.Insert(1, a[4]);  // no growth: the source shifts before it is read
        EXPECT_EQ(Values(a), "3,3,0,1,2,3,");
        // The source is the very slot being opened, so its value 0 has to be found one place
        // higher after the shift.
        a.Insert(2, a[2]);
        EXPECT_EQ(Values(a), "3,3,0,0,1,2,3,");
    }
    EXPECT_EQ(Tracked::live(), 0);
}

TEST(ArraySelfReference, PushWholeArrayOntoItself) {
    Nox::Array<int> a;
    for (int i = 0; i < 4; ++i) a.Push(i);
    // The number to copy must be fixed at the start: a loop that followed the growing count would
    // never reach its end. The array is also full, so the source block moves.
    a.Push(a);
    ASSERT_EQ(a.count, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a[i], i % 4);

    Tracked::Reset();
    {
        Nox::Array<Tracked> t;
        t.Push(Tracked(7));
        // Both pushes start full, at 1 and at 2 elements, so copying and regrowing meet each time.
        t.Push(t);
        t.Push(t);
        EXPECT_EQ(Values(t), "7,7,7,7,");
    }
    EXPECT_EQ(Tracked::live(), 0);
}

}  // namespace
