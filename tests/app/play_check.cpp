// play_check PNG...: fails when a screenshot of a play run shows nothing.
// Blank: one colour (to 4 bits a channel) covers nearly the whole frame.
// Dark: most of the frame is black, as when the backdrop or the board is lost.
//
// play_check --look MARKS DIR PROBE...: looks at the pictures DIR/<label>.png
// of the screens a play run noted in MARKS (play_bot: "label frame x y w h
// skin"), one probe a word:
//   shown:LABEL                  it shows something (as above)
//   photo:LABEL:up|left          the stand-in photo (play_photo) in the noted
//                                part of the screen, upright or turned a
//                                quarter left: its quarters meet in that order
//   moved:LABEL:LABEL2:DX        the photo's upright seam lies at least DX
//                                pixels further right in LABEL2 than in
//                                LABEL, in LABEL's part of the screen
//   skin:LABEL                   the brick in the middle of the screen wears
//                                the noted skin: its colours are those of the
//                                skin's cell in the small-brick sheets, more
//                                than any other skin's
//   colour:LABEL:R,G,B,TOL,N,X,Y,W,H  at least N pixels of the rectangle lie
//                                within TOL of the colour in every channel
//   streaks:LABEL:N              at least N bright streaks taller than wide
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content_art.h"
#include "tools/content_canvas.h"

namespace {

const double kBlankShare = 0.97;
const double kDarkShare = 0.5;
const int kDarkLuma = 12;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

bool Read(const std::string& file, Picture& out) {
    png_image image = png_image();
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    out.w = int(image.width);
    out.h = int(image.height);
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0 && out.w > 0 && out.h > 0;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    Rect Clip(const Picture& p) const {
        Rect r;
        r.x = std::max(0, x), r.y = std::max(0, y);
        r.w = std::min(p.w, x + w) - r.x, r.h = std::min(p.h, y + h) - r.y;
        return r;
    }
};

// 0 fine, 1 not shown, 2 unreadable.
int Shown(const std::string& file) {
    Picture p;
    if (!Read(file, p)) {
        std::printf("%s: cannot read\n", file.c_str());
        return 2;
    }
    const size_t n = size_t(p.w) * p.h;
    std::vector<size_t> bins(4096, 0);
    size_t dark = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* c = &p.rgb[i * 3];
        ++bins[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
        if ((c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000 < kDarkLuma) ++dark;
    }
    size_t top = 0;
    for (size_t b : bins) top = b > top ? b : top;
    const double one = double(top) / n, black = double(dark) / n;
    std::printf("%s: %dx%d, top colour %.0f%%, dark %.0f%%\n", file.c_str(), p.w, p.h, 100 * one, 100 * black);
    if (one >= kBlankShare) {
        std::printf("%s: blank\n", file.c_str());
        return 1;
    }
    if (black >= kDarkShare) {
        std::printf("%s: mostly black\n", file.c_str());
        return 1;
    }
    return 0;
}

// Hue in degrees, saturation and value 0..1.
void Hsv(const unsigned char* c, double& hue, double& sat, double& val) {
    const double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
    const double hi = std::max(r, std::max(g, b)), lo = std::min(r, std::min(g, b)), d = hi - lo;
    val = hi;
    sat = hi > 0 ? d / hi : 0;
    hue = 0;
    if (d <= 0) return;
    if (hi == r) hue = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g) hue = 60 * ((b - r) / d + 2);
    else hue = 60 * ((r - g) / d + 4);
}

// ---------------------------------------------------------------- the photo

// The stand-in photo's quarters, by hue: cyan, yellow, magenta, lime
// (play_photo). -1 for anything else.
enum { CYAN, YELLOW, MAGENTA, LIME };
int Quarter(const unsigned char* c) {
    double hue, sat, val;
    Hsv(c, hue, sat, val);
    if (sat < 0.45 || val < 0.25) return -1;
    if (hue >= 178 && hue <= 205) return CYAN;
    if (hue >= 42 && hue <= 64) return YELLOW;
    if (hue >= 288 && hue <= 322) return MAGENTA;
    if (hue >= 74 && hue <= 98) return LIME;
    return -1;
}

// How often a quarter's colour meets another's going right (or down) within
// a few pixels, and where the meetings lie.
struct Meetings {
    int across[4][4] = {}, down[4][4] = {};
    double acrossX[4][4] = {};
    int count[4] = {};
};

Meetings Meet(const Picture& p, const Rect& r) {
    Meetings m;
    const int reach = 6;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const int a = Quarter(p.At(x, y));
            if (a < 0) continue;
            ++m.count[a];
            for (int d = 1; d <= reach && x + d < r.x + r.w; ++d) {
                const int b = Quarter(p.At(x + d, y));
                if (b < 0) continue;
                if (b != a) ++m.across[a][b], m.acrossX[a][b] += x + 0.5 * d;
                break;
            }
            for (int d = 1; d <= reach && y + d < r.y + r.h; ++d) {
                const int b = Quarter(p.At(x, y + d));
                if (b < 0) continue;
                if (b != a) ++m.down[a][b];
                break;
            }
        }
    return m;
}

