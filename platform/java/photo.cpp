// Photos: the configured picture stands in for the camera and the library.
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/image.h"
#include "platform/host/jpeg_writer.h"
#include "platform/host/log.h"
#include "platform/java/java_class.h"
#include "platform/java/stand_ins.h"

namespace java {

namespace {

const int kMaxPhotoSide = 1024;
const int kPhotoQuality = 90;
// 64 << 20 is 67108864 bytes. The limit is checked before the buffer is sized.
const long kMaxPhotoBytes = 64L << 20;

std::mutex gPhotoLock;
std::string gPhotoFile;

// The worker of the photo in progress. A static with a destructor that joins,
// so a run that ends while a photo converts does not abort.
struct PhotoWorker {
    // Held across the join, so Join and Start take turns and no thread is joined twice.
    std::mutex lock;
    std::thread thread;
    ~PhotoWorker() { Join(); }
    // Not for the worker thread itself, as a thread cannot join itself.
    void Join() {
        std::lock_guard<std::mutex> hold(lock);
        if (thread.joinable()) thread.join();
    }
    void Start(std::thread next) {
        std::lock_guard<std::mutex> hold(lock);
        // Assigning to a std::thread that is still joinable ends the program through
        // std::terminate, so the earlier photo is waited for first.
        if (thread.joinable()) thread.join();
        thread = std::move(next);
    }
};

PhotoWorker& Worker() {
    static PhotoWorker worker;
    return worker;
}

// The size comes from seeking to the end. A failed seek leaves it at -1, which the size check
// turns into a refusal along with empty files. Every path after the open reaches fclose.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && size <= kMaxPhotoBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

// Box filter: every target pixel is the mean of the source pixels it covers;
// the source's alpha (if any) is dropped.
void ScaleToRgb(const host::Image& image, int width, int height, std::vector<uint8_t>& rgb) {
    int sw = image.Width(), sh = image.Height(), bpp = host::BytesPerPixel(image.Format());
    const uint8_t* src = image.Data();
    rgb.assign(size_t(width) * size_t(height) * 3, 0);
    for (int y = 0; y < height; ++y) {
        // The source rows for target row y run from y0 to y1 - 1. Shrinking 5 rows to 2 gives rows
        // 0-1 and 2-4, so each is used once. The products are 64-bit so that large pictures do not
        // overflow.
        int y0 = int(int64_t(y) * sh / height), y1 = int(int64_t(y + 1) * sh / height);
        // Where the target has more rows than the source the span can be empty; one row is then
        // taken, which also keeps n above zero.
        if (y1 <= y0) y1 = y0 + 1;
        for (int x = 0; x < width; ++x) {
            int x0 = int(int64_t(x) * sw / width), x1 = int(int64_t(x + 1) * sw / width);
            if (x1 <= x0) x1 = x0 + 1;
            uint64_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src + (size_t(sy) * size_t(sw) + size_t(x0)) * size_t(bpp);
                for (int sx = x0; sx < x1; ++sx, p += bpp)
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
            uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint8_t* d = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
}

// The longer side becomes the limit and the other follows in proportion, rounded: 4000x3000 with a
// limit of 1024 gives 1024x768. A picture that already fits is not enlarged.
void FitInside(int width, int height, int limit, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (width <= limit && height <= limit) return;
    if (width >= height) {
        outWidth = limit;
        outHeight = int((int64_t(height) * limit + width / 2) / width);
    } else {
        outHeight = limit;
        outWidth = int((int64_t(width) * limit + height / 2) / height);
    }
    // A very thin picture can round to nothing: 5000x1 gives 1024x0, which is raised to 1024x1.
    if (outWidth < 1) outWidth = 1;
    if (outHeight < 1) outHeight = 1;
}

// The game is called back only after a successful conversion. With no photo set, an empty target
// or a failed conversion, no callback comes.
void TakePhoto(const std::string& target, bool camera) {
    std::string source;
    {
        std::lock_guard<std::mutex> hold(gPhotoLock);
        source = gPhotoFile;
    }
    if (source.empty()) {
        host::Log("java", "no photo to hand over (--photo FILE or BRICKFALL_PHOTO)");
        return;
    }
    if (target.empty()) return;
    // The answer comes from a thread of its own, as the phone's camera's does.
    Worker().Start(std::thread([source, target, camera]() {
        // Works on its own copies of the paths, since TakePhoto may have returned by now.
        if (!ConvertPhoto(source, target)) return;
        host::Log("java", "%s photo %s written to %s", camera ? "camera" : "library", source.c_str(),
                  target.c_str());
        // Runs on the worker thread, and only after the file is written, so the game can open it
        // at once.
        CallNative("GameCallback", 2, 1);
    }));
}

}  // namespace

// The target is not touched before the last step, so a source that cannot be read or decoded
// leaves an existing file there as it was.
bool ConvertPhoto(const std::string& source, const std::string& target) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(source, bytes)) {
        host::Log("java", "cannot read the photo %s", source.c_str());
        return false;
    }
    host::Image image;
    if (!image.InitWithImageData(bytes.data(), bytes.size())) {
        host::Log("java", "%s is no PNG or JPEG of at most %d pixels a side", source.c_str(), host::Image::kMaxSide);
        return false;
    }
    int width = 0, height = 0;
    FitInside(image.Width(), image.Height(), kMaxPhotoSide, width, height);
    std::vector<uint8_t> rgb;
    ScaleToRgb(image, width, height, rgb);
    if (!host::WriteJpeg(target.c_str(), rgb.data(), width, height, kPhotoQuality)) {
        host::Log("java", "cannot write the photo to %s", target.c_str());
        return false;
    }
    return true;
}

// Counts for photos asked for later; one in progress keeps the path it copied.
void SetPhotoFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(gPhotoLock);
    gPhotoFile = path;
}

// Returns at once when no photo was started or the last one has already been joined.
void WaitForPhotoWork() { Worker().Join(); }

void StopPhotoWork() { Worker().Join(); }

void RegisterPhoto() {
    using host::JavaValue;
    // Camera and library take the same path and hand over the same picture; the flag changes only
    // the wording of the log line.
    Register("GetPhotoImage", "(Ljava/lang/String;)V", [](const JavaValue* args, int) {
        TakePhoto(Arg(args, 0), true);
        return JavaValue::Void();
    });
    Register("GetLibraryImage", "(Ljava/lang/String;)V", [](const JavaValue* args, int) {
        TakePhoto(Arg(args, 0), false);
        return JavaValue::Void();
    });
}

}  // namespace java
