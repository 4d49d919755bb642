// contactsheet: draws the built content set headless into one PNG.
//
//   contactsheet --assets BUILD/assets -o SHEET.png [--size WxH]
//
// Prints one line per promised resource ("ok NAME" or "missing NAME");
// exits 1 when one is missing or nothing could be drawn.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/resources.h"
#include "platform/host/egl_context.h"
#include "platform/host/gl_program.h"
#include "platform/host/paths.h"
#include "tools/contact_sheet.h"
#include "tools/content_canvas.h"

int main(int argc, char** argv) {
    std::string assets, output;
    int width = 1024, height = 1024;
    for (int k = 1; k < argc; ++k) {
        std::string arg = argv[k];
        if (arg == "--assets" && k + 1 < argc) assets = argv[++k];
        else if (arg == "-o" && k + 1 < argc) output = argv[++k];
        else if (arg == "--size" && k + 1 < argc && std::sscanf(argv[++k], "%dx%d", &width, &height) == 2) {}
        else {
            // An unknown argument, a flag without its value and a size such as "800x" all end
            // here. Emptying assets makes the test below fail, so one usage message serves them
            // all.
            assets.clear();
            break;
        }
    }
    // Bad usage exits with 2, apart from the 1 used for failures while running.
    if (assets.empty() || output.empty() || width < 64 || height < 64 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "usage: contactsheet --assets DIR -o SHEET.png [--size WxH]\n");
        return 2;
    }
    // Declared before the device is created and destroyed only when main returns, so the GL
    // context outlives the delete below.
    host::EglContext context;
    if (!context.Create(width, height)) {
        std::fprintf(stderr, "contactsheet: no GL context\n");
        return 1;
    }
    host::SetAssetRoot(assets);
    host::AddSearchPath("cube");
    host::AddSearchPath("shaders");
    std::string shaders = host::WithTrailingSlash(assets) + "shaders";
    host::SetShaderDirectory(shaders.c_str());
    Graphics* device = new Graphics();
    device->Initialize();
    SetDisplaySize(width, height);

    std::vector<Content::SheetCheck> checks;
    // A failed check does not stop the run: the sheet is still drawn and written, and the result
    // only affects the exit code.
    bool all = Content::LoadContactSheetContent(checks);
    for (const Content::SheetCheck& c : checks) std::printf("%s %s\n", c.loaded ? "ok" : "missing", c.name.c_str());
    std::vector<unsigned char> rgba, png;
    bool drawn = Content::DrawContactSheet(width, height, rgba) && Content::EncodeRgbaPng(width, height, rgba, png);
    if (drawn) {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // A file that could not be opened leaves the stream failed, so this also catches that
        // case.
        drawn = bool(out);
    }
    if (!drawn) std::fprintf(stderr, "contactsheet: cannot draw or write %s\n", output.c_str());
    // Resources go first, while the device and its context still exist.
    Resources::GetInstance()->Purge();
    delete device;
    return all && drawn ? 0 : 1;
}