// A meeting that must be there, outnumbering the same one the other way round.
bool Holds(int forward, int backward, const char* what) {
    const bool ok = forward >= 20 && forward >= 4 * backward;
    if (!ok) std::printf("  %s: %d against %d the other way\n", what, forward, backward);
    return ok;
}

int Photo(const Picture& p, const Rect& r, const std::string& layout) {
    // Quarters from top left to bottom right.
    int q[4];
    if (layout == "up") q[0] = CYAN, q[1] = YELLOW, q[2] = MAGENTA, q[3] = LIME;
    else if (layout == "left") q[0] = YELLOW, q[1] = LIME, q[2] = CYAN, q[3] = MAGENTA;
    else return 2;
    const Meetings m = Meet(p, r);
    bool ok = true;
    for (int k = 0; k < 4; ++k)
        if (m.count[q[k]] < 200) {
            std::printf("  quarter %d: only %d pixels\n", k, m.count[q[k]]);
            ok = false;
        }
    ok = Holds(m.across[q[0]][q[1]], m.across[q[1]][q[0]], "top left | top right") && ok;
    ok = Holds(m.across[q[2]][q[3]], m.across[q[3]][q[2]], "bottom left | bottom right") && ok;
    ok = Holds(m.down[q[0]][q[2]], m.down[q[2]][q[0]], "top left over bottom left") && ok;
    ok = Holds(m.down[q[1]][q[3]], m.down[q[3]][q[1]], "top right over bottom right") && ok;
    return ok ? 0 : 1;
}

// x of the seam between the upright photo's top quarters.
bool SeamX(const Picture& p, const Rect& r, double& x) {
    const Meetings m = Meet(p, r);
    const int n = m.across[CYAN][YELLOW];
    if (n < 20) return false;
    x = m.acrossX[CYAN][YELLOW] / n;
    return true;
}

// ---------------------------------------------------------------- skins

typedef std::vector<double> Hues;  // 12 bins of 30 degrees, summing to 1

// Saturated pixels only: the lighting changes the value, not the hue.
void AddHue(const unsigned char* c, Hues& h, double& n) {
    double hue, sat, val;
    Hsv(c, hue, sat, val);
    if (sat < 0.3 || val < 0.12) return;
    const double f = hue / 30.0 - 0.5;
    const int i = int(std::floor(f));
    const double t = f - i;
    h[size_t((i + 12) % 12)] += 1 - t;
    h[size_t((i + 13) % 12)] += t;
    n += 1;
}

bool Normalise(Hues& h, double n) {
    if (n < 1) return false;
    for (double& v : h) v /= n;
    return true;
}

double Overlap(const Hues& a, const Hues& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += std::min(a[i], b[i]);
    return s;
}

