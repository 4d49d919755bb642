/*
 * Checks formatting, tagging and thread behaviour of host::Log, either through a sink that records
 * into a Captured on the test's stack or through stderr when no sink is set. The sink is shared by
 * the whole process, so a test that installs one removes it before its Captured dies.
 */
#include "platform/host/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Captured {
    std::vector<std::string> tags;
    std::vector<std::string> lines;
};

// Takes no lock, so the threaded test holds only if Log calls the sink one line at a time.
void Capture(const char* tag, const char* line, void* user) {
    Captured* captured = static_cast<Captured*>(user);
    captured->tags.push_back(tag);
    captured->lines.push_back(line);
}

TEST(LogTest, FormatsWithTagAndAnyLength) {
    Captured captured;
    host::SetLogSink(Capture, &captured);
    host::Log("main", "started %d %s", 3, "times");
    // A null tag comes out as "host".
    host::Log(nullptr, "no tag");
    // The closing "|" shows that the tail of a long line isn't cut.
    std::string longText(5000, 'x');
    host::Log("long", "%s|", longText.c_str());
    host::SetLogSink(nullptr, nullptr);

    ASSERT_EQ(captured.lines.size(), 3u);
    EXPECT_EQ(captured.tags[0], "main");
    EXPECT_EQ(captured.lines[0], "started 3 times");
    EXPECT_EQ(captured.tags[1], "host");
    EXPECT_EQ(captured.lines[2], longText + "|");
}

TEST(LogTest, WritesTaggedLinesToStderr) {
    testing::internal::CaptureStderr();
    host::Log("main", "line %d", 1);
    host::Log("sound", "line %d", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[main] line 1\n[sound] line 2\n");
}

TEST(LogTest, LinesFromThreadsStayWhole) {
    Captured captured;
    host::SetLogSink(Capture, &captured);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) host::Log("t", "thread %d line %d", t, i);
        });
    for (std::thread& thread : threads) thread.join();
    host::SetLogSink(nullptr, nullptr);
    ASSERT_EQ(captured.lines.size(), 800u);
    // rfind from position 0 is a prefix test.
    for (const std::string& line : captured.lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

}  // namespace
