// GameData: the game's fixed tables. The settings document "xml_settings"
// gives the brick skins, the free gifts, the missions and named strings; the
// tuning document "xml_tuning" is kept parsed for the wave builder. The skin
// table (skin key -> material, shadow frame, reflection) and the material
// sound table are built in code.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/singleton.h"
#include "foundation/xml_parser.h"
#include "shell/brick_material.h"
#include "shell/cipher_data.h"
#include "shell/save_records.h"

// One brick skin. Its index everywhere (selected skin, unlocks, prizes) is its
// position in the skin array.
struct SkinData {
    CString<wchar_t> name;   // display name
    CString<wchar_t> model;  // model resource name
    CString<wchar_t> anim;   // skin key; also names "Resources/<anim>" and its sprites
    int material;            // BrickMaterial; MATERIAL_BRICK for an unknown key
    float reflectOpacity;    // of the brick's floor reflection
    int shadowFrame;         // shadow sprite frame; negative draws none
    uint32_t sound;          // destruction sound event
    int index;               // number in "smallbrick<index>"
    bool granted;            // every player owns it from the first start
    int prizeCount;          // weight in the prize draw
};

struct GiftData {
    int interval;  // seconds to wait for this gift
    int minGold;
    int maxGold;
};

enum MissionType {
    MISSION_NONE = 0,
    MISSION_SINGLES = 1,
    MISSION_DOUBLES = 2,
    MISSION_TRIPLES = 3,
    MISSION_FAST = 4,
    MISSION_BOMBS = 5,
    MISSION_GOLD = 6,
    MISSION_CONTINUE = 7,
    MISSION_BONUS = 8,
    MISSION_FLAWLESS = 9,
    MISSION_POWER = 10
};

struct Mission {
    int type;  // MissionType
    CString<wchar_t> desc;
    int value;  // target count
};

class GameData : public Singleton<GameData> {
public:
    enum { MAX_GIFTS = 1024 };

    GameData();

    // Rebuilds every table from the raw resources "xml_settings" and
    // "xml_tuning" of the registry.
    void Initialize();
    void InitSettings();
    // The same from documents already parsed: a document without a root
    // leaves every table as it was.
    void InitSettings(const XMLParser& settings, const XMLParser& tuning);

    int GetSkinCount() const { return skins.count; }
    const SkinData& GetSkin(int index) const { return skins[index]; }
    // The first skin of that material, else skin 0 (which must exist).
    const SkinData& GetSkinFromMaterial(int material) const;
    // material must be 0..53.
    uint32_t GetMaterialSound(int material) const { return materialSounds[material]; }

    int GetGiftCount() const { return gifts.count; }
    const GiftData& GetGift(int index) const { return gifts[index]; }
    // Gold of gift index, drawn from g_rngGift.
    int RollGift(int index) const;
    // The gold of a gift for a draw r in 0..1: low amounts far likelier, always
    // a multiple of 5.
    static int GiftGold(const GiftData& gift, float r);

    // Entry 0 is the empty mission.
    int GetMissionCount() const { return missions.count; }
    const Mission& GetMission(int index) const { return missions[index]; }

    const SettingsData& GetSettings() { return settings.Get(); }
    XMLParser& GetSettingsXML() { return settingsDoc; }
    XMLParser& GetTuningXML() { return tuningDoc; }

    // "Arcade", "Speed", "Endless" for the game modes 0..2, else "".
    static const wchar_t* GetModeName(int mode);


private:
    void ReadGifts(const XMLNode* root);
    void ReadMissions(const XMLNode* root);
    void ReadSkins(const XMLNode* root);
    void ReadStrings(XMLNode* root);
    void BuildSoundTable();

    XMLParser settingsDoc;
    XMLParser tuningDoc;
    CipherData<SettingsData> settings;
    Nox::Array<SkinData> skins;
    Nox::Array<GiftData> gifts;
    Nox::Array<Mission> missions;
    Nox::Array<uint32_t> materialSounds;
};
