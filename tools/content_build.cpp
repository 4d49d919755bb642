/*
 * Gathers the content of the resource pack into one map keyed by pack name, and copies such a map
 * into a pack writer or a folder on disk. BuildContent clears the map and runs four stages that
 * stop at the first failure: sources, then sprites and textures, then fonts, then models. The
 * stages share the map and report through a bool and an error string, so after a failure the map
 * may be partly filled. Sources go first, so a refused resource list or tuning file ends the build
 * before any picture is drawn.
 */
#include "tools/content_build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "foundation/memory_stream.h"
#include "foundation/xml_parser.h"
#include "gameplay/grid_waves.h"
#include "graphics/model.h"
#include "tools/art_effects.h"
#include "tools/atlas_builder.h"
#include "tools/content_art.h"
#include "tools/content_fonts.h"
#include "tools/content_model.h"
#include "tools/pack_writer.h"
#include "tools/resource_list_check.h"

namespace Content {

namespace {

namespace fs = std::filesystem;

// Ties a font style to the pack whose atlas takes its glyphs. The pack must be one of kFontPacks,
// because BuildFonts passes over an entry of any other pack without an error.
struct FontEntry {
    const char* pack;
    FontStyle style;
};

// The game's fonts. Adding one is a line here: it lands in its font pack's
// atlas with its descriptor "fonts/<name>.kfd".
std::vector<FontEntry> FontTable() {
    const std::string fb = kDejaVuBold;
    return {
        {"fontpack1", {"duro_large", kSpartanBold, fb, 64, kWhite, 0xEAF4FF, kInk, 3.0, 3.0, 2, 0.5}},
        {"fontpack1", {"duro_med", kSpartanBold, fb, 44, kWhite, 0xEAF4FF, kInk, 2.5, 2.5, 2, 0.45}},
        // A firm outline: its texts stand on pale panels, rays and floors.
        {"fontpack1", {"duro_small", kSpartanSemiBold, fb, 30, kWhite, kWhite, kInk, 3.0, 2.0, 1, 0.5}},
        {"fontpack1", {"mirel_small", kComfortaaBold, fb, 30, kWhite, kCream, kInk, 2.0, 0, 0, 0}},
        // The banners' numbers, in the headlines' gold and ink.
        {"fontpack2", {"round_large", kSpartanBlack, fb, 72, 0xFFF27A, kOrange, kInk, 5.0, 4.0, 2, 0.5}},
        // The Speed clock's first colour: a dark rim to read on the pale board.
        {"fontpack2", {"brick_score", kSpartanBlack, fb, 60, kWhite, 0xBFE9FF, kNavy, 4.5, 3.0, 2, 0.45}},
        // Dark-rimmed too: the how-to panel sets it on cream.
        {"fontpack2", {"brick_score_yellow", kSpartanBlack, fb, 60, 0xFFF27A, kOrange, 0x4A2300, 4.5, 3.0, 2, 0.45}},
        {"fontpack2", {"brick_score_red", kSpartanBlack, fb, 60, 0xFFB3A8, kRed, 0x6E0F1A, 4.5, 3.0, 2, 0.45}},
    };
}

// BuildSprites makes one atlas per name here and draws only the sprites whose pack equals one of
// them, so a new pack in the sprite table needs its name added.
const char* const kSpritePacks[] = {"uipack", "gamepack", "logopack", "characterpack", "brickpack"};
const char* const kFontPacks[] = {"fontpack1", "fontpack2"};

// An empty file counts as read and gives an empty vector. If the file cannot be opened, out is
// left as it was.
bool ReadFile(const fs::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool AddAtlas(AtlasBuilder& atlas, FileSet& files, std::string& error) {
    if (!atlas.Pack()) {
        error = "atlas " + atlas.ImagePath() + " does not fit";
        return false;
    }
    std::string name = atlas.ImagePath().substr(0, atlas.ImagePath().find('.'));
    if (!atlas.EncodeImage(files[atlas.ImagePath()])) {
        error = "cannot encode " + atlas.ImagePath();
        return false;
    }
    std::string xml = atlas.Xml();
    files["atlas\\" + name + ".xml"].assign(xml.begin(), xml.end());
    return true;
}

// Sprites and textures share one namespace of resource names, and two areas
// drawing the same picture would silently overwrite each other.
bool CheckArtNames(std::string& error) {
    // insert().second is false for a value already in the set, which is how a repeat shows. Paths
    // are compared for textures alone, since sprites have no path of their own and end up inside
    // an atlas.
    std::set<std::string> names, paths;
    for (const SpriteArt& art : SpriteTable())
        if (!names.insert(art.name).second) {
            error = std::string("repeated picture name ") + art.name;
            return false;
        }
    for (const TextureArt& art : TextureTable())
        if (!names.insert(art.name).second || !paths.insert(art.path).second) {
            error = std::string("repeated picture ") + art.name + " (" + art.path + ")";
            return false;
        }
    return true;
}

bool BuildSprites(FileSet& files, std::string& error) {
    if (!CheckArtNames(error)) return false;
    // The whole sprite table is walked once per pack, so sprites enter their atlas in table order.
    for (const char* pack : kSpritePacks) {
        AtlasBuilder atlas(std::string(pack) + ".png");
        for (const SpriteArt& art : SpriteTable()) {
            // Compared as strings: comparing the two char pointers would compare addresses, not
            // text.
            if (std::string(art.pack) != pack) continue;
            if (!atlas.Add(std::string(art.name) + ".png", Draw(art.width, art.height, art.draw), art.pivotX,
                           art.pivotY)) {
                error = std::string("bad or repeated sprite ") + art.name;
                return false;
            }
        }
        if (!AddAtlas(atlas, files, error)) return false;
    }
    // Textures skip the atlases: each becomes a PNG of its own, stored under its normalized pack
    // path.
    for (const TextureArt& art : TextureTable())
        if (!Draw(art.width, art.height, art.draw)->EncodePng(files[PackWriter::NormalizeName(art.path)])) {
            error = std::string("cannot encode ") + art.path;
            return false;
        }
    return true;
}

// Renders each font into a glyph block, adds the block to its pack's atlas as a single picture,
// and files the descriptor separately. RenderFont sets the error itself when it fails.
bool BuildFonts(FileSet& files, std::string& error) {
    std::vector<FontEntry> fonts = FontTable();
    for (const char* pack : kFontPacks) {
        // Glyph blocks keep a clear pixel round every glyph already.
        AtlasBuilder atlas(std::string(pack) + ".png", 0);
        for (const FontEntry& font : fonts) {
            if (std::string(font.pack) != pack) continue;
            FontBlock block;
            if (!RenderFont(font.style, block, error)) return false;
            files["fonts\\" + font.style.name + ".kfd"] = block.kfd;
            // The atlas takes over the image here, so block.image must not be used afterwards.
            if (!atlas.Add(font.style.name, std::move(block.image), 0.0f, 0.0f)) {
                error = "repeated font " + font.style.name;
                return false;
            }
        }
        if (!AddAtlas(atlas, files, error)) return false;
    }
    return true;
}

// The brick and skin models are built in model space (content_model.h).
bool BuildModels(FileSet& files, std::string& error) {
    return AddSkinModelFiles(files, error) && AddFacePhotoFile(files, error);
}

// Every regular file below dir, sorted, named by its path inside base.
bool AddTree(const fs::path& dir, const fs::path& base, FileSet& files, std::string& error) {
    std::error_code ec;
    // A missing folder is no error and simply adds nothing.
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> paths;
    // The error code form of the iterator does not throw on a listing error; the loop ends instead
    // and the check below reports it.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) paths.push_back(it->path());
    if (ec) {
        error = "cannot list " + dir.string();
        return false;
    }
    // Directory iteration has no promised order, so sorting makes the files load, and the first
    // error appear, in the same order each time.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        // With base "assets", the file "assets/xml/tuning.xml" has the relative name
        // "xml/tuning.xml" before it is normalized. An empty normalized name is treated as a
        // failure.
        std::string name = PackWriter::NormalizeName(fs::relative(path, base).generic_string());
        if (name.empty() || !ReadFile(path, files[name])) {
            error = "cannot read " + path.string();
            return false;
        }
    }
    return true;
}

// A generated block whose rows run backwards would build nothing in the
// game; such tuning is refused here, where its author sees why.
bool CheckTuning(FileSet& files, std::string& error) {
    // Works on the bytes AddTree has already gathered, so it must run after the xml folder is
    // added. Without a tuning file there is nothing to check.
    auto tuning = files.find("xml\\tuning.xml");
    if (tuning == files.end()) return true;
    MemoryStream stream(FileName(""), 0, 0, IIOStream::STREAM_READ);
    stream.UseExternal(tuning->second.data(), int(tuning->second.size()));
    XMLParser doc;
    doc.Parse(&stream);
    GridWaves::RowsFault fault;
    if (!GridWaves::FindBackwardRows(doc, fault)) return true;
    std::string mode;
    // The mode name is wide text; cutting each character to a char keeps ASCII names intact.
    for (const wchar_t* c = fault.mode; *c; ++c) mode += char(*c);
    error = "xml/tuning.xml: " + mode + ", wave " + std::to_string(fault.wave) + ", block " +
            std::to_string(fault.block) + ": minRows is above maxRows";
    return false;
}

// Fills the map with the files read from disk. The resource list is checked before the xml folder
// is read, and the tuning check relies on that folder being in the map.
bool AddSources(const BuildInputs& inputs, FileSet& files, std::string& error) {
    fs::path assets(inputs.assetsDir);
    if (!ReadFile(assets / "resources.xml", files["resources.xml"])) {
        error = "cannot read " + (assets / "resources.xml").string();
        return false;
    }
    if (!CheckResourceList(files["resources.xml"], error)) return false;
    if (!AddTree(assets / "xml", assets, files, error) || !CheckTuning(files, error)) return false;
    // The base is soundDir itself, not its sound folder, so that the names keep their leading
    // "sound" part.
    if (!inputs.soundDir.empty() && !AddTree(fs::path(inputs.soundDir) / "sound", inputs.soundDir, files, error))
        return false;
    return true;
}

}  // namespace

// The && chain fixes the order of the stages and leaves error as the first failing stage set it.
bool BuildContent(const BuildInputs& inputs, FileSet& files, std::string& error) {
    files.clear();
    return AddSources(inputs, files, error) && BuildSprites(files, error) && BuildFonts(files, error) &&
           BuildModels(files, error);
}

bool AddToPack(const FileSet& files, PackWriter& pack, std::string& error) {
    // The map iterates in name order, so the pack receives its files in an order that does not
    // depend on when they were built.
    for (const auto& file : files)
        if (!pack.Add(file.first, file.second.data(), file.second.size())) {
            // The writer's own message wins; the general one is used only when the writer gave
            // none.
            error = pack.Error().empty() ? "cannot pack " + file.first : pack.Error();
            return false;
        }
    return true;
}

bool WriteFiles(const FileSet& files, const std::string& dir, std::string& error) {
    for (const auto& file : files) {
        std::string relative = file.first;
        // Pack names use '\', which is not a separator on every platform, so it becomes '/' before
        // the path is formed.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        fs::path path = fs::path(dir) / relative;
        std::error_code ec;
        // The result is not looked at here: if the folder is really missing, the file below cannot
        // be opened and that is reported.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.second.data()), std::streamsize(file.second.size()));
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace Content
