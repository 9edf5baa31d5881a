#include "Engine/Assets/ImageHeader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t bigEndian16(const unsigned char* p) {
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

bool acceptSize(uint32_t w, uint32_t h, int& width, int& height) {
    // Anything beyond this is a damaged header, not an image the game could show.
    constexpr uint32_t kLargest = 1u << 16;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Signature, then the IHDR chunk, which must come first: length, "IHDR", width, height.
bool readPngSize(const unsigned char* head, size_t length, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (length < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        return false;
    }
    return acceptSize(bigEndian32(head + 16), bigEndian32(head + 20), width, height);
}

bool isStartOfFrame(int marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
bool readJpegSize(std::FILE* file, int& width, int& height) {
    if (std::fseek(file, 2, SEEK_SET) != 0) {
        return false;
    }
    for (;;) {
        int c = std::fgetc(file);
        if (c != 0xFF) {
            return false;
        }
        while (c == 0xFF) {
            c = std::fgetc(file);
        }
        if (c == EOF || c == 0xD9 || c == 0xDA) {
            return false; // end of image or image data before any frame header
        }
        if (c == 0x01 || (c >= 0xD0 && c <= 0xD8)) {
            continue; // markers without a length
        }
        unsigned char segment[7];
        if (std::fread(segment, 1, 2, file) != 2) {
            return false;
        }
        const uint32_t segmentLength = bigEndian16(segment);
        if (segmentLength < 2) {
            return false;
        }
        if (isStartOfFrame(c)) {
            if (segmentLength < 7 || std::fread(segment + 2, 1, 5, file) != 5) {
                return false;
            }
            return acceptSize(bigEndian16(segment + 5), bigEndian16(segment + 3), width, height);
        }
        if (std::fseek(file, static_cast<long>(segmentLength) - 2, SEEK_CUR) != 0) {
            return false;
        }
    }
}

} // namespace

bool readImageSize(const std::string& path, int& width, int& height, ImageFormat* format) {
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return false;
    }
    unsigned char head[24];
    const size_t length = std::fread(head, 1, sizeof head, file.get());
    if (length >= 8 && head[0] == 0x89) {
        if (format) {
            *format = ImageFormat::Png;
        }
        return readPngSize(head, length, width, height);
    }
    if (length >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        if (format) {
            *format = ImageFormat::Jpeg;
        }
        return readJpegSize(file.get(), width, height);
    }
    return false;
}

} // namespace engine
