/*
 * Moves pictures between padded surface rows and the packed rows the codecs use, and sends them
 * out as JPEG or GIF. Sharing is one chain: pixels come from a surface or the screen, CompressJPEG
 * turns them into gOutputBuffer, and the byte version of Share writes that to a file and hands its
 * path to Social::Share. Decoding runs the other way, with libjpeg errors jumping back into
 * RunDecoder, which cleans up and leaves a reason. SaveGif and its write callback share
 * g_bufferSize and g_bufferIndex, so two GIFs cannot be written at once.
 */
#include "shell/capture.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

#include "foundation/file_stream.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "platform/host/director.h"
#include "platform/host/jpeg_writer.h"
#include "platform/host/log.h"
#include "shell/save_state.h"
#include "shell/social.h"

Surface g_shareImage;
Surface g_shareIcon;
Nox::Array<unsigned char> gOutputBuffer;
int g_screenshotCount = 0;
uint32_t g_bufferSize = 0;
uint32_t g_bufferIndex = 0;

namespace {

const int kMaxJpegSide = 4096;
const int kShareQuality = 85;
const Social::Network kResultsNetwork = 3;

PIXELFORMAT RGB24() { return PIXELFORMAT(1, 3, 0xFF0000, 0xFF00, 0xFF, 0); }
PIXELFORMAT RGBA32() { return PIXELFORMAT(2, 4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000); }

// libjpeg's default handler calls exit(): jump back to the caller instead,
// keeping the reason.
struct JpegError {
    // Must stay the first member: OnJpegError receives only info->err, which points at mgr, and
    // casts that address back to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char reason[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    JpegError* err = reinterpret_cast<JpegError*>(info->err);
    // Formatted before the jump, because RunDecoder destroys the decompressor as soon as it lands.
    // reason has the JMSG_LENGTH_MAX bytes that libjpeg may fill.
    info->err->format_message(info, err->reason);
    std::longjmp(err->jump, 1);
}

// Replaces the default printing of warnings and traces. Damage that libjpeg only warns about
// therefore passes silently; only fatal errors reach OnJpegError.
void OnJpegMessage(j_common_ptr, int) {}

// Everything the decoder touches across the jump lives here, outside the
// frame setjmp saves, and is plain: the jump leaves no destructor unrun and
// no local indeterminate. pixels is malloc'd, w x h x 3 bytes.
struct JpegDecoder {
    jpeg_decompress_struct info;
    JpegError error;
    const unsigned char* bytes;
    unsigned long size;
    unsigned char* pixels;
    int width, height;
};

// False with the reason in d.error.reason; on success d.pixels holds the
// picture (the caller frees it).
bool RunDecoder(JpegDecoder& d) {
    // The defaults go in first, since jpeg_std_error would overwrite the two handlers set below.
    // All of this precedes jpeg_create_decompress, which can itself fail.
    d.info.err = jpeg_std_error(&d.error.mgr);
    d.error.mgr.error_exit = OnJpegError;
    d.error.mgr.emit_message = OnJpegMessage;
    d.error.reason[0] = '\0';
    // Zero on the first pass, 1 when OnJpegError jumps back. The error may come before the malloc
    // below, so pixels has to start out null for this free; the caller's calloc sees to that.
    if (setjmp(d.error.jump)) {
        jpeg_destroy_decompress(&d.info);
        std::free(d.pixels);
        d.pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, d.bytes, d.size);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(d.error.reason, sizeof d.error.reason, "no picture in it");
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // Grayscale, YCbCr and RGB all come out as RGB; CMYK cannot.
    d.width = int(d.info.image_width);
    d.height = int(d.info.image_height);
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(d.error.reason, sizeof d.error.reason, "CMYK pictures are not shown");
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // Tested on the header alone, before any pixel memory is taken. The largest picture let
    // through needs 4096 * 4096 * 3 = 50331648 bytes.
    if (d.width <= 0 || d.height <= 0 || d.width > kMaxJpegSide || d.height > kMaxJpegSide) {
        std::snprintf(d.error.reason, sizeof d.error.reason, "%d x %d is more than %d pixels a side", d.width,
                      d.height, kMaxJpegSide);
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // Has to sit between the two calls: jpeg_read_header sets a default output space, and
    // jpeg_start_decompress fixes the choice.
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 3) {
        std::snprintf(d.error.reason, sizeof d.error.reason, "it does not decode to RGB");
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // No scaling is requested, so the output has the header's width and height and this size fits
    // every row.
    d.pixels = static_cast<unsigned char*>(std::malloc(size_t(d.width) * size_t(d.height) * 3));
    if (!d.pixels) {
        std::snprintf(d.error.reason, sizeof d.error.reason, "out of memory");
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter and the
    // next row address follows from it.
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW line = d.pixels + size_t(d.info.output_scanline) * size_t(d.width) * 3;
        jpeg_read_scanlines(&d.info, &line, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

}  // namespace

void CaptureScreen(int x, int y, int width, int height, Surface& out) {
    if (width <= 0 || height <= 0) return;
    unsigned char* dst = out.Reformat(width, height, RGB24());
    out.SetLock(1);
    // The read-back delivers rows without padding, so it cannot write straight into the surface.
    // For a width of 5, row 2 starts at byte 30 here but at 2 * GetPitch() in out.
    Nox::Array<unsigned char> packed;
    packed.Push(0, width * height * 3);
    Graphics* g = Graphics::Ref();
    if (g) g->GetScreenPixels(x, y, width, height, packed.data);
    for (int r = 0; r < height; ++r)
        std::memcpy(dst + size_t(r) * out.GetPitch(), packed.data + size_t(r) * width * 3, size_t(width) * 3);
    out.SetLock(0);
}

// The encoder itself lives with the host, which the desktop photo stand-in
// shares; the result is copied into the game's array at its exact length.
int CompressJPEG(const unsigned char* rgb, int width, int height, int quality, Nox::Array<unsigned char>& out) {
    // Emptied first so that each failure returns with no bytes in it. For the same reason rgb must
    // not point into out.
    out.RemoveAll();
    std::vector<uint8_t> bytes;
    if (!rgb || !host::EncodeJpeg(rgb, width, height, quality, bytes) || bytes.empty()) return 0;
    out.Push(0, int(bytes.size()));
    std::memcpy(out.data, bytes.data(), bytes.size());
    return 1;
}

bool DecompressJPEG(const Nox::Array<unsigned char>& jpeg, Surface& out) {
    if (jpeg.count <= 0) return false;
    // Zeroed memory is part of the contract with RunDecoder, whose error path frees pixels even if
    // it was never allocated.
    JpegDecoder* d = static_cast<JpegDecoder*>(std::calloc(1, sizeof(JpegDecoder)));
    if (!d) return false;
    d->bytes = jpeg.data;
    d->size = static_cast<unsigned long>(jpeg.count);
    bool ok = RunDecoder(*d);
    if (!ok) {
        // The reason lives inside d, so it is logged before the free. RunDecoder has left no
        // pixels behind on failure, so only d remains to release.
        host::Log("capture", "a JPEG picture (%d bytes) does not decode: %s", jpeg.count, d->error.reason);
        std::free(d);
        return false;
    }
    // Decoded whole before out is touched, so a broken file leaves it alone.
    int w = d->width, h = d->height;
    unsigned char* dst = out.Reformat(w, h, RGBA32());
    for (int y = 0; y < h; ++y) {
        unsigned char* row = dst + size_t(y) * out.GetPitch();
        const unsigned char* src = d->pixels + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = src[x * 3 + 0];
            row[x * 4 + 1] = src[x * 3 + 1];
            row[x * 4 + 2] = src[x * 3 + 2];
            row[x * 4 + 3] = 255;
        }
    }
    std::free(d->pixels);
    std::free(d);
    return true;
}

void SurfaceToPackedRGB(const Surface& surface, Nox::Array<unsigned char>& out) {
    out.RemoveAll();
    int w = surface.GetWidth(), h = surface.GetHeight();
    int bpp = int(surface.GetPixelFormat().bytesPerPixel);
    // An empty out is the only sign of failure, and Share tests for it. Formats other than 3 or 4
    // bytes a pixel end here.
    if (!surface.GetData() || w <= 0 || h <= 0 || (bpp != 3 && bpp != 4)) return;
    out.Push(0, w * h * 3);
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = surface.GetData() + size_t(y) * surface.GetPitch();
        unsigned char* d = out.data + size_t(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            // The source steps by bpp and the target by 3, which drops a fourth byte: with bpp 4,
            // pixel 2 is read from bytes 8 to 10 and written to bytes 6 to 8.
            d[x * 3 + 0] = s[x * bpp + 0];
            d[x * 3 + 1] = s[x * bpp + 1];
            d[x * 3 + 2] = s[x * bpp + 2];
        }
    }
}

namespace {

int GifWrite(GifFileType* gif, const GifByteType* bytes, int length) {
    unsigned char* buffer = static_cast<unsigned char*>(gif->UserData);
    // With a size of 100 and an index of 90 there is room for 10, so a block of 20 is cut to its
    // first 10 bytes.
    uint32_t room = g_bufferSize > g_bufferIndex ? g_bufferSize - g_bufferIndex : 0;
    uint32_t n = length > 0 ? uint32_t(length) : 0;
    if (n > room) n = room;  // the rest is dropped
    if (n) std::memcpy(buffer + g_bufferIndex, bytes, n);
    g_bufferIndex += n;
    // Claims the full length even after a cut, so giflib carries on. A SaveGif result equal to
    // bufferSize can thus mean a GIF that was cut off.
    return length;
}

void FillPalette(ColorMapObject* map) {
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) {
                // The index packs red into the top 3 bits, green into the next 3 and blue into the
                // low 2, giving 256 entries. WriteFrame builds its pixel bytes in the same layout,
                // so the two must change together.
                GifColorType& c = map->Colors[(r << 5) | (g << 2) | b];
                c.Red = GifByteType(int(r * 36.42857f));
                c.Green = GifByteType(int(g * 36.42857f));
                c.Blue = GifByteType(b * 85);
            }
}

bool WriteFrame(GifFileType* gif, const Surface& frame, int width, int height, int delay,
                Nox::Array<GifByteType>& line) {
    // The 4 leaves each frame in place with no transparent colour. The delay follows in hundredths
    // of a second, low byte first: 300 becomes 0x2C, 0x01.
    unsigned char control[4] = {4, GifByteType(delay & 0xFF), GifByteType((delay >> 8) & 0xFF), 0};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR) return false;
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR) return false;
    int bpp = int(frame.GetPixelFormat().bytesPerPixel);
    for (int y = 0; y < height; ++y) {
        const unsigned char* s = frame.GetData() ? frame.GetData() + size_t(y) * frame.GetPitch() : nullptr;
        for (int x = 0; x < width; ++x) {
            // Each frame is written at the first frame's size: a larger one is cropped, and a
            // smaller one is filled out with index 0, which is black in the palette.
            bool inside = s && x < frame.GetWidth() && y < frame.GetHeight() && bpp >= 3;
            const unsigned char* p = inside ? s + x * bpp : nullptr;
            // Keeps the top 3, 3 and 2 bits: (200, 100, 50) gives 192 | 12 | 0 = 204, which the
            // palette shows as (218, 109, 0).
            line[x] = p ? GifByteType((p[0] & 0xE0) | ((p[1] >> 3) & 0x1C) | (p[2] >> 6)) : 0;
        }
        if (EGifPutLine(gif, line.data, width) == GIF_ERROR) return false;
    }
    return true;
}

}  // namespace

