/*
 * Feeds small XML documents to GameData and compares the gift, mission, skin and string tables it
 * builds with values worked out by hand. The fixture's Load passes parsed documents straight to
 * InitSettings, while the Initialize test registers raw resources and lets GameData find them by
 * name. Strings go to the GameStrings singleton and resources to the Resources singleton, so both
 * outlive a test, whereas the GameData object is new in each test. The last test parses the
 * shipped settings file and checks the rules that its content must keep.
 */
#include "shell/game_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "foundation/file_io.h"
#include "foundation/memory_stream.h"
#include "foundation/rng.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "shell/game_strings.h"

namespace {

// Copies the text into a std::wstring so that comparisons go by content and not by pointer.
std::wstring W(const CString<wchar_t>& s) { return std::wstring(s.c_str()); }

// Several tests share this document, and they name its entries by position. A new element here
// shifts the expected rows and changes the counts they check: 4 gift slots, 6 missions and 9
// skins.
const wchar_t kSettings[] =
    L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    L"<Settings>\n"
    L"  <Gifts>\n"
    L"    <Gift index=\"2\" value=\"10-100\" minutes=\"1\"/>\n"
    L"    <Gift index=\"0\" value=\"25\"/>\n"
    L"    <Gift index=\"-1\" value=\"999\"/>\n"
    L"    <Gift index=\"3\"/>\n"
    L"    <Gift index=\"3\" value=\"40-\" minutes=\"2\"/>\n"
    L"  </Gifts>\n"
    L"  <Missions>\n"
    L"    <M type=\"singles\" value=\"30\" desc=\"Smash single bricks\"/>\n"
    L"    <M type=\"Singles\" value=\"5\"/>\n"
    L"    <Other type=\"power\" value=\"3\" desc=\"Hit hard\"/>\n"
    L"    <M type=\"continue\"/>\n"
    L"    <M type=\"jumps\" value=\"7\"/>\n"
    L"  </Missions>\n"
    L"  <Bricks>\n"
    L"    <Brick name=\"Brick\" model=\"brick\" anim=\"skin_brick\" index=\"0\" id=\"b\"/>\n"
    L"    <Brick name=\"Candy\" anim=\"skin_candy\" index=\"1\" prizeCount=\"4\"/>\n"
    L"    <Brick name=\"Mystery\" anim=\"skin_mystery\" index=\"2\" id=\"m\"/>\n"
    L"    <Brick name=\"Santa\" anim=\"skin_santa\" id=\"s\"/>\n"
    L"    <Brick name=\"Melon\" anim=\"skin_melonhead\" id=\"mh\"/>\n"
    L"    <Brick name=\"Melon 2\" anim=\"skin_melonhead\"/>\n"
    L"    <Brick name=\"Santa 2\" anim=\"skin_santa\"/>\n"
    L"    <Brick name=\"Ninja\" anim=\"skin_ninja\" id=\"n\" prizeCount=\"2\"/>\n"
    L"    <Brick name=\"Case\" anim=\"SKIN_CANDY\"/>\n"
    L"  </Bricks>\n"
    L"  <Strings>\n"
    L"    <String name=\"DataTestHello\">  Hello there  </String>\n"
    L"    <String>no name</String>\n"
    L"    <String name=\"DataTestSum\">1 &lt; 2</String>\n"
    L"  </Strings>\n"
    L"</Settings>\n";

// The first face brick is not granted, a later one is: the Santa goes with
// the first only.
const wchar_t kFaceSettings[] =
    L"<Settings><Bricks>"
    L"<B anim=\"skin_brick\" id=\"b\"/>"
    L"<B anim=\"skin_melonhead\"/>"
    L"<B anim=\"skin_melonhead\" id=\"x\"/>"
    L"<B anim=\"skin_santa\" id=\"s\"/>"
    L"</Bricks></Settings>";

// Stands in wherever a test looks at the settings alone; its content is not checked.
const wchar_t kTuning[] = L"<Tuning><Arcade/></Tuning>";

// GoogleTest builds a new fixture object for each test, so the tables start out empty every time,
// though strings loaded by an earlier test are still in GameStrings.
class GameDataTest : public ::testing::Test {
protected:
    // May be called more than once in a test: the gift, mission and skin tables are then replaced,
    // not added to.
    void Load(const wchar_t* settings, const wchar_t* tuning = kTuning) {
        data.InitSettings(XMLParser(CString<wchar_t>(settings)), XMLParser(CString<wchar_t>(tuning)));
    }
    GameData data;
};

}  // namespace

