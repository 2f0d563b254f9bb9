#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Code page 932 (Shift-JIS with the NEC and IBM extensions) byte strings. Inside the
// program every text is held as these bytes; conversion happens only where text meets
// the screen or the file system.
namespace zelpa::cp932 {

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(unsigned char c) noexcept {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool isLeadByte(char c) noexcept {
    return isLeadByte(static_cast<unsigned char>(c));
}

// Bytes taken by the character that starts at `pos`: 2 for a lead byte followed by
// another byte, 1 otherwise (a lone lead byte at the end counts as one byte).
std::size_t charLength(std::string_view text, std::size_t pos) noexcept;

// Converts code page 932 bytes to UTF-8. A byte sequence that is not code page 932
// throws EncodingError naming the byte and its position; nothing is dropped.
std::string toUtf8(std::string_view cp932);

// As toUtf8, but a byte that does not convert becomes U+FFFD. For messages only.
std::string toUtf8Lossy(std::string_view cp932);

// Converts UTF-8 to code page 932. Invalid UTF-8, or a character that code page 932
// cannot hold, throws EncodingError naming the character.
std::string fromUtf8(std::string_view utf8);

// As fromUtf8, for the texts the program itself carries (its captions, hints and
// messages, which every window converts again as it is made): each converted once per
// thread and kept.
std::string fromUtf8Kept(std::string_view utf8);

// Converts a text in another code set (a locale's, named as iconv names it) to code page
// 932; nothing when the code set is unknown or the text does not convert whole.
std::optional<std::string> fromCodeset(std::string_view text, const char* codeset);

// Whether a UTF-8 text converts to code page 932.
bool representable(std::string_view utf8);

// The first `limit` bytes, even if that splits a double-byte character.
std::string_view cutBytes(std::string_view text, std::size_t limit) noexcept;

// At most `limit` bytes, ending on a character boundary.
std::string_view cutChars(std::string_view text, std::size_t limit) noexcept;

// Compares two texts, ASCII letters without regard to case; the bytes of double-byte
// characters are compared exactly (their second byte may look like a letter).
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// The texts are limited to 255 bytes wherever the program stores a text.
inline constexpr std::size_t kTextLimit = 255;

}  // namespace zelpa::cp932

namespace zelpa {
// The code page 932 bytes of a Japanese text written in the source as UTF-8:
// jp("警告").
inline std::string jp(std::string_view utf8) {
    return cp932::fromUtf8Kept(utf8);
}
}  // namespace zelpa