uint32_t SaveGif(Nox::Array<Surface>& frames, float frameDelay, float lastDelay, void* buffer, uint32_t bufferSize) {
    if (frames.count == 0 || !buffer) return 0;
    int width = frames[0].GetWidth(), height = frames[0].GetHeight();
    if (width <= 0 || height <= 0) return 0;
    g_bufferSize = bufferSize;
    g_bufferIndex = 0;
    int error = 0;
    GifFileType* gif = EGifOpen(buffer, GifWrite, &error);
    if (!gif) return 0;
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        FillPalette(map);
        // Extensions belong to GIF89a, and the version is written with the screen descriptor, so
        // this comes before it.
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    }
    if (ok) {
        // Sub-block 1 with a repeat count of 0, which means without end. It has to precede the
        // first frame.
        static const GifByteType kLoop[3] = {1, 0, 0};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_ERROR &&
             EGifPutExtensionBlock(gif, 3, kLoop) != GIF_ERROR && EGifPutExtensionTrailer(gif) != GIF_ERROR;
    }
    Nox::Array<GifByteType> line;
    line.Push(0, width);
    for (int i = 0; ok && i < frames.count; ++i) {
        // Seconds to hundredths: 0.25 becomes 25. A single frame counts as the last and takes
        // lastDelay.
        float delay = (i == frames.count - 1 ? lastDelay : frameDelay) * 100.0f;
        ok = WriteFrame(gif, frames[i], width, height, int(delay), line);
    }
    // Closing writes the GIF trailer through GifWrite, so g_bufferIndex is final only after this
    // call.
    EGifCloseFile(gif, &error);
    // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
    // free.
    if (map) GifFreeMapObject(map);
    return g_bufferIndex;
}