// Gifts are placed by their "index" attribute and not by their order in the file.
TEST_F(GameDataTest, GiftSlotsFromSparseIndicesAndValueForms) {
    Load(kSettings);
    struct Case {
        int interval, minGold, maxGold;
    } expected[] = {
        {21600, 25, 25},  // "25" alone, default wait
        {0, 0, 0},        // no entry names slot 1
        {60, 10, 100},    // a range, one minute
        {120, 40, 40},    // replaced by the later entry; "40-" repeats 40
    };
    // The highest index, 3, gives four slots. Slot 1 exists although no element names it, and the
    // entry with index -1 is dropped.
    ASSERT_EQ(data.GetGiftCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.GetGift(i).interval, expected[i].interval) << i;
        EXPECT_EQ(data.GetGift(i).minGold, expected[i].minGold) << i;
        EXPECT_EQ(data.GetGift(i).maxGold, expected[i].maxGold) << i;
    }
    // An element without an "index" goes to slot 0.
    Load(L"<S><Gifts><G/></Gifts></S>");
    ASSERT_EQ(data.GetGiftCount(), 1);
    EXPECT_EQ(data.GetGift(0).minGold, 50);  // no "value"
    EXPECT_EQ(data.GetGift(0).maxGold, 50);
    // A far index in a damaged file is dropped, not grown to.
    Load(L"<S><Gifts><G index=\"2000000000\"/></Gifts></S>");
    // The count falls from 1 to 0, so the slots of the previous load are gone too.
    EXPECT_EQ(data.GetGiftCount(), 0);
}

// Missions are kept in file order behind an empty entry that GameData itself puts at position 0,
// so the first element of the file is mission 1.
TEST_F(GameDataTest, MissionsKeepTheEmptyEntryAndMatchKeywordsExactly) {
    Load(kSettings);
    struct Case {
        int type;
        int value;
        const wchar_t* desc;
    } expected[] = {
        {MISSION_NONE, 0, L""},
        {MISSION_SINGLES, 30, L"Smash single bricks"},
        {MISSION_NONE, 5, L""},  // "Singles": keywords are case-sensitive
        {MISSION_POWER, 3, L"Hit hard"},
        {MISSION_CONTINUE, 0, L""},
        {MISSION_NONE, 7, L""},
    };
    // One empty entry and five elements. The element's own name does not matter, since Other is
    // read like M, and an unknown keyword such as "jumps" keeps its place and its value 7 with the
    // type MISSION_NONE.
    ASSERT_EQ(data.GetMissionCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(data.GetMission(i).type, expected[i].type) << i;
        EXPECT_EQ(data.GetMission(i).value, expected[i].value) << i;
        EXPECT_EQ(W(data.GetMission(i).desc), expected[i].desc) << i;
    }
}

