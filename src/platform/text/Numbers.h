#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers in the program's text files: decimal without leading zeros when written;
// when read, leading spaces and a sign are accepted. A text that is not a number throws
// ConversionError, a number outside the field's range RangeError, both with the text in
// the message.
namespace zelpa::numbers {

std::int16_t parseInt16(std::string_view text);
std::int32_t parseInt32(std::string_view text);
// Hexadecimal digits only (no prefix, no sign), as in the colour texts; at most eight.
std::int32_t parseHex(std::string_view digits);

// Upper-case hexadecimal with at least `minDigits` digits; a negative value shows its
// 32-bit two's complement.
std::string toHex(std::int32_t value, int minDigits = 6);

// A value as the 16-bit fields and settings hold it: clamped into -32768 to 32767.
std::int16_t clamp16(long long value);

}  // namespace zelpa::numbers
