/*
 * Turns the settings document into the game's tables of gifts, missions, skins and strings, and
 * answers lookups on them. InitSettings fetches and parses the two resources, stores both
 * documents and then runs the readers on the settings root. Gifts, missions and skins are rebuilt
 * from empty on each run, while strings go into the shared GameStrings. The sound table must exist
 * before the skins are read, since each known skin takes its destruction sound from it.
 */
#include "shell/game_data.h"

#include <cwchar>

#include "foundation/hash_map.h"
#include "foundation/rng.h"
#include "foundation/string_functions.h"
#include "graphics/resource_lookup.h"
#include "graphics/texture_atlas.h"
#include "shell/game_strings.h"

namespace {

// The part of a skin that is fixed in code; the settings document supplies only the key that
// selects it.
struct SkinLook {
    int material;
    int shadowFrame;
    float reflectOpacity;
};

struct SkinRow {
    const wchar_t* key;
    SkinLook look;
};

// Skin key -> look, one row per skin material 5..53.
const SkinRow kSkinRows[] = {
    {L"skin_brick", {5, 0, 0.0f}},
    {L"skin_candy", {6, 1, 0.3f}},
    {L"skin_wood_block", {7, 0, 0.0f}},
    {L"skin_hay_bale", {8, 0, 0.0f}},
    {L"skin_parcel", {9, 0, 0.0f}},
    {L"skin_football", {10, 1, 0.2f}},
    {L"skin_watermelon", {11, 1, 0.3f}},
    {L"skin_car", {12, 0, 0.7f}},
    {L"skin_barrel", {13, 1, 0.0f}},
    {L"skin_television", {14, 0, 0.5f}},
    {L"skin_house", {15, 0, 0.0f}},
    {L"skin_pinata", {16, 1, 0.0f}},
    {L"skin_piano", {17, 0, 0.3f}},
    {L"skin_punching_bag", {18, 0, 0.3f}},
    {L"skin_beehive", {19, 1, 0.0f}},
    {L"skin_gray_brick", {20, 3, 0.0f}},
    {L"skin_greek_urn", {21, 1, 0.0f}},
    {L"skin_ice_brick", {22, 0, 0.5f}},
    {L"skin_glass_block", {23, 0, 0.5f}},
    {L"skin_lantern", {24, 1, 0.0f}},
    {L"skin_mahjong_tile", {25, 0, 0.3f}},
    {L"skin_stone_block", {26, 0, 0.0f}},
    {L"skin_oil_drum", {27, 0, 0.0f}},
    {L"skin_turtle_shell", {28, 1, 0.0f}},
    {L"skin_coconut", {29, 1, 0.0f}},
    {L"skin_cookie", {30, 1, 0.0f}},
    {L"skin_light_bulb", {31, 1, 0.8f}},
    {L"skin_chips", {32, 0, 0.3f}},
    {L"skin_flour", {33, 0, 0.0f}},
    {L"skin_balloon", {34, 1, 0.8f}},
    {L"skin_ninja", {35, 0, 0.0f}},
    {L"skin_robot", {36, 0, 0.4f}},
    {L"skin_melonhead", {37, 1, 0.0f}},
    {L"skin_arcade_machine", {38, 0, 0.0f}},
    {L"skin_egg", {39, 1, 0.0f}},
    {L"skin_paint_can", {40, 0, 0.6f}},
    {L"skin_popcorn", {41, 0, 0.0f}},
    {L"skin_rubber_ducky", {42, 1, 0.3f}},
    {L"skin_soap", {43, 0, 0.0f}},
    {L"skin_toilet", {44, 1, 0.3f}},
    {L"skin_wad_of_cash", {45, 0, 0.0f}},
    {L"skin_xylophone", {46, 1, 0.0f}},
    {L"skin_zombie", {47, 0, 0.0f}},
    {L"skin_christmastree", {48, 1, 0.0f}},
    {L"skin_giftbox", {49, 0, 0.2f}},
    {L"skin_gingerbreadman", {50, 1, 0.0f}},
    {L"skin_ornament", {51, 1, 1.0f}},
    {L"skin_snowman", {52, 1, 0.1f}},
    {L"skin_santa", {53, 1, 0.0f}},
};

// Used for skins whose key has no row in the table above.
const uint32_t kDefaultSound = 0xD819E9CA;

// Destruction sound event of every material, by BrickMaterial.
const uint32_t kMaterialSounds[MATERIAL_COUNT] = {
    0xD819E9CA, 0xDA4F9D3C, 0xD819E9CA, 0x4598D1F6, 0xD819E9CA, 0xD819E9CA, 0xEF461C06, 0xEB13E95C,
    0xD650112C, 0xF54C2393, 0x474FF48C, 0x7E2901E1, 0x533F2607, 0x33C2EDBF, 0xACE2BF9C, 0xBD445BAD,
    0xFC1FB824, 0xD65800E6, 0xB01CB7FF, 0xE93C112F, 0xD819E9CA, 0x501C8F14, 0x394E0874, 0x2337E169,
    0x62D91359, 0x6620E56F, 0xD819E9CA, 0x244783D9, 0xD819E9CA, 0xCDB7FC38, 0x56F04211, 0x5FB4C190,
    0x0573B0A8, 0x3162BAD9, 0x77D28928, 0x3035B125, 0x964A1A69, 0x7E2901E1, 0x5C3ABB5F, 0x5D43B306,
    0x4FD46E8D, 0xBE7BC222, 0x1861AFED, 0x3EA1B0EE, 0x777FE724, 0x1268DB1A, 0x905A3B9B, 0xA21E71F1,
    0x524B8951, 0xEE16A1DC, 0x81DBE46B, 0xA20106DB, 0xB9F370BE, 0x976C191E,
};

// Order matters: a keyword's position plus one is its mission type, so "singles" is 1 and "power"
// is 10. A new keyword in the middle would shift those after it.
const wchar_t* const kMissionKeywords[] = {L"singles", L"doubles", L"triples", L"fast",     L"bombs",
                                           L"gold",    L"continue", L"bonus",  L"flawless", L"power"};

// The first child of node named name (direct children only).
const XMLNode* FindChild(const XMLNode* node, const wchar_t* name) {
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        const XMLNode* child = node->GetSubNodeAt(i);
        if (child->GetName() == name) return child;
    }
    return nullptr;
}