// The "anim" key picks material, shadow frame, reflection and sound from a table in the code;
// name, model, index and prize count come from the XML.
TEST_F(GameDataTest, SkinsTakeTheirLookFromTheTableAndTheGrantedRules) {
    Load(kSettings);
    struct Case {
        const wchar_t* name;
        // Material 5 with its sound is also what a key missing from the table gets, as the Mystery
        // and Case rows show.
        int material;
        int shadowFrame;
        float reflect;
        uint32_t sound;
        int index;
        int prizeCount;
        // An "id" attribute grants a skin, with two exceptions here. The Ninja stays locked in
        // spite of its "id", and a Santa takes the state of the first melon head above it, or
        // stays locked when there is none.
        bool granted;
    } expected[] = {
        {L"Brick", 5, 0, 0.0f, 0xD819E9CA, 0, 0, true},
        {L"Candy", 6, 1, 0.3f, 0xEF461C06, 1, 4, false},
        {L"Mystery", 5, 0, 0.0f, 0xD819E9CA, 2, 0, true},  // unknown key
        {L"Santa", 53, 1, 0.0f, 0x976C191E, 0, 0, false},  // no melon head before it
        {L"Melon", 37, 1, 0.0f, 0x7E2901E1, 0, 0, true},
        {L"Melon 2", 37, 1, 0.0f, 0x7E2901E1, 0, 0, false},
        {L"Santa 2", 53, 1, 0.0f, 0x976C191E, 0, 0, true},  // follows the first melon head
        {L"Ninja", 35, 0, 0.0f, 0x3035B125, 0, 2, false},   // never granted
        {L"Case", 5, 0, 0.0f, 0xD819E9CA, 0, 0, false},     // keys match exactly
    };
    // Taken from the table, so a new row needs a new brick in kSettings and nothing else in this
    // test.
    const int n = int(sizeof(expected) / sizeof(expected[0]));
    ASSERT_EQ(data.GetSkinCount(), n);
    for (int i = 0; i < n; ++i) {
        const SkinData& skin = data.GetSkin(i);
        EXPECT_EQ(W(skin.name), expected[i].name);
        EXPECT_EQ(skin.material, expected[i].material) << i;
        EXPECT_EQ(skin.shadowFrame, expected[i].shadowFrame) << i;
        EXPECT_FLOAT_EQ(skin.reflectOpacity, expected[i].reflect) << i;
        EXPECT_EQ(skin.sound, expected[i].sound) << i;
        EXPECT_EQ(skin.index, expected[i].index) << i;
        EXPECT_EQ(skin.prizeCount, expected[i].prizeCount) << i;
        EXPECT_EQ(skin.granted, expected[i].granted) << i;
    }
    EXPECT_EQ(W(data.GetSkin(0).model), L"brick");
    EXPECT_EQ(W(data.GetSkin(0).anim), L"skin_brick");
    // A missing "model" gives an empty string, and the skin is still kept.
    EXPECT_EQ(W(data.GetSkin(1).model), L"");

    // Two skins have material 37, and the lookup returns the first of them.
    EXPECT_EQ(W(data.GetSkinFromMaterial(37).name), L"Melon");
    EXPECT_EQ(W(data.GetSkinFromMaterial(22).name), L"Brick");  // no ice skin: skin 0

    Load(kFaceSettings);
    ASSERT_EQ(data.GetSkinCount(), 4);
    // This melon head has no "id", and being the first it also decides for the Santa below,
    // although the second melon head is granted.
    EXPECT_FALSE(data.GetSkin(1).granted);
    EXPECT_TRUE(data.GetSkin(2).granted);
    EXPECT_FALSE(data.GetSkin(3).granted);  // its "id" does not count
}

// No settings are loaded here: the sounds by material and the mode names do not depend on the XML.
TEST_F(GameDataTest, MaterialSoundsAndModeNames) {
    struct Case {
        int material;
        uint32_t sound;
    } sounds[] = {{0, 0xD819E9CA}, {1, 0xDA4F9D3C}, {3, 0x4598D1F6}, {22, 0x394E0874}, {32, 0x0573B0A8}, {53, 0x976C191E}};
    for (const Case& c : sounds) EXPECT_EQ(data.GetMaterialSound(c.material), c.sound) << c.material;
    EXPECT_EQ(std::wstring(GameData::GetModeName(0)), L"Arcade");
    EXPECT_EQ(std::wstring(GameData::GetModeName(1)), L"Speed");
    EXPECT_EQ(std::wstring(GameData::GetModeName(2)), L"Endless");
    // Numbers outside 0 to 2 must give an empty string and not null, because a std::wstring cannot
    // be built from a null pointer.
    EXPECT_EQ(std::wstring(GameData::GetModeName(3)), L"");
    EXPECT_EQ(std::wstring(GameData::GetModeName(-1)), L"");
}

