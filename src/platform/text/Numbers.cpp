/*
 * Turns setting-like text into integers and back, with strict checks. Both decimal parsers share
 * one routine that works in 64 bits and checks the caller's bounds last, so malformed text and a
 * number out of range raise different errors.
 */
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa::numbers {
namespace {

[[noreturn]] void notANumber(std::string_view text) {
    // Only the literals are converted; the text's own bytes go in as they are.
    throw ConversionError(cp932::fromUtf8("'") + std::string(text) +
                          cp932::fromUtf8("' は正しい整数ではありません"));
}

[[noreturn]] void outOfRange(std::string_view text) {
    throw RangeError(cp932::fromUtf8("'") + std::string(text) +
                     cp932::fromUtf8("' は範囲外の数値です"));
}

// Leading spaces and one sign are accepted; a trailing space, a lone sign or empty text is not a
// number.
std::int64_t parseDecimal(std::string_view text, std::int64_t min, std::int64_t max) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) notANumber(text);
    std::int64_t n = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') notANumber(text);
        // Below this bound another digit cannot overflow 64 bits, and any value above it is
        // already beyond the 32-bit limits.
        if (n <= (std::int64_t{1} << 40))
            n = n * 10 + (c - '0');
        else
            overflow = true;  // keep checking that the rest are digits
    }
    if (negative) n = -n;
    if (overflow || n < min || n > max) outOfRange(text);
    return n;
}

}  // namespace

std::int16_t parseInt16(std::string_view text) {
    return static_cast<std::int16_t>(parseDecimal(text, INT16_MIN, INT16_MAX));
}

std::int32_t parseInt32(std::string_view text) {
    return static_cast<std::int32_t>(parseDecimal(text, INT32_MIN, INT32_MAX));
}

// Takes no sign or prefix. Eight digits fill all 32 bits, so "FFFFFFFF" gives -1.
std::int32_t parseHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) notANumber(digits);
    std::uint32_t n = 0;
    for (const char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            notANumber(digits);
        n = (n << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(n);
}

// Negative values print as their 32-bit pattern, so -1 gives "FFFFFFFF"; 255 with minDigits 4
// gives "00FF". Keep minDigits to 15 or less, which is what the buffer holds.
std::string toHex(std::int32_t value, int minDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", minDigits, static_cast<std::uint32_t>(value));
    return buf;
}

// Limits before narrowing: 40000 becomes 32767, where a bare cast would wrap to a negative number.
std::int16_t clamp16(long long value) {
    return static_cast<std::int16_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace zelpa::numbers
