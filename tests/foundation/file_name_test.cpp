#include "foundation/file_name.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Split {
    const char* in;
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
    const char* base;
};

void ExpectSplit(const FileName& f, const Split& s) {
    EXPECT_STREQ(f.path.c_str(), s.path);
    EXPECT_STREQ(f.directory.c_str(), s.directory);
    EXPECT_STREQ(f.name.c_str(), s.name);
    EXPECT_STREQ(f.extension.c_str(), s.extension);
    EXPECT_STREQ(f.base.c_str(), s.base);
    EXPECT_EQ(f.path.length, int(std::strlen(s.path)));
    EXPECT_EQ(f.directory.length, int(std::strlen(s.directory)));
    EXPECT_EQ(f.base.length, int(std::strlen(s.base)));
}

}  // namespace

TEST(FileNameTest, SplitTable) {
    const Split cases[] = {
        {"a\\b\\c.tar.gz", "a/b/c.tar.gz", "a/b/", "c.tar.gz", "gz", "c.tar"},
        {"readme", "readme", "", "readme", "", "readme"},
        {"dir/", "dir/", "dir/", "", "", ""},
        {".hidden", ".hidden", "", ".hidden", "hidden", ""},
        {"c:file.txt", "c:file.txt", "c:", "file.txt", "txt", "file"},
        {"save/user.save", "save/user.save", "save/", "user.save", "save", "user"},
        {"a.b/c", "a.b/c", "a.b/", "c", "", "c"},
        {"", "", "", "", "", ""},
    };
    for (const Split& s : cases) {
        SCOPED_TRACE(s.in);
        ExpectSplit(FileName(s.in), s);
    }
}

TEST(FileNameTest, SetDirectoryAndFileName) {
    FileName f("user.save");
    f.SetDirectory("save");
    EXPECT_STREQ(f.path.c_str(), "save/user.save");
    EXPECT_STREQ(f.directory.c_str(), "save/");
    f.SetDirectory("data\\");
    EXPECT_STREQ(f.path.c_str(), "data\\user.save");
    f.SetDirectory("");
    EXPECT_STREQ(f.path.c_str(), "user.save");

    f.SetDirectory("out/");
    f.SetFileName("share.jpeg");
    EXPECT_STREQ(f.path.c_str(), "out/share.jpeg");
    EXPECT_STREQ(f.extension.c_str(), "jpeg");
    EXPECT_STREQ(f.base.c_str(), "share");

    FileName copy;
    copy = f;
    EXPECT_STREQ(copy.path.c_str(), "out/share.jpeg");
    EXPECT_STREQ(copy.base.c_str(), "share");
    FileName constructed(f);
    EXPECT_STREQ(constructed.directory.c_str(), "out/");
}