// These entries stay in the shared string table after the test, so their names must not clash with
// names that other tests read.
TEST_F(GameDataTest, NamedStringsGoToTheStringTable) {
    Load(kSettings);
    GameStrings* strings = GameStrings::GetInstance();
    // The spaces around the text are trimmed and those inside it are kept; in the next check the
    // entity is decoded.
    EXPECT_EQ(W(strings->Get(L"DataTestHello")), L"Hello there");
    EXPECT_EQ(W(strings->Get(L"DataTestSum")), L"1 < 2");
    // A second load overwrites only the names it holds, unlike the other tables, which are
    // replaced as a whole.
    Load(L"<S><Strings><String name=\"DataTestHello\">Bye</String></Strings></S>");
    EXPECT_EQ(W(strings->Get(L"DataTestHello")), L"Bye");
    EXPECT_EQ(W(strings->Get(L"DataTestSum")), L"1 < 2");  // kept, never removed
}

// The draw is squared before it is spread over the range: 0.5 gives 10 + 0.25 * 90 = 32.5. The
// result is then rounded to a multiple of 5.
TEST(GiftRollTest, DrawsAtTheEndsAndTheMiddle) {
    GiftData gift = {0, 10, 100};
    EXPECT_EQ(GameData::GiftGold(gift, 0.0f), 10);
    EXPECT_EQ(GameData::GiftGold(gift, 0.5f), 35);  // 32.5 rounds up to a multiple of 5
    EXPECT_EQ(GameData::GiftGold(gift, 1.0f), 100);
    // With equal ends the draw has no effect.
    GiftData fixed = {0, 25, 25};
    EXPECT_EQ(GameData::GiftGold(fixed, 0.73f), 25);
}

TEST(GiftRollTest, SeededRollsStayOnTheGridAndFavourTheLowEnd) {
    GameData data;
    data.InitSettings(XMLParser(CString<wchar_t>(L"<S><Gifts><G value=\"10-100\"/></Gifts></S>")), XMLParser());
    // The global generator and twin start from the same key. They stay in step only while RollGift
    // takes exactly one number for each roll; one draw more or less would make the comparison in
    // the loop fail.
    g_rngGift.SetKey(12345u);
    RNGTwister twin;
    twin.SetKey(12345u);
    int low = 0;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int gold = data.RollGift(0);
        EXPECT_EQ(gold, GameData::GiftGold(data.GetGift(0), twin.GenerateF32()));
        EXPECT_EQ(gold % 5, 0);
        EXPECT_GE(gold, 10);
        EXPECT_LE(gold, 100);
        // 55 is the middle of 10 to 100. On the grid of 5 this counts results up to 50, which come
        // from values below 52.5, so from r below about 0.687: some 1374 of 2000 rolls.
        if (gold < 55) ++low;
        seen.insert(gold);
    }
    // q = r^2 is below the middle for r < 0.707: about 70% of the rolls.
    EXPECT_GT(low, 1300);
    EXPECT_LT(low, 1500);
    // Rounding gives both ends a share of the rolls: 10 needs r below about 0.167, some 333 rolls,
    // and 100 needs r of about 0.986 or more, some 28 rolls.
    EXPECT_TRUE(seen.count(10) && seen.count(100));
}

namespace {

// Registers text as the raw resource name; returns it for removal.
RawResource* AddRaw(const wchar_t* name, const char* text) {
    // The name is what Initialize looks the resource up by.
    ResourceParams params;
    params.AddParam(L"name", name);
    params.AddParam(L"type", L"raw");
    RawResource* raw = new RawResource(params);
    for (const char* c = text; *c; ++c) raw->bytes.Push((unsigned char)*c);
    // EXPECT and not ASSERT, because a fatal check returns from the function without a value and
    // so works only in functions that return void.
    EXPECT_TRUE(Resources::GetInstance()->Add(raw));
    return raw;
}

// Cuts each character down to one byte, which loses nothing as long as the text is ASCII, as
// kSettings is.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) out += char(*text);
    return out;
}

}  // namespace

