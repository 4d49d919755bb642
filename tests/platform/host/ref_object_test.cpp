/*
 * Follows an object from its first reference to its deletion: it starts at a count of one, Retain
 * adds one, and Release drops one and returns true when that deleted it. The destructor reports to
 * a counter outside the object, so a test can still read the result afterwards. The second test
 * does the same with eight threads at once.
 */
#include "platform/host/ref_object.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Counted : public host::RefObject {
public:
    explicit Counted(int* deletions) : deletions(deletions) {}

protected:
    // Protected, so test code cannot delete the object directly and must go through Release.
    ~Counted() override { ++*deletions; }

private:
    int* deletions;
};

TEST(RefObjectTest, LastReleaseDeletes) {
    int deletions = 0;
    Counted* object = new Counted(&deletions);
    EXPECT_EQ(object->RefCount(), 1);
    object->Retain();
    host::SafeRetain(object);
    EXPECT_EQ(object->RefCount(), 3);
    EXPECT_FALSE(object->Release());
    Counted* holder = object;
    host::SafeRelease(holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(object->Release());
    EXPECT_EQ(deletions, 1);
    host::SafeRetain(nullptr);
    host::SafeRelease(holder);  // already cleared: nothing
}

TEST(RefObjectTest, ThreadsSharingAnObjectDeleteItOnce) {
    int deletions = 0;
    Counted* object = new Counted(&deletions);
    const int kThreads = 8;
    const int kRounds = 10000;
    // Taken before any thread starts: with 1 + 8 references the count cannot reach zero while a
    // thread works.
    for (int i = 0; i < kThreads; ++i) object->Retain();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([object] {
            for (int i = 0; i < kRounds; ++i) {
                object->Retain();
                object->Release();
            }
            object->Release();
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(object->RefCount(), 1);
    EXPECT_EQ(deletions, 0);
    object->Release();
    EXPECT_EQ(deletions, 1);
}

}  // namespace
