/*
 * Checks how names are resolved to files below the asset root, how that root is found, and where
 * the writable folder lies. The root, the search paths and the data folder are process-wide
 * settings, as are the environment and the current folder, so the tests put back what they change.
 * Lookups answer relative to the root, or with an empty string when no file matches, while the
 * writable path comes out absolute with a slash at its end.
 */
#include "platform/host/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// An asset root whose own path contains "assets/", as the real one does, so a
// result that leaks the root shows up.
class FullPathTest : public ::testing::Test {
protected:
    // Builds the collisions the lookups need: default.vert lies in both search folders but not in
    // the root, both.txt in the root and in shaders, and folder.vert is a directory with a file's
    // name.
    void SetUp() override {
        root = temp.File("game/assets/");
        ASSERT_TRUE(temp.Write("game/assets/media.pack", "pack"));
        ASSERT_TRUE(temp.Write("game/assets/shaders/default.vert", "vert"));
        ASSERT_TRUE(temp.Write("game/assets/cube/default.vert", "cube copy"));
        ASSERT_TRUE(temp.Write("game/assets/cube/face.png", "png"));
        ASSERT_TRUE(temp.Write("game/assets/both.txt", "root copy"));
        ASSERT_TRUE(temp.Write("game/assets/shaders/both.txt", "shader copy"));
        ASSERT_TRUE(temp.MakeDir("game/assets/shaders/folder.vert"));
        host::SetAssetRoot(root);
        host::SetSearchPaths({"cube", "shaders"});
    }
    void TearDown() override {
        // Later tests would otherwise look in a folder that temp has deleted.
        host::ClearSearchPaths();
        host::SetAssetRoot("");
    }
    test::TempDir temp;
    std::string root;
};

TEST_F(FullPathTest, LooksAtRootThenSearchPathsInOrderAndAnswersRelative) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"media.pack", "media.pack"},                  // root
        {"assets/media.pack", "media.pack"},           // optional prefix dropped
        {"face.png", "cube/face.png"},                 // first search path
        {"default.vert", "cube/default.vert"},         // earlier search path wins
        {"both.txt", "both.txt"},                      // root wins over search paths
        {"shaders/default.vert", "shaders/default.vert"},
        {"missing.txt", ""},
        {"", ""},
        {"folder.vert", ""},                           // folders are not files
        {"shaders", ""},
    };
    for (const Case& c : cases) {
        std::string found = host::FullPathForFilename(c.name);
        EXPECT_EQ(found, c.expected) << c.name;
        EXPECT_EQ(found.find("assets/"), std::string::npos) << c.name;
        // The answer is relative, so joined to the root it must name something that exists.
        if (!found.empty()) {
            struct stat info;
            EXPECT_EQ(stat((root + found).c_str(), &info), 0) << "result opens below the root: " << found;
        }
    }
}

TEST_F(FullPathTest, SearchPathsKeepOrderWithoutDuplicates) {
    // "cube" is stored as "cube/", so this is a duplicate and keeps its first place.
    host::AddSearchPath("cube/");
    host::AddSearchPath("extra");
    std::vector<std::string> expected = {"cube/", "shaders/", "extra/"};
    EXPECT_EQ(host::SearchPaths(), expected);
    // Setting replaces the whole list: with cube gone, the shaders copy is found. With no search
    // paths at all nothing is, as the root itself has no default.vert.
    host::SetSearchPaths({"shaders"});
    EXPECT_EQ(host::FullPathForFilename("default.vert"), "shaders/default.vert");
    host::ClearSearchPaths();
    EXPECT_EQ(host::FullPathForFilename("default.vert"), "");
}

// An absolute name skips the search and comes back unchanged, or empty when there is no such file.
TEST_F(FullPathTest, AbsoluteNamesAreKeptWhenTheFileExists) {
    std::string absolute = root + "media.pack";
    EXPECT_EQ(host::FullPathForFilename(absolute), absolute);
    EXPECT_EQ(host::FullPathForFilename(root + "nothing"), "");
}