// Tables and documents behave differently when the settings are missing: the tables from the
// earlier call stay, but the settings document is replaced by one without a root.
TEST(GameDataInitializeTest, ASecondInitializeWithoutSettingsKeepsTheTables) {
    Resources* registry = Resources::GetInstance();
    std::string settingsText = Narrow(kSettings);
    RawResource* settings = AddRaw(L"xml_settings", settingsText.c_str());
    RawResource* tuning = AddRaw(L"xml_tuning", "<Tuning2/>");
    GameData data;
    data.Initialize();
    ASSERT_EQ(data.GetSkinCount(), 9);
    ASSERT_EQ(data.GetGiftCount(), 4);
    ASSERT_EQ(data.GetMissionCount(), 6);
    ASSERT_NE(data.GetSettingsXML().GetRootNode(), nullptr);

    // Both resources have to go first, so that the second Initialize finds no settings and reads
    // the new tuning instead of the old one.
    registry->RemoveAndDelete(settings);
    registry->RemoveAndDelete(tuning);
    AddRaw(L"xml_tuning", "<Tuning3/>");  // a downloaded tuning, say
    data.Initialize();
    EXPECT_EQ(data.GetSkinCount(), 9);
    EXPECT_EQ(data.GetGiftCount(), 4);
    EXPECT_EQ(data.GetMissionCount(), 6);
    // Code that reads the settings document after a second Initialize must allow for a null root,
    // even though the tables are filled.
    EXPECT_EQ(data.GetSettingsXML().GetRootNode(), nullptr);
    ASSERT_NE(data.GetTuningXML().GetRootNode(), nullptr);  // the tuning is read again regardless
    EXPECT_STREQ(data.GetTuningXML().GetRootNode()->GetName().c_str(), L"Tuning3");

    // Nothing registered: both documents are missing, the tables still stand.
    registry->Purge();
    // Purge has also removed the tuning registered above, whose pointer was not kept, so this call
    // finds neither name.
    data.Initialize();
    EXPECT_EQ(data.GetSkinCount(), 9);
    EXPECT_EQ(data.GetTuningXML().GetRootNode(), nullptr);
}

TEST(GameDataInitializeTest, EmptyElementsGiveEmptyTables) {
    GameData data;
    data.InitSettings(XMLParser(CString<wchar_t>(kSettings)), XMLParser());
    // A root without sections still counts as settings, unlike a missing document, so it clears
    // what the line above has loaded.
    data.InitSettings(XMLParser(CString<wchar_t>(L"<Settings/>")), XMLParser());
    EXPECT_EQ(data.GetSkinCount(), 0);
    EXPECT_EQ(data.GetGiftCount(), 0);
    // The empty entry at position 0 is there even when the file has no missions.
    EXPECT_EQ(data.GetMissionCount(), 1);
    EXPECT_EQ(data.GetSkinFromMaterial(5).material, 0);  // no skins: an empty record, not a crash
}