bool Share(const CString<wchar_t>& text, const CString<char>& link, const unsigned char* jpeg, int size) {
    if (!jpeg || size <= 0) return false;
    FileName file = SaveState::GetUserPath();
    file.SetFileName("share.jpeg");
    FileStream stream;
    stream.CreateNew(file);
    if (!stream.IsOpen()) return false;
    // Kept in a flag instead of returning at once, so that the stream is closed after a failed
    // write too.
    bool written = stream.Write(jpeg, size) == size;
    // A short file would be shared as a broken picture: only a whole one goes out.
    if (!stream.Close(nullptr) || !written) return false;
    return Social::Share(kResultsNetwork, text, file.path, link, Social::Completion());
}

bool Share(const CString<wchar_t>& text, const CString<char>& link, Surface& image, const char*) {
    if (!image.GetData() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
    Nox::Array<unsigned char> rgb;
    // Held only while the pixels are copied; the compression works from rgb.
    image.SetLock(1);
    SurfaceToPackedRGB(image, rgb);
    image.SetLock(0);
    if (rgb.count == 0) return false;
    // gOutputBuffer is shared by both picture versions of Share, so each call replaces the bytes
    // of the one before.
    if (!CompressJPEG(rgb.data, image.GetWidth(), image.GetHeight(), kShareQuality, gOutputBuffer)) return false;
    return Share(text, link, gOutputBuffer.data, gOutputBuffer.count);
}

bool Share(const CString<wchar_t>& text, const CString<char>& link, int x, int y, int width, int height,
           const char*) {
    Graphics* g = Graphics::Ref();
    if (!g || width <= 0 || height <= 0) return false;
    Nox::Array<unsigned char> rgb;
    // The read-back is already packed, as CompressJPEG wants it, so no surface is involved.
    rgb.Push(0, width * height * 3);
    g->GetScreenPixels(x, y, width, height, rgb.data);
    if (!CompressJPEG(rgb.data, width, height, kShareQuality, gOutputBuffer)) return false;
    return Share(text, link, gOutputBuffer.data, gOutputBuffer.count);
}

void SaveScreenShot() {
    char name[32];
    std::snprintf(name, sizeof(name), "screen%03d.png", g_screenshotCount);
    host::Director* director = host::Director::Get();
    // The empty callback ignores the outcome, and the counter moves on regardless: 0 gives
    // "screen000.png", the next call "screen001.png".
    if (director) director->CaptureScreen(name, [](bool, const std::string&) {});
    ++g_screenshotCount;
}