// The fallback covers only a missing attribute; one that is present always goes through wtoi.
int IntParam(const XMLNode* node, const wchar_t* name, int fallback) {
    const wchar_t* value = node->GetParamValue(name);
    return value ? Nox::wtoi(value) : fallback;
}

// Gives empty text for a missing attribute, so callers can assign the result to a string without a
// null test.
const wchar_t* TextParam(const XMLNode* node, const wchar_t* name) {
    const wchar_t* value = node->GetParamValue(name);
    return value ? value : L"";
}

// A missing or unknown keyword gives MISSION_NONE instead of an error, so the entry still takes
// its place in the list.
int MissionTypeOf(const wchar_t* keyword) {
    if (!keyword) return MISSION_NONE;
    for (int i = 0; i < int(sizeof(kMissionKeywords) / sizeof(kMissionKeywords[0])); ++i)
        if (std::wcscmp(keyword, kMissionKeywords[i]) == 0) return i + 1;
    return MISSION_NONE;
}

// "25" gives 25..25, "10-100" gives 10..100; a missing second number repeats
// the first.
void ReadGoldRange(const wchar_t* text, int& minGold, int& maxGold) {
    if (!text) {
        minGold = maxGold = 50;
        return;
    }
    minGold = Nox::wtoi(text);
    const wchar_t* dash = std::wcschr(text, L'-');
    // The test of dash[1] covers text that ends in the dash: "10-" gives 10..10.
    maxGold = dash && dash[1] ? Nox::wtoi(dash + 1) : minGold;
}

}  // namespace

// Filled here too, so the material sounds are present even before any settings are read.
GameData::GameData() { BuildSoundTable(); }

void GameData::Initialize() { InitSettings(); }

void GameData::InitSettings() {
    // A missing resource leaves its document empty.
    XMLParser settingsXml;
    XMLParser tuningXml;
    ParseXML(FindRaw(L"xml_settings"), settingsXml);
    ParseXML(FindRaw(L"xml_tuning"), tuningXml);
    InitSettings(settingsXml, tuningXml);
}

void GameData::InitSettings(const XMLParser& settingsXml, const XMLParser& tuningXml) {
    settingsDoc = settingsXml;
    tuningDoc = tuningXml;
    XMLNode* root = settingsDoc.GetRootNode();
    // Without a root the readers do not run, and the tables keep what they held before.
    if (!root) return;

    // The record is stored with its default values; nothing from the document is read into it.
    SettingsData record = SettingsData();
    settings.Set(record);

    ReadGifts(root);
    ReadMissions(root);
    // Must come before ReadSkins, which indexes this table by material.
    BuildSoundTable();
    ReadSkins(root);
    ReadStrings(root);
}

// Gifts are placed by their index attribute, not by their order in the document. Entries with
// indexes 0 and 3 make four slots, 1 and 2 staying as Push made them; a repeated index overwrites
// the earlier gift.
void GameData::ReadGifts(const XMLNode* root) {
    gifts.RemoveAll();
    const XMLNode* list = FindChild(root, L"Gifts");
    if (!list) return;
    for (int i = 0; i < list->GetSubNodeCount(); ++i) {
        const XMLNode* entry = list->GetSubNodeAt(i);
        int index = IntParam(entry, L"index", 0);
        // Slots are grown up to the index: a far index in a broken file
        // must not allocate without end.
        if (index < 0 || index >= MAX_GIFTS) continue;
        while (gifts.count <= index) gifts.Push();
        GiftData& gift = gifts[index];
        ReadGoldRange(entry->GetParamValue(L"value"), gift.minGold, gift.maxGold);
        // Minutes become seconds: a missing attribute means 360 minutes, stored as 21600.
        gift.interval = IntParam(entry, L"minutes", 360) * 60;
    }
}

