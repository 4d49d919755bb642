/*
 * Wraps a Cairo image surface for drawing and turns the result into blurred pictures, straight
 * RGBA bytes or PNG data. Cairo keeps its pixels premultiplied by alpha, so blurring and
 * compositing work on that form and Rgba undoes it just before encoding. Code that touches the raw
 * pixels flushes the surface first, and Blur also marks it dirty after changing them. The free
 * functions draw the shared shapes and labels on a caller's context, with label faces cached by
 * file name.
 */
#include "tools/content_canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Content {

// The shift 16 - 8 * k picks red, green or blue for k = 0, 1, 2. A positive amount covers that
// share of the way to 1, a negative one scales down: 0.5 becomes 0.625 at 0.25 and 0.31 at -0.38.
double Channel(unsigned rgb, int k, double amount) {
    double c = double((rgb >> (16 - 8 * k)) & 0xFF) / 255.0;
    if (amount > 0) return c + (1.0 - c) * amount;
    return c * (1.0 + amount);
}

void SetColor(cairo_t* cr, unsigned rgb, double alpha, double shade) {
    cairo_set_source_rgba(cr, Channel(rgb, 0, shade), Channel(rgb, 1, shade), Channel(rgb, 2, shade), alpha);
}

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
}

// The context goes before the surface it draws on.
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// x and y are in the target's user space, so its current transform and clip apply. The save and
// restore keep the caller's colour source from being replaced.
void Canvas::PaintOnto(cairo_t* target, double x, double y, double alpha) {
    cairo_surface_flush(surface);
    cairo_save(target);
    cairo_set_source_surface(target, surface, x, y);
    cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

namespace {

// One box pass along rows (step 4) or columns (step 4 * stride) of a plane.
void BoxPass(unsigned char* data, int count, int lines, int step, int lineStep, int radius) {
    // Each line is copied first, because the results overwrite the pixels that later sums still
    // need.
    std::vector<int> line(count * 4);
    int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        unsigned char* base = data + l * lineStep;
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) line[i * 4 + c] = base[i * step + c];
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // The sum for pixel 0. After that the window slides: one value leaves and one enters
            // per pixel, so the cost does not grow with the radius.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i * 4 + c] : 0;
            for (int i = 0; i < count; ++i) {
                // Adding half the window rounds to the nearest value instead of down.
                base[i * step + c] = static_cast<unsigned char>((sum + window / 2) / window);
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= line[out * 4 + c];
                if (in < count) sum += line[in * 4 + c];
            }
        }
    }
}

}  // namespace

void Canvas::Blur(int radius) {
    // A radius of 0 or less leaves the picture untouched.
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int pass = 0; pass < 3; ++pass) {
        // The row pass steps 4 bytes between pixels and a stride between lines; the column pass
        // swaps the two, along with width and height.
        BoxPass(data, width, height, 4, stride, radius);
        BoxPass(data, height, width, stride, 4, radius);
    }
    cairo_surface_mark_dirty(surface);
}

