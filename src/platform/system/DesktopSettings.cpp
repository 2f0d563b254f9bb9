/*
 * Walks the bytes of an XSETTINGS property to find one integer by name. A Reader holds the
 * position and byte order, and integerSetting steps over the header and then each setting in turn,
 * because a setting's start is known only once the one before it has been measured. A read that
 * fails ends the search without a value, which eventSoundsAllowed takes as permission.
 */
#include "platform/system/DesktopSettings.h"

#include <cstddef>

namespace zelpa::desktopsettings {
namespace {

enum : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

// Reads the property front to back; every read fails once the bytes run out.
class Reader {
public:
    Reader(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    // at_ stays at or below the size, so the subtraction cannot wrap and a huge length from the
    // data is refused.
    bool skip(std::size_t n) {
        if (n > bytes_.size() - at_) return false;
        at_ += n;
        return true;
    }
    // Padding counts from the property's start: at 37 it skips 3 bytes, at 40 none, thanks to the
    // outer modulo.
    bool skipToFour() { return skip((4 - at_ % 4) % 4); }
    // Takes the most significant byte first in either order: little-endian 01 02 gives 0x0201.
    // Sizes above 4 would not fit the value.
    std::optional<std::uint32_t> number(std::size_t size) {
        if (size > bytes_.size() - at_) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const auto byte =
                static_cast<std::uint8_t>(bytes_[at_ + (bigEndian_ ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        at_ += size;
        return value;
    }
    std::optional<std::string_view> text(std::size_t length) {
        if (length > bytes_.size() - at_) return std::nullopt;
        const std::string_view t = bytes_.substr(at_, length);
        at_ += length;
        return t;
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::int32_t> integerSetting(std::string_view property, std::string_view name) {
    // The fixed header takes 12 bytes; checking first also keeps property[0] from being read in an
    // empty property.
    if (property.size() < 12) return std::nullopt;
    Reader in(property, property[0] != 0);
    in.skip(4);                              // the byte order and three unused bytes
    if (!in.number(4)) return std::nullopt;  // the serial
    const std::optional<std::uint32_t> count = in.number(4);
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::uint32_t> type = in.number(1);
        if (!type || !in.skip(1)) return std::nullopt;
        const std::optional<std::uint32_t> nameLength = in.number(2);
        if (!nameLength) return std::nullopt;
        const std::optional<std::string_view> settingName = in.text(*nameLength);
        // A 21-byte name in the first setting runs from 16 to 37; 3 bytes of padding and a 4-byte
        // serial put the value at 44.
        if (!settingName || !in.skipToFour() || !in.number(4)) return std::nullopt;
        switch (*type) {
            case kInteger: {
                const std::optional<std::uint32_t> value = in.number(4);
                if (!value) return std::nullopt;
                if (*settingName == name) return static_cast<std::int32_t>(*value);
                break;
            }
            case kString: {
                const std::optional<std::uint32_t> length = in.number(4);
                if (!length || !in.skip(*length) || !in.skipToFour()) return std::nullopt;
                if (*settingName == name) return std::nullopt;
                break;
            }
            case kColour:
                if (!in.skip(8)) return std::nullopt;
                if (*settingName == name) return std::nullopt;
                break;
            default:
                return std::nullopt;  // a type without a known size: nothing after it is read
        }
    }
    return std::nullopt;
}

bool eventSoundsAllowed(std::string_view property) {
    return integerSetting(property, "Net/EnableEventSounds").value_or(1) != 0;
}

}  // namespace zelpa::desktopsettings