void GameData::ReadMissions(const XMLNode* root) {
    missions.RemoveAll();
    // Pushed before the list is looked for, so index 0 exists even without a Missions node and the
    // document's first mission has index 1.
    missions.Push();  // the empty mission
    const XMLNode* list = FindChild(root, L"Missions");
    if (!list) return;
    for (int i = 0; i < list->GetSubNodeCount(); ++i) {
        const XMLNode* entry = list->GetSubNodeAt(i);
        missions.Push();
        Mission& mission = missions.Last();
        mission.type = MissionTypeOf(entry->GetParamValue(L"type"));
        mission.value = IntParam(entry, L"value", 0);
        mission.desc = TextParam(entry, L"desc");
    }
}

void GameData::BuildSoundTable() {
    // Emptied first because the table is built more than once; otherwise the sounds would be
    // appended again.
    materialSounds.RemoveAll();
    for (int i = 0; i < MATERIAL_COUNT; ++i) materialSounds.Push(kMaterialSounds[i]);
}

// Makes one skin per child of the Bricks node, in document order. The code table gives the look,
// the document gives the names and counts, and whether a skin is granted depends on its material
// or on having an id attribute, whatever that attribute's value.
void GameData::ReadSkins(const XMLNode* root) {
    HashMap<const wchar_t*, SkinLook> table(64);
    for (const SkinRow& row : kSkinRows) table.Insert(row.key, row.look);

    skins.RemoveAll();
    const XMLNode* list = FindChild(root, L"Bricks");
    if (!list) return;
    // Kept as an index, not a pointer, because a later Push may move the array.
    int firstFace = -1;  // the first skin of material 37
    for (int i = 0; i < list->GetSubNodeCount(); ++i) {
        const XMLNode* entry = list->GetSubNodeAt(i);
        skins.Push();
        SkinData& skin = skins.Last();
        skin.name = TextParam(entry, L"name");
        skin.model = TextParam(entry, L"model");
        skin.anim = TextParam(entry, L"anim");
        skin.index = IntParam(entry, L"index", 0);
        skin.prizeCount = IntParam(entry, L"prizeCount", 0);

        // The key is the anim attribute, not the name. An unknown key still yields a usable skin:
        // brick material, shadow frame 0, no reflection and the default sound.
        const SkinLook* look = table.FindValue(skin.anim.c_str());
        skin.material = look ? look->material : MATERIAL_BRICK;
        skin.shadowFrame = look ? look->shadowFrame : 0;
        skin.reflectOpacity = look ? look->reflectOpacity : 0.0f;
        skin.sound = look ? materialSounds[skin.material] : kDefaultSound;

        // The second face brick comes with the first; the ninja is won by play.
        if (skin.material == MATERIAL_SANTA) skin.granted = firstFace >= 0 && skins[firstFace].granted;
        else if (skin.material == MATERIAL_NINJA) skin.granted = false;
        else skin.granted = entry->GetParamValue(L"id") != nullptr;
        // Only the first such skin counts, and it is recorded as the loop reaches it. A
        // MATERIAL_SANTA entry that stands earlier in the document finds -1 and is not granted.
        if (skin.material == MATERIAL_MELONHEAD && firstFace < 0) firstFace = skins.count - 1;
    }
}

// Adds to the shared strings without clearing them here, so this reader does not remove names
// absent from the document.
void GameData::ReadStrings(XMLNode* root) {
    Nox::Array<XMLNode*> nodes;
    root->FindNodes(L"Strings/String", nodes);
    GameStrings* strings = GameStrings::GetInstance();
    for (XMLNode* node : nodes) {
        const wchar_t* name = node->GetParamValue(L"name");
        // A node without a name has no key to be stored under and is skipped.
        if (name) strings->Set(name, node->GetValue().c_str());
    }
}

// The first skin of the material wins; with no match the first skin of all stands in. The
// reference points into skins, so it must not be held across another ReadSkins.
const SkinData& GameData::GetSkinFromMaterial(int material) const {
    // Static, so the reference returned for an empty list outlives the call.
    static const SkinData kNoSkin = SkinData();
    for (const SkinData& skin : skins)
        if (skin.material == material) return skin;
    return skins.count > 0 ? skins[0] : kNoSkin;
}

// Squaring r, expected in 0..1, favours the low end. For 10..100 and r = 0.5, q is 0.25 and gold
// is 32.5, which rounds to 35, the nearest multiple of 5. The rounding can step outside the range:
// 12..12 gives 10.
int GameData::GiftGold(const GiftData& gift, float r) {
    float q = r * r;
    float gold = float(gift.minGold) * (1.0f - q) + float(gift.maxGold) * q;
    return 5 * int(gold / 5.0f + 0.5f);
}

// The index is not checked here; the caller must pass one below the number of gifts.
int GameData::RollGift(int index) const { return GiftGold(gifts[index], g_rngGift.GenerateF32()); }

// An unknown mode gives empty text, not null.
const wchar_t* GameData::GetModeName(int mode) {
    switch (mode) {
        case 0: return L"Arcade";
        case 1: return L"Speed";
        case 2: return L"Endless";
        default: return L"";
    }
}