// One test, so no parallel run sees the folder it makes beside the executable.
TEST(AssetRootTest, SetterThenBesideTheExecutableThenInstalled) {
    // The missing slash at the end is added, so callers can append a relative name directly.
    host::SetAssetRoot("/some/where");
    EXPECT_EQ(host::AssetRoot(), "/some/where/");

    std::string exeDir = host::ExecutableDirectory();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_EQ(exeDir.back(), '/');
    std::string beside = exeDir + "assets";
    // Fails harmlessly when nothing is there, and rmdir only removes an empty folder.
    rmdir(beside.c_str());  // left over from an interrupted run
    // An empty root brings back the automatic choice: assets beside the executable if that folder
    // exists, otherwise the installed one.
    host::SetAssetRoot("");
    EXPECT_EQ(host::AssetRoot(), host::InstalledAssetRoot());
    EXPECT_EQ(host::InstalledAssetRoot().back(), '/');

    ASSERT_EQ(mkdir(beside.c_str(), 0777), 0);
    // Stored before the folder is removed, so a failed expectation leaves nothing beside the
    // executable.
    std::string found = host::AssetRoot();
    rmdir(beside.c_str());
    EXPECT_EQ(found, beside + "/");
}

// Restores one environment variable when the test ends.
class ScopedEnv {
public:
    // A null value unsets the variable. The old text is copied before the change because setenv
    // may invalidate what getenv returned. Only the pointer of name is kept, so it must outlive
    // the object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        if (old) oldValue = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // hadOld tells a variable that was unset from one that was empty, which oldValue alone
        // could not.
        if (hadOld) setenv(name, oldValue.c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    bool hadOld;
    std::string oldValue;
};

TEST(WritablePathTest, FollowsXdgDataHomeElseHome) {
    // A data folder that is set would win over both variables, so it is cleared first.
    host::SetDataDir("");
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(host::WritablePath(), "/data/xdg/brickfall/");
    }
    {
        // A slash already at the end must not be doubled.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg/");
        EXPECT_EQ(host::WritablePath(), "/data/xdg/brickfall/");
    }
    const char* fallbacks[] = {nullptr, "", "relative/dir"};  // unset, empty, relative: ignored
    for (const char* value : fallbacks) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(host::WritablePath(), "/home/player/.local/share/brickfall/") << (value ? value : "unset");
    }
}

TEST(WritablePathTest, OverrideIsCreatedRecursivelyWithTrailingSlash) {
    test::TempDir temp;
    host::SetDataDir(temp.File("a/b/c"));
    EXPECT_EQ(host::WritablePath(), temp.File("a/b/c/"));
    // Setting and reading the path creates nothing; only MakeWritablePath does.
    EXPECT_FALSE(temp.Exists("a"));
    EXPECT_TRUE(host::MakeWritablePath());
    EXPECT_TRUE(temp.Exists("a/b/c"));
    EXPECT_TRUE(host::MakeWritablePath());  // already there is fine
    host::SetDataDir("");
}

TEST(WritablePathTest, ARelativeFolderIsMadeAbsoluteWhenSet) {
    test::TempDir temp;
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The current folder belongs to the whole process, so it is saved above and put back before
    // temp is destroyed.
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    struct Case {
        const char* dir;
        std::string expected;
    } cases[] = {{"data", temp.File("data/")}, {"./a/b", temp.File("a/b/")}, {".", temp.Path()},
                 {"/abs/dir", "/abs/dir/"}};
    for (const Case& c : cases) {
        host::SetDataDir(c.dir);
        EXPECT_EQ(host::WritablePath(), c.expected) << c.dir;
    }
    // Set while temp is the current folder and read after leaving it: the path must have been made
    // absolute in the setter, not on reading.
    host::SetDataDir("later");
    ASSERT_EQ(chdir(before), 0);  // a later change of folder moves nothing
    EXPECT_EQ(host::WritablePath(), temp.File("later/"));
    host::SetDataDir("");
}

TEST(WritablePathTest, MakeDirectoriesFailsOnAFileInTheWay) {
    test::TempDir temp;
    ASSERT_TRUE(temp.Write("file", "x"));
    // A plain file fails both as a parent and as the last part, even though something of that name
    // exists. Doubled and trailing slashes are accepted.
    EXPECT_FALSE(host::MakeDirectories(temp.File("file/below")));
    EXPECT_FALSE(host::MakeDirectories(temp.File("file")));
    EXPECT_FALSE(host::MakeDirectories(""));
    EXPECT_TRUE(host::MakeDirectories(temp.File("x//y/")));
    EXPECT_TRUE(temp.Exists("x/y"));
}

}  // namespace
