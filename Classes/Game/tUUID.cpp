#include "Game/tUUID.h"

#include "Game/TextFunctions.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace {

// Identifiers only need to be unique within one run: one generator, seeded once from the system.
uint64_t nextRandom() {
    static std::mutex guard;
    static std::mt19937_64 generator{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                     std::random_device{}()};
    const std::lock_guard<std::mutex> lock(guard);
    return generator();
}

} // namespace

tUUID tUUID::create() {
    uint64_t high = nextRandom();
    uint64_t low = nextRandom();
    // Version 4 (random) and the RFC 4122 variant, as any reader of the text form expects.
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int nibble = 0; nibble < 32; ++nibble) {
        if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20) {
            text += '-';
        }
        const uint64_t word = nibble < 16 ? high : low;
        text += kHex[(word >> (60 - 4 * (nibble % 16))) & 0xF];
    }
    return tUUID(std::move(text));
}

bool tUUID::operator==(const tUUID& other) const {
    return IsEqualStringIgnoreCase(m_text, other.m_text);
}