// The small bricks' sheets as the content build draws them: nine cells of
// 146 pixels to a sheet, the brick picture in a cell's top-left 73 pixels.
std::vector<Hues> SkinCells() {
    std::vector<Hues> cells;
    for (int sheet = 0;; ++sheet) {
        const std::string name = "skin_small" + std::to_string(sheet);
        const Content::TextureArt* art = nullptr;
        for (const Content::TextureArt& t : Content::TextureTable())
            if (name == t.name) art = &t;
        if (!art) break;
        std::unique_ptr<Content::Canvas> c = Content::Draw(art->width, art->height, art->draw);
        const std::vector<unsigned char> rgba = c->Rgba();
        for (int cell = 0; cell < 9; ++cell) {
            Hues h(12, 0.0);
            double n = 0;
            for (int y = 0; y < 73; ++y)
                for (int x = 0; x < 73; ++x) {
                    const unsigned char* px =
                        &rgba[(size_t((cell / 3) * 146 + y) * art->width + (cell % 3) * 146 + x) * 4];
                    if (px[3] > 128) AddHue(px, h, n);
                }
            if (!Normalise(h, n)) h.clear();  // a skin of greys: no colour to look for
            cells.push_back(h);
        }
    }
    return cells;
}

int Skin(const Picture& p, int skin) {
    const std::vector<Hues> cells = SkinCells();
    if (skin < 0 || skin >= int(cells.size())) {
        std::printf("  no skin %d\n", skin);
        return 2;
    }
    if (cells[size_t(skin)].empty()) {
        std::printf("  skin %d has no colour of its own to look for\n", skin);
        return 1;
    }
    // The middle of the screen, where the prize and the reveal stand their brick.
    const Rect r = Rect{p.w / 3, p.h * 39 / 100, p.w / 3, p.h * 22 / 100}.Clip(p);
    Hues seen(12, 0.0);
    double n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) AddHue(p.At(x, y), seen, n);
    if (n < 0.05 * r.w * r.h || !Normalise(seen, n)) {
        std::printf("  hardly a coloured pixel in the middle\n");
        return 1;
    }
    const Hues& want = cells[size_t(skin)];
    const double mine = Overlap(seen, want);
    bool ok = mine >= 0.5;
    std::printf("  skin %d: overlap %.2f\n", skin, mine);
    for (size_t k = 0; k < cells.size(); ++k) {
        // Skins of the same colours cannot be told apart; any other must lose.
        if (int(k) == skin || cells[k].empty() || Overlap(cells[k], want) >= 0.9) continue;
        const double other = Overlap(seen, cells[k]);
        if (other > mine - 0.08) {
            std::printf("  skin %zu matches as well: %.2f\n", k, other);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

// ---------------------------------------------------------------- colours, streaks

bool Numbers(const std::string& text, std::vector<int>& out) {
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ','))
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    return !out.empty();
}

int Colour(const Picture& p, const std::vector<int>& v) {
    if (v.size() != 9) return 2;
    const Rect r = Rect{v[5], v[6], v[7], v[8]}.Clip(p);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const unsigned char* c = p.At(x, y);
            n += std::abs(c[0] - v[0]) <= v[3] && std::abs(c[1] - v[1]) <= v[3] && std::abs(c[2] - v[2]) <= v[3];
        }
    std::printf("  %d pixels near (%d, %d, %d), want %d\n", n, v[0], v[1], v[2], v[4]);
    return n >= v[4] ? 0 : 1;
}