std::vector<unsigned char> Canvas::Rgba() const {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> out(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The format stores each pixel as a native 32-bit number with alpha on top, so reading it
        // whole and shifting gives the right channels on either byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            unsigned char* o = &out[(size_t(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) {
                unsigned c = (p >> (16 - 8 * k)) & 0xFF;
                // Undoes the premultiplication with rounding: colour 64 at alpha 128 gives (64 *
                // 255 + 64) / 128 = 128. Alpha 0 would divide by zero, so such pixels become
                // black, and the min keeps the result in a byte.
                o[k] = static_cast<unsigned char>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

namespace {

// libpng hands over its output in pieces; each is appended to the vector registered as the io
// pointer.
void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void PngFlush(png_structp) {}

}  // namespace

bool Canvas::EncodePng(std::vector<unsigned char>& out) const { return EncodeRgbaPng(width, height, Rgba(), out); }

bool EncodeRgbaPng(int width, int height, const std::vector<unsigned char>& pixels, std::vector<unsigned char>& out) {
    // Earlier content of out is dropped, even when the arguments are then refused. The pixel
    // vector may be longer than the picture needs, but not shorter.
    out.clear();
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height * 4) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failure in any write below lands
    // in this branch. out may then hold the start of a PNG.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, &pixels[size_t(y) * width * 4]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits r to half the shorter side: a 100 by 20 rectangle asked for radius 15 gets 10 and
    // ends in half circles.
    r = std::max(0.0, std::min(r, std::min(w, h) * 0.5));
    // Without a new sub-path, the first arc would be joined by a line to whatever point the
    // context was at. Cairo draws the straight sides itself, as lines between the arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy, int blur,
                double alpha) {
    // The target must be an image surface, since its pixel size sets the size of the temporary
    // canvas. The shadow is blurred there on its own, so what is already on the target stays
    // sharp.
    cairo_surface_t* target = cairo_get_target(cr);
    int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    Canvas shadow(tw, th);
    RoundedRect(shadow.Cr(), x, y + dy, w, h, r);
    SetColor(shadow.Cr(), kInk, alpha);
    cairo_fill(shadow.Cr());
    shadow.Blur(blur);
    shadow.PaintOnto(cr, 0, 0);
}

void BevelSlab(cairo_t* cr, double x, double y, double w, double h, double r, unsigned rgb) {
    // The lip is 9 percent of the height but at least 3: 9 for a height of 100, and 3 rather than
    // 1.8 for 20.
    double lip = std::max(3.0, h * 0.09);
    // The lip: the slab's darker underside showing below its face.
    RoundedRect(cr, x, y + lip, w, h - lip, r);
    SetColor(cr, rgb, 1.0, -0.38);
    cairo_fill(cr);
    // The face, lighter at the top.
    RoundedRect(cr, x, y, w, h - lip, r);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h - lip);
    cairo_pattern_add_color_stop_rgb(face, 0, Channel(rgb, 0, 0.25), Channel(rgb, 1, 0.25), Channel(rgb, 2, 0.25));
    cairo_pattern_add_color_stop_rgb(face, 1, Channel(rgb, 0, -0.08), Channel(rgb, 1, -0.08), Channel(rgb, 2, -0.08));
    cairo_set_source(cr, face);
    // The path is kept for the rim stroke below, which follows the same edge.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped once it is set as
    // source.
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, std::max(1.5, h * 0.03));
    SetColor(cr, rgb, 0.9, 0.55);
    cairo_stroke(cr);
    // Gloss over the upper half of the face.
    double inset = std::max(3.0, r * 0.35);
    RoundedRect(cr, x + inset, y + inset * 0.6, w - 2 * inset, (h - lip) * 0.45, r * 0.7);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.5);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

namespace {

// Faces stay loaded for the whole run.
cairo_font_face_t* FaceFor(const std::string& file) {
    // One library serves all label faces and starts on first use. A file that fails to load is not
    // stored, so the next call tries it again. The cache owns the returned face; callers must not
    // destroy it.
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    auto found = faces.find(file);
    if (found != faces.end()) return found->second;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cface = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    faces[file] = cface;
    return cface;
}

}  // namespace

namespace {

// The face at the size, unhinted, on cr; false without the font.
bool SetLabelFont(cairo_t* cr, const std::string& fontFile, double size) {
    cairo_font_face_t* face = FaceFor(fontFile);
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return true;
}

}  // namespace

double LabelWidth(const char* text, const std::string& fontFile, double size) {
    // Text is measured through a context, and a single pixel is enough since nothing is drawn.
    Canvas scratch(1, 1);
    if (!SetLabelFont(scratch.Cr(), fontFile, size)) return 0.0;
    cairo_text_extents_t ext;
    cairo_text_extents(scratch.Cr(), text, &ext);
    // The width of the ink, without the side bearings, which is the same measure OutlinedLabel
    // centres by.
    return ext.width;
}

void OutlinedLabel(cairo_t* cr, const char* text, const std::string& fontFile, double size, double cx,
                   double cy, unsigned fill, unsigned outline, double outlineWidth) {
    cairo_save(cr);
    if (!SetLabelFont(cr, fontFile, size)) {
        cairo_restore(cr);
        return;
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres the ink, not the pen. With cx 100, ink width 40 and left bearing 2, the pen starts
    // at 78 and the ink runs from 80 to 120.
    double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke lies half inside the path, so it is drawn twice as wide; the fill then covers
        // the inner half and outlineWidth stays visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        SetColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace Content
