#include "foundation/array.h"

#include <gtest/gtest.h>

TEST(ArrayTest, DefaultDoublesFromOne) {
    Nox::Array<int> a;
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.capacity, 0);
    const int expected[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        a.Push(i);
        EXPECT_EQ(a.capacity, expected[i]);
    }
}
