#include "platform/text/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/Error.h"

namespace zelpa::cp932 {
namespace {

// One converter per direction and thread; iconv_open is far dearer than a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

Converter& toUtf8Converter() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}
Converter& fromUtf8Converter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

std::string hexByte(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", c);
    return buf;
}

// Messages of this file are built from ASCII and already converted parts only, so that
// building them can never fail in turn.
[[noreturn]] void throwMissingConverter() {
    throw EncodingError("iconv has no CP932 converter (glibc's gconv modules are missing)");
}

struct Outcome {
    std::string out;
    std::size_t stoppedAt = std::string::npos;  // position of the first byte that failed
    bool incomplete = false;                    // the text ended inside a character
};

Outcome convert(Converter& conv, std::string_view in, std::size_t ratio, bool skipBad) {
    if (!conv.valid()) throwMissingConverter();
    iconv_t cd = conv.get();
    Outcome r;
    r.out.resize(in.size() * ratio + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = r.out.data();
    std::size_t dstLeft = r.out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
        const int err = errno;
        if (err == E2BIG) {  // cannot happen with the ratios used, but stay correct
            const std::size_t used = static_cast<std::size_t>(dst - r.out.data());
            r.out.resize(r.out.size() * 2 + 16);
            dst = r.out.data() + used;
            dstLeft = r.out.size() - used;
            continue;
        }
        if (!skipBad) {
            r.stoppedAt = static_cast<std::size_t>(src - in.data());
            r.incomplete = (err == EINVAL);
            break;
        }
        // Lossy: put U+FFFD for the byte and go on after it.
        static constexpr char kReplacement[] = "\xEF\xBF\xBD";
        const std::size_t used = static_cast<std::size_t>(dst - r.out.data());
        r.out.resize(used);
        r.out += kReplacement;
        r.out.resize(r.out.size() + srcLeft * ratio + 8);
        dst = r.out.data() + used + 3;
        dstLeft = r.out.size() - used - 3;
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    r.out.resize(static_cast<std::size_t>(dst - r.out.data()));
    return r;
}

// Decodes one UTF-8 character at `pos` for a message; returns its code point or -1.
long codePointAt(std::string_view s, std::size_t pos) {
    const auto c = static_cast<unsigned char>(s[pos]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || pos + static_cast<std::size_t>(len) > s.size()) return -1;
    long cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i < len; ++i) {
        const auto t = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((t & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (t & 0x3F);
    }
    return cp;
}

// Looks up a kept text by a view of it, without making a string of the view first.
struct KeptHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

}  // namespace

std::size_t charLength(std::string_view text, std::size_t pos) noexcept {
    if (pos < text.size() && isLeadByte(text[pos]) && pos + 1 < text.size()) return 2;
    return 1;
}

std::string toUtf8(std::string_view cp932) {
    Outcome r = convert(toUtf8Converter(), cp932, 3, false);
    if (r.stoppedAt == std::string::npos) return std::move(r.out);
    const auto bad = static_cast<unsigned char>(cp932[r.stoppedAt]);
    const std::string where = std::to_string(r.stoppedAt + 1);
    if (r.incomplete) {
        throw EncodingError(fromUtf8("文字の途中でテキストが終わっています（" + where +
                                     " バイト目 " + hexByte(bad) + "）"));
    }
    throw EncodingError(fromUtf8("Shift-JIS として読めないバイトがあります（" + where +
                                 " バイト目 " + hexByte(bad) + "）"));
}

std::string fromUtf8Kept(std::string_view utf8) {
    // A few hundred texts; a text passed on from elsewhere could make the table grow, so
    // it starts again past a bound no run of the program's own texts reaches.
    constexpr std::size_t kMostKept = 4096;
    thread_local std::unordered_map<std::string, std::string, KeptHash, std::equal_to<>> kept;
    if (auto it = kept.find(utf8); it != kept.end()) return it->second;
    std::string converted = fromUtf8(utf8);
    if (kept.size() >= kMostKept) kept.clear();
    kept.emplace(std::string(utf8), converted);
    return converted;
}

std::optional<std::string> fromCodeset(std::string_view text, const char* codeset) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(text);
    Converter conv("CP932", codeset);
    if (!conv.valid()) return std::nullopt;
    Outcome r = convert(conv, text, 2, false);
    if (r.stoppedAt != std::string::npos) return std::nullopt;
    return std::move(r.out);
}

std::string toUtf8Lossy(std::string_view cp932) {
    return convert(toUtf8Converter(), cp932, 3, true).out;
}

std::string fromUtf8(std::string_view utf8) {
    Outcome r = convert(fromUtf8Converter(), utf8, 1, false);
    if (r.stoppedAt == std::string::npos) return std::move(r.out);
    const long cp = codePointAt(utf8, r.stoppedAt);
    if (cp < 0 || r.incomplete) {
        // Only ASCII here: this message must not need a conversion itself.
        throw EncodingError("invalid UTF-8 at byte " + std::to_string(r.stoppedAt + 1));
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "U+%04lX", cp);
    // "U+XXXX" and the Japanese text around it are both representable.
    throw EncodingError(fromUtf8(std::string("文字 ") + buf + " は Shift-JIS で表せません"));
}

bool representable(std::string_view utf8) {
    return convert(fromUtf8Converter(), utf8, 1, false).stoppedAt == std::string::npos;
}

std::string_view cutBytes(std::string_view text, std::size_t limit) noexcept {
    return text.substr(0, limit);
}

std::string_view cutChars(std::string_view text, std::size_t limit) noexcept {
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t len = charLength(text, end);
        if (end + len > limit) break;
        end += len;
    }
    return text.substr(0, end);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    auto lower = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t len = charLength(a, i);
        if (len == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (lower(static_cast<unsigned char>(a[i])) !=
                   lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
        i += len;
    }
    return true;
}

}  // namespace zelpa::cp932