// The shipped settings: every skin key is in the table, skins follow the
// table's order with index = position, and every named string is there.
TEST(SettingsContentTest, ShippedSettingsMatchTheSkinTable) {
    // Declared before the stream that reads from it, so the bytes are still there when the stream
    // is destroyed.
    Nox::Array<uint8_t> bytes;
    ASSERT_TRUE(Nox::ReadWholeFile(BRICKFALL_SOURCE_DIR "/assets/xml/settings.xml", bytes));
    MemoryStream stream(FileName("settings.xml"), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(bytes.data, bytes.count);
    XMLParser settings;
    ASSERT_TRUE(settings.Parse(&stream));
    GameData data;
    data.InitSettings(settings, XMLParser());

    // 49 skins cover materials 5 to 53 without a gap.
    ASSERT_EQ(data.GetSkinCount(), 49);
    int prizes = 0;
    for (int i = 0; i < data.GetSkinCount(); ++i) {
        const SkinData& skin = data.GetSkin(i);
        EXPECT_EQ(skin.index, i);
        // Position and material differ by 5 throughout, so the checks below find a skin as its
        // material minus 5: 35 is at position 30, 37 at 32 and 53 at 48, the last one.
        EXPECT_EQ(skin.material, i + 5) << W(skin.anim);
        EXPECT_FALSE(skin.name.IsEmpty()) << i;
        EXPECT_FALSE(skin.model.IsEmpty()) << i;
        if (skin.prizeCount > 0) ++prizes;
    }
    EXPECT_TRUE(data.GetSkin(0).granted);
    EXPECT_FALSE(data.GetSkin(35 - 5).granted);
    EXPECT_EQ(data.GetSkin(35 - 5).prizeCount, 0);  // won by Arcade progress, not by the claw
    // The Santa, material 53, must share the state of the melon head, material 37, whichever state
    // the file gives it.
    EXPECT_EQ(data.GetSkin(53 - 5).granted, data.GetSkin(37 - 5).granted);
    EXPECT_GT(prizes, 30);

    ASSERT_GE(data.GetGiftCount(), 2);
    for (int i = 0; i < data.GetGiftCount(); ++i) {
        EXPECT_GT(data.GetGift(i).interval, 0) << i;
        EXPECT_GT(data.GetGift(i).minGold, 0) << i;
        EXPECT_GE(data.GetGift(i).maxGold, data.GetGift(i).minGold) << i;
    }
    std::set<int> types;
    // Starts at 1 because entry 0 is the empty mission, which would fail these checks.
    for (int i = 1; i < data.GetMissionCount(); ++i) {
        EXPECT_NE(data.GetMission(i).type, MISSION_NONE) << i;
        EXPECT_GT(data.GetMission(i).value, 0) << i;
        EXPECT_FALSE(data.GetMission(i).desc.IsEmpty()) << i;
        types.insert(data.GetMission(i).type);
    }
    // A type may appear more than once, but ten different ones must be present.
    EXPECT_EQ(types.size(), 10u);

    const wchar_t* keys[] = {
        L"AppRating_Google_Market", L"AppRating_Google_Web", L"ArcadeUnlock", L"ArcadeUnlockPopup", L"BonusStage",
        L"ChooseBrickTitle", L"Connecting", L"CustomizeDesc", L"CustomizeTitle", L"Death_Bomb", L"Death_Brick",
        L"Death_Dojo", L"Death_Fail", L"Death_Time", L"Faceboook_URL", L"Freeze", L"HourFormat_p",
        L"Leaderboard_Arcade", L"Leaderboard_Endless", L"Leaderboard_Timed", L"MinuteFormat",
        L"MoreGames_Google_Market", L"MoreGames_Google_Web", L"MorePrizesSoon", L"NewHighScore", L"NoAdAvailable",
        L"NotEnoughGold", L"PandaVictory", L"Paused", L"PrevBestScore", L"PrizeGoldCost", L"Processing", L"Random",
        L"RateDesc", L"RateTitle", L"ReviveTitle", L"Score", L"ShareLink_Google", L"ShareMsg_Prize",
        L"ShareMsg_Score", L"ShareMsg_Victory", L"TapCount2", L"TapCount3", L"Tutorial_Arcade", L"Tutorial_Timed",
        L"Tutorial_Endless", L"Tutorial0", L"Tutorial1", L"Tutorial2", L"Tutorial3", L"Tutorial4", L"Unlocked",
        L"Victory", L"VictoryMsg", L"VictoryUnlocked", L"Wave", L"WinPrize"};
    GameStrings* strings = GameStrings::GetInstance();
    for (const wchar_t* key : keys) EXPECT_FALSE(strings->GetSource(key).IsEmpty()) << std::wstring(key);
    for (int i = 0; i < 17; ++i) {
        wchar_t key[32];
        // The size is counted in characters, not bytes. The longest key, PandaHaiku16, takes 12
        // and the closing zero.
        swprintf(key, 32, L"PandaHaiku%d", i);
        EXPECT_FALSE(strings->GetSource(key).IsEmpty()) << std::wstring(key);
    }
}
