/*
 * Checks the ownership and lookup rules of the Resources registry: Add takes ownership unless it
 * refuses, lookups match a name exactly, and removal goes by object. The tests fill the registry
 * with LoggedResource objects, whose destructor and Invalidate append to the shared g_events, so
 * the log can prove which deletions took place and in which order.
 */
#include "graphics/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/resource.h"

namespace {

std::vector<std::wstring> g_events;  // "~name" on delete, "!name" on Invalidate

class LoggedResource : public IResource {
public:
    explicit LoggedResource(const wchar_t* name) : IResource(Params(name)) {}
    // The base part still exists while this destructor runs, so GetName can be used here.
    ~LoggedResource() override { g_events.push_back(std::wstring(L"~") + GetName()); }
    void Invalidate() override { g_events.push_back(std::wstring(L"!") + GetName()); }

private:
    // Static, because it builds the argument of the base constructor, before there is an object to
    // call a member on.
    static ResourceParams Params(const wchar_t* name) {
        ResourceParams p;
        p.AddParam(L"name", name);
        p.AddParam(L"type", L"raw");
        return p;
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry = Resources::GetInstance();
        registry->Purge();
        // Cleared after Purge and not before, since deleting leftovers would write to the log.
        g_events.clear();
    }
    void TearDown() override { registry->Purge(); }
    Resources* registry = nullptr;
};

TEST_F(ResourcesTest, GetMatchesTheExactNameOnly) {
    LoggedResource* logo = new LoggedResource(L"Logo");
    ASSERT_TRUE(registry->Add(logo));
    EXPECT_EQ(registry->Get("Logo"), logo);
    EXPECT_EQ(registry->Get(L"Logo"), logo);
    EXPECT_EQ(registry->Get("logo"), nullptr);
    EXPECT_EQ(registry->Get("Logo "), nullptr);
    EXPECT_EQ(registry->Get(""), nullptr);
    EXPECT_EQ(registry->Get(static_cast<const char*>(nullptr)), nullptr);

    // A name too long for the lookup's stack buffer still converts whole.
    std::string longName(300, 'x');
    longName += "end";
    LoggedResource* big = new LoggedResource(std::wstring(longName.begin(), longName.end()).c_str());
    ASSERT_TRUE(registry->Add(big));
    // The name is 303 characters long. A lookup that cut it short would miss it, and its first 300
    // characters alone must not match.
    EXPECT_EQ(registry->Get(longName.c_str()), big);
    EXPECT_EQ(registry->Get(longName.substr(0, 300).c_str()), nullptr);
}

TEST_F(ResourcesTest, FirstAddWinsAndTheRefusedStaysTheCallers) {
    LoggedResource* first = new LoggedResource(L"tex");
    LoggedResource* second = new LoggedResource(L"tex");
    EXPECT_TRUE(registry->Add(first));
    EXPECT_FALSE(registry->Add(second));
    EXPECT_FALSE(registry->Add(first));  // the same object twice
    EXPECT_FALSE(registry->Add(nullptr));
    EXPECT_EQ(registry->GetResourceCount(), 1);
    EXPECT_EQ(registry->Get("tex"), first);
    // No deletion is logged, so the refused Add left second alive and the test has to delete it.
    EXPECT_TRUE(g_events.empty());
    delete second;
    EXPECT_EQ(registry->Get("tex"), first);
}

TEST_F(ResourcesTest, PurgeDeletesInRegistrationOrderAndEmptiesTheMap) {
    // The names are neither sorted nor grouped by case, so the expected log fits the order of
    // registration and no sorted one.
    const wchar_t* names[] = {L"c", L"a", L"b", L"A"};
    for (const wchar_t* n : names) registry->Add(new LoggedResource(n));
    registry->Invalidate();
    registry->Purge();
    EXPECT_EQ(g_events, (std::vector<std::wstring>{L"!c", L"!a", L"!b", L"!A", L"~c", L"~a", L"~b", L"~A"}));
    EXPECT_EQ(registry->GetResourceCount(), 0);
    EXPECT_EQ(registry->Get("a"), nullptr);
    // The names are free again.
    LoggedResource* again = new LoggedResource(L"a");
    EXPECT_TRUE(registry->Add(again));
    EXPECT_EQ(registry->Get("a"), again);
}

TEST_F(ResourcesTest, RemoveAndDeleteOnlyTouchesRegisteredResources) {
    LoggedResource* kept = new LoggedResource(L"font");
    LoggedResource* stray = new LoggedResource(L"font");  // same name, never registered
    LoggedResource* gone = new LoggedResource(L"gone");
    registry->Add(kept);
    registry->Add(gone);

    // stray shares its name with a registered resource but is another object. Removal by name
    // would delete kept here, so the registry has to compare addresses.
    registry->RemoveAndDelete(stray);
    registry->RemoveAndDelete(nullptr);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(registry->Get("font"), kept);
    EXPECT_EQ(registry->GetResourceCount(), 2);

    registry->RemoveAndDelete(gone);
    EXPECT_EQ(g_events, std::vector<std::wstring>{L"~gone"});
    EXPECT_EQ(registry->Get("gone"), nullptr);
    EXPECT_EQ(registry->GetResourceCount(), 1);
    // gone points at freed memory by now, so its address may be compared but its name must not be
    // read.
    registry->RemoveAndDelete(gone);  // no longer registered: not deleted twice
    EXPECT_EQ(g_events.size(), 1u);

    // Remove hands the resource back without deleting it.
    registry->Remove(stray);
    EXPECT_EQ(registry->Get("font"), kept);
    registry->Remove(kept);
    EXPECT_EQ(registry->Get("font"), nullptr);
    EXPECT_EQ(registry->GetResourceCount(), 0);
    EXPECT_EQ(g_events.size(), 1u);
    delete kept;
    delete stray;
}

TEST_F(ResourcesTest, ManyNamesInOneBucketStayFindable) {
    // More names than buckets force shared buckets; removal moves later nodes.
    std::vector<LoggedResource*> all;
    for (int i = 0; i < 3000; ++i) {
        all.push_back(new LoggedResource(std::to_wstring(i).c_str()));
        ASSERT_TRUE(registry->Add(all.back()));
    }
    // Deletes the 1500 even names. An odd name lost while a neighbour in its bucket is unlinked
    // would come back as null in the loop below.
    for (int i = 0; i < 3000; i += 2) registry->RemoveAndDelete(all[size_t(i)]);
    for (int i = 0; i < 3000; ++i) {
        IResource* want = (i % 2) ? all[size_t(i)] : nullptr;
        ASSERT_EQ(registry->Get(std::to_string(i).c_str()), want) << i;
    }
    EXPECT_EQ(registry->GetResourceCount(), 1500);
}

}  // namespace