// Bright, nearly white pixels in runs joined up into pieces; a streak is a
// piece at least 40 pixels tall and three times as tall as it is wide.
int Streaks(const Picture& p, int want) {
    std::vector<int> piece(size_t(p.w) * p.h, -1);
    auto bright = [&](int x, int y) {
        const unsigned char* c = p.At(x, y);
        return c[0] >= 247 && c[1] >= 247 && c[2] >= 200;
    };
    int streaks = 0, pieces = 0;
    std::vector<int> stack;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (piece[size_t(y) * p.w + x] >= 0 || !bright(x, y)) continue;
            int x0 = x, x1 = x, y0 = y, y1 = y, size = 0;
            stack.assign(1, y * p.w + x);
            piece[size_t(y) * p.w + x] = pieces;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int cx = at % p.w, cy = at / p.w;
                ++size;
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : next) {
                    const int nx = cx + d[0], ny = cy + d[1];
                    if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
                    int& mark = piece[size_t(ny) * p.w + nx];
                    if (mark >= 0 || !bright(nx, ny)) continue;
                    mark = pieces;
                    stack.push_back(ny * p.w + nx);
                }
            }
            ++pieces;
            const int wide = x1 - x0 + 1, tall = y1 - y0 + 1;
            if (size >= 60 && tall >= 40 && tall >= 3 * wide) ++streaks;
        }
    std::printf("  %d streaks taller than wide, want %d\n", streaks, want);
    return streaks >= want ? 0 : 1;
}

// ---------------------------------------------------------------- the marks

struct Mark {
    Rect area;
    int skin = -1;
};

bool ReadMarks(const std::string& file, std::map<std::string, Mark>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string label;
    int frame = 0;
    Mark m;
    while (in >> label >> frame >> m.area.x >> m.area.y >> m.area.w >> m.area.h >> m.skin) out[label] = m;
    return true;
}

std::vector<std::string> Split(const std::string& s, char c) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, c)) parts.push_back(item);
    return parts;
}

// 0 holds, 1 does not, 2 cannot be looked at.
int Look(const std::string& probe, const std::map<std::string, Mark>& marks, const std::string& dir) {
    const std::vector<std::string> f = Split(probe, ':');
    if (f.size() < 2) return 2;
    const std::string& kind = f[0];
    std::map<std::string, Mark>::const_iterator mark = marks.find(f[1]);
    if (mark == marks.end()) {
        std::printf("  the run never reached \"%s\"\n", f[1].c_str());
        return 1;
    }
    const std::string file = dir + "/" + f[1] + ".png";
    if (kind == "shown") return Shown(file);
    Picture p;
    if (!Read(file, p)) {
        std::printf("  cannot read %s\n", file.c_str());
        return 2;
    }
    if (kind == "photo" && f.size() == 3) return Photo(p, mark->second.area.Clip(p), f[2]);
    if (kind == "skin") return Skin(p, mark->second.skin);
    std::vector<int> v;
    if (kind == "colour" && f.size() == 3 && Numbers(f[2], v)) return Colour(p, v);
    if (kind == "streaks" && f.size() == 3 && Numbers(f[2], v)) return Streaks(p, v[0]);
    if (kind == "moved" && f.size() == 4) {
        Picture q;
        double a = 0, b = 0;
        if (!marks.count(f[2]) || !Read(dir + "/" + f[2] + ".png", q)) return 2;
        const Rect r = mark->second.area.Clip(p);
        if (!SeamX(p, r, a) || !SeamX(q, r, b)) {
            std::printf("  no seam between the photo's top quarters\n");
            return 1;
        }
        std::printf("  the seam moved from %.0f to %.0f\n", a, b);
        return b - a >= std::atof(f[3].c_str()) ? 0 : 1;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: play_check PNG... | play_check --look MARKS DIR PROBE...\n");
        return 2;
    }
    int worst = 0;
    if (std::string(argv[1]) == "--look") {
        std::map<std::string, Mark> marks;
        if (argc < 4 || !ReadMarks(argv[2], marks)) {
            std::fprintf(stderr, "play_check: cannot read the marks %s\n", argc > 2 ? argv[2] : "");
            return 2;
        }
        for (int i = 4; i < argc; ++i) {
            const int r = Look(argv[i], marks, argv[3]);
            std::printf("%s: %s\n", argv[i], r == 0 ? "holds" : r == 1 ? "DOES NOT HOLD" : "cannot be looked at");
            worst = std::max(worst, r);
        }
        return worst;
    }
    for (int i = 1; i < argc; ++i) worst = std::max(worst, Shown(argv[i]));
    return worst;
}
