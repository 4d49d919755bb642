#include "shell/social.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace {

std::string Text(const CString<char>& s) { return std::string(s.GetBuffer(), size_t(s.GetLength())); }

TEST(SocialJsonTest, EveryMemberIsWrittenInOrderEmptyOnesToo) {
    Social::ShareInfo info;
    info.desc = "Smashed 120 bricks!";
    info.imagePath = "/home/p/.local/share/brickfall/share.jpeg";
    CString<char> json;
    ASSERT_TRUE(Social::BuildRequestJSON(info, json));
    EXPECT_EQ(Text(json),
              "{\"title\":\"\",\"desc\":\"Smashed 120 bricks!\",\"url\":\"\","
              "\"imagePath\":\"/home/p/.local/share/brickfall/share.jpeg\",\"invite\":\"\",\"request\":\"\","
              "\"objectId\":\"\"}");

    Social::ShareInfo all;
    all.title = "t";
    all.desc = "d";
    all.url = "https://example.org/a?b=c&d=e";
    all.imagePath = "p";
    all.invite = "i";
    all.request = "r";
    all.objectId = "o";
    ASSERT_TRUE(Social::BuildRequestJSON(all, json));
    EXPECT_EQ(Text(json),
              "{\"title\":\"t\",\"desc\":\"d\",\"url\":\"https://example.org/a?b=c&d=e\",\"imagePath\":\"p\","
              "\"invite\":\"i\",\"request\":\"r\",\"objectId\":\"o\"}");
}

// Expected escapes from the JSON grammar (RFC 8259, section 7) and the
// UTF-16 surrogate arithmetic of U+1F600 (D83D DE00).
TEST(SocialJsonTest, QuotesBackslashesControlsAndNonAsciiAreEscaped) {
    struct Case {
        const char* raw;
        const char* escaped;
    };
    const Case cases[] = {
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"\n\t\r\b\f", "\\n\\t\\r\\b\\f"},
        {"\x01\x1f", "\\u0001\\u001F"},
        {"a/b\x7f", "a/b\x7f"},
        {"caf\xc3\xa9", "caf\\u00E9"},
        {"\xe2\x82\xac", "\\u20AC"},
        {"\xf0\x9f\x98\x80", "\\uD83D\\uDE00"},
    };
    for (const Case& c : cases) {
        Social::ShareInfo info;
        info.title = c.raw;
        CString<char> json;
        ASSERT_TRUE(Social::BuildRequestJSON(info, json)) << c.raw;
        std::string expected = std::string("{\"title\":\"") + c.escaped +
                               "\",\"desc\":\"\",\"url\":\"\",\"imagePath\":\"\",\"invite\":\"\",\"request\":\"\","
                               "\"objectId\":\"\"}";
        EXPECT_EQ(Text(json), expected) << c.raw;
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        ASSERT_FALSE(doc.HasParseError()) << Text(json);
        EXPECT_EQ(std::string(doc["title"].GetString(), doc["title"].GetStringLength()), c.raw);
    }
}

TEST(SocialJsonTest, TextThatIsNotUtf8GivesNoRequest) {
    const char* bad[] = {"\xc3", "a\xff", "\xed\xa0\x80"};
    for (const char* text : bad) {
        Social::ShareInfo info;
        info.desc = text;
        CString<char> json("stale");
        EXPECT_FALSE(Social::BuildRequestJSON(info, json)) << text;
        EXPECT_TRUE(json.IsEmpty());
    }
}

}  // namespace
