/*
 * Drives a Scheduler by hand and reads from a log which functions ran and in what order. A
 * function is known by its owner's address together with its key, so two owners can share a key.
 * Functions may add and remove others while an update is under way.
 */
#include "platform/host/scheduler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Scheduler, RunsInRegistrationOrderAndReplacesInPlace) {
    host::Scheduler s;
    std::string log;
    int a = 0, b = 0;
    s.Schedule(&a, "x", [&](float) { log += "ax"; });
    s.Schedule(&b, "x", [&](float) { log += "bx"; });
    s.Schedule(&a, "y", [&](float) { log += "ay"; });
    s.Schedule(&a, "x", [&](float) { log += "AX"; });  // same owner and key: replaced, same place
    s.Update(0.016f);
    EXPECT_EQ(log, "AXbxay");
    EXPECT_EQ(s.GetCount(), 3);
    s.UnscheduleAll(&a);
    log.clear();
    s.Update(0.016f);
    EXPECT_EQ(log, "bx");
}

TEST(Scheduler, ChangesFromInsideAFunction) {
    host::Scheduler s;
    std::string log;
    int o = 0;
    s.Schedule(&o, "first", [&](float) {
        log += "1";
        s.Unschedule(&o, "second");                                     // does not run this frame
        s.Schedule(&o, "third", [&](float) { log += "3"; });              // runs from next frame
        for (int i = 0; i < 20; ++i)                                     // grows the list under the caller
            s.Schedule(&o, ("pad" + std::to_string(i)).c_str(), [](float) {});
    });
    s.Schedule(&o, "second", [&](float) { log += "2"; });
    s.Update(0.0f);
    EXPECT_EQ(log, "1");
    log.clear();
    s.Update(0.0f);
    // "first" schedules "third" again during this update. That replaces it in place, so it still
    // runs in the same pass, and only once.
    EXPECT_EQ(log, "13");
    // A function that unschedules itself is not called again.
    s.Schedule(&o, "once", [&](float) {
        log += "o";
        s.Unschedule(&o, "once");
    });
    log.clear();
    s.Update(0.0f);
    s.Update(0.0f);
    EXPECT_EQ(log, "13o13");
}

TEST(Scheduler, IntervalPassesTheElapsedTime) {
    host::Scheduler s;
    std::vector<float> got;
    int o = 0;
    s.Schedule(&o, "slow", [&](float dt) { got.push_back(dt); }, 0.25f);
    for (int i = 0; i < 6; ++i) s.Update(0.1f);
    ASSERT_EQ(got.size(), 2u);
    // Steps of 0.1 first pass 0.25 at the third update, so 0.3 is handed over. Counting then
    // restarts from zero: updates four to six give 0.3 again.
    EXPECT_NEAR(got[0], 0.3f, 1e-6);
    EXPECT_NEAR(got[1], 0.3f, 1e-6);
}

}  // namespace
