#include "platform/qt/QtText.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QRect>
#include <QStringList>

#include "platform/Error.h"
#include "platform/qt/QtFontPreload.h"
#include "platform/text/Cp932.h"

namespace zelpa::qt {

namespace {

// The characters met so far, each converted once by the system's converter: index
// lead * 256 + trail for a two-byte character, the byte alone for a one-byte one.
// kUnknown marks a character not met yet; kOther one that is no single UTF-16 unit
// (never in code page 932, but then the whole text takes the converter's way).
constexpr char16_t kUnknown = 0xFFFF;
constexpr char16_t kOther = 0xFFFE;

// One character as the converter gives it, or kOther (also for bytes that are none).
char16_t convertOne(std::string_view bytes) {
    try {
        const QString one = QString::fromStdString(cp932::toUtf8(bytes));
        if (one.size() == 1 && one[0].unicode() != kUnknown) return one[0].unicode();
    } catch (const EncodingError&) {
    }
    return kOther;
}

// The text character by character through the table; false (and `out` unusable) when a
// character is not one the converter takes as it stands. With `joinLineEnds` each CR LF
// becomes a lone LF on the way (a CR or LF byte is never part of a two-byte character).
bool fromCp932ByCharacter(std::string_view cp932, QString& out, bool joinLineEnds) {
    thread_local std::vector<char16_t> table(65536, kUnknown);
    out.resize(static_cast<qsizetype>(cp932.size()));
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (std::size_t i = 0; i < cp932.size();) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        if (joinLineEnds && b == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n') {
            ++i;
            continue;
        }
        const std::size_t width = cp932::isLeadByte(b) ? 2 : 1;
        if (i + width > cp932.size()) return false;
        const std::size_t key =
            width == 2 ? b * 256u + static_cast<unsigned char>(cp932[i + 1]) : b;
        char16_t& c = table[key];
        if (c == kUnknown) c = convertOne(cp932.substr(i, width));
        if (c == kOther) return false;
        dst[n++] = c;
        i += width;
    }
    out.resize(n);
    return true;
}

// The converter's way, for any text the table does not take.
QString fromCp932ByConverter(std::string_view cp932) {
    std::string utf8;
    try {
        utf8 = cp932::toUtf8(cp932);
    } catch (const EncodingError&) {
        utf8 = cp932::toUtf8Lossy(cp932);
    }
    return QString::fromStdString(utf8);
}

}  // namespace

QString fromCp932(std::string_view cp932) {
    // Each character the same as the converter makes it, without the converter's cost
    // for every one of a note's 32000 bytes; any other text goes the converter's way.
    if (QString fast; fromCp932ByCharacter(cp932, fast, false)) return fast;
    return fromCp932ByConverter(cp932);
}

std::optional<std::string> toCp932(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (!cp932::representable(utf8)) return std::nullopt;
    return cp932::fromUtf8(utf8);
}

QString textFromCp932(std::string_view cp932) {
    if (QString fast; fromCp932ByCharacter(cp932, fast, true)) return fast;
    QString t = fromCp932ByConverter(cp932);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

std::optional<std::string> textToCp932(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return toCp932(t);
}

QColor toQColor(ui::Colour c) {
    const QPalette p = QApplication::palette();
    switch (c) {
        case ui::colours::BtnFace:
            return p.color(QPalette::Button);
        case ui::colours::BtnShadow:
            return p.color(QPalette::Dark);
        case ui::colours::Window:
            return p.color(QPalette::Base);
        case ui::colours::WindowText:
            return p.color(QPalette::WindowText);
        default:
            break;
    }
    if (c < 0) return p.color(QPalette::Window);
    const auto v = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

ui::Colour fromQColor(const QColor& c) {
    return static_cast<ui::Colour>(static_cast<std::uint32_t>(c.red()) |
                                   static_cast<std::uint32_t>(c.green()) << 8 |
                                   static_cast<std::uint32_t>(c.blue()) << 16);
}

namespace {

// An installed Japanese face of the kind the name asks for: mincho faces for names with
// "明朝" or "Mincho", gothic faces otherwise; proportional ones for "Ｐ" or "P" names.
QString japaneseFallback(const QString& name) {
    const bool mincho = name.contains(QStringLiteral("明朝")) ||
                        name.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
    const bool proportional =
        name.contains(QStringLiteral("Ｐ")) || name.contains(QStringLiteral(" P"));
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    QString best;
    int bestScore = -1;
    for (const QString& f : families) {
        const bool fMincho = f.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
                             f.contains(QStringLiteral("明朝")) ||
                             f.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
        const bool fProportional = f.contains(QStringLiteral(" P")) ||
                                   f.contains(QStringLiteral("PGothic")) ||
                                   f.contains(QStringLiteral("PMincho"));
        const int score = (fMincho == mincho ? 2 : 0) + (fProportional == proportional ? 1 : 0);
        if (score > bestScore) {
            best = f;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

namespace {

// The families Qt gets for a face name: the name itself and, when the desktop lacks it,
// an installed Japanese face of the same kind. Asking the font database is a fontconfig
// query each time, so every name is resolved once per run.
struct Families {
    QStringList families;
    bool installed = false;  // the name itself is an installed face
};

Families resolveFamilies(const QString& name) {
    // The faces the start-up is reading meanwhile are what the lookup needs.
    fontpreload::finish();
    Families f{{name}, QFontDatabase::hasFamily(name)};
    if (!f.installed) {
        const QString fallback = japaneseFallback(name);
        if (!fallback.isEmpty()) f.families << fallback;
    }
    return f;
}

// A face name without "Ｐ" or " P" asks for a fixed-pitch face.
bool fixedPitchName(const QString& name) {
    return !name.contains(QStringLiteral("Ｐ")) && !name.contains(QStringLiteral(" P"));
}

}  // namespace

bool digitFits(const QString& family, int pixelSize) {
    QFont q(family);
    q.setPixelSize(pixelSize);
    const QFontMetrics m(q);
    const QRect ink = m.tightBoundingRect(QStringLiteral("0"));
    return m.horizontalAdvance(QLatin1Char('0')) <= pixelSize && m.ascent() + ink.top() >= 0 &&
           m.ascent() + ink.bottom() <= pixelSize - 2;
}

QString fittingFamily(const QStringList& candidates, int pixelSize) {
    for (const QString& f : candidates) {
        if (digitFits(f, pixelSize)) return f;
    }
    return candidates.isEmpty() ? QString() : candidates.front();
}

namespace {

QFont makeQFont(const QFont& base, const ui::Font& f,
                std::map<std::string, Families, std::less<>>& families) {
    QFont q = base;
    if (!f.name.empty()) {
        auto it = families.find(f.name);
        if (it == families.end()) {
            it = families.emplace(f.name, resolveFamilies(fromCp932(f.name))).first;
        }
        QStringList chosen = it->second.families;
        // A fixed-pitch face stands in by pixel size for a missing one only where its
        // digits fit the cell (a monospace fallback with tall line metrics cuts them off):
        // the first installed face that fits, its own kind first, then any fixed-pitch one.
        if (f.height > 0 && fixedPitchName(chosen[0]) && !it->second.installed) {
            QFont asked(chosen);
            asked.setPixelSize(f.height);
            const QString shown = chosen.size() > 1 ? chosen[1] : QFontInfo(asked).family();
            if (!digitFits(shown, f.height)) {
                QStringList candidates{shown};
                for (const QString& j : QFontDatabase::families(QFontDatabase::Japanese)) {
                    if (fixedPitchName(j)) candidates << j;
                }
                for (const QString& m : QFontDatabase::families()) {
                    if (QFontDatabase::isFixedPitch(m)) candidates << m;
                }
                chosen = QStringList{chosen[0], fittingFamily(candidates, f.height)};
            }
        }
        q.setFamilies(chosen);
    }
    if (f.height > 0) {
        q.setPixelSize(f.height);
    } else if (f.size > 0) {
        q.setPointSize(f.size);
    }
    q.setBold(f.style.bold);
    q.setItalic(f.style.italic);
    q.setUnderline(f.style.underline);
    q.setStrikeOut(f.style.strikeOut);
    return q;
}

// Every font the windows asked for, by face, size and style, and the families of every
// face name. Filled on first use; a change of the application's font starts it again.
// Never destroyed: fonts must not outlive the application object at exit.
struct FontCache {
    using Key = std::tuple<std::string, int, int, bool, bool, bool, bool>;
    QFont base;
    std::map<Key, QFont> fonts;
    std::map<std::string, Families, std::less<>> families;
};

FontCache& fontCache() {
    static FontCache* cache = new FontCache;
    return *cache;
}

}  // namespace

QFont toQFont(const ui::Font& f) {
    FontCache& cache = fontCache();
    const QFont base = QApplication::font();
    if (!(base == cache.base)) {
        cache.base = base;
        cache.fonts.clear();
    }
    FontCache::Key key{f.name,         f.height,          f.size,           f.style.bold,
                       f.style.italic, f.style.underline, f.style.strikeOut};
    auto it = cache.fonts.find(key);
    if (it == cache.fonts.end()) {
        it = cache.fonts.emplace(std::move(key), makeQFont(base, f, cache.families)).first;
    }
    return it->second;
}

Qt::CursorShape toCursorShape(ui::Cursor c) {
    switch (c) {
        case ui::Cursor::SizeNS:
            return Qt::SizeVerCursor;
        case ui::Cursor::SizeWE:
            return Qt::SizeHorCursor;
        case ui::Cursor::SizeNESW:
            return Qt::SizeBDiagCursor;
        case ui::Cursor::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case ui::Cursor::HourGlass:
            return Qt::WaitCursor;
        case ui::Cursor::Default:
        case ui::Cursor::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

ui::Shift toShift(Qt::KeyboardModifiers m) {
    return {.shift = m.testFlag(Qt::ShiftModifier),
            .ctrl = m.testFlag(Qt::ControlModifier),
            .alt = m.testFlag(Qt::AltModifier)};
}

Qt::KeyboardModifiers toModifiers(ui::Shift s) {
    Qt::KeyboardModifiers m;
    if (s.shift) m |= Qt::ShiftModifier;
    if (s.ctrl) m |= Qt::ControlModifier;
    if (s.alt) m |= Qt::AltModifier;
    return m;
}

namespace {

struct KeyPair {
    int qt;
    std::uint16_t vk;
};

// Keys whose code is not their ASCII letter or digit. The punctuation codes are those of
// the US layout; shifted punctuation names the key it is on.
constexpr std::array kKeys{
    KeyPair{Qt::Key_Backspace, 0x08},  KeyPair{Qt::Key_Tab, 0x09},
    KeyPair{Qt::Key_Backtab, 0x09},    KeyPair{Qt::Key_Return, 0x0D},
    KeyPair{Qt::Key_Enter, 0x0D},      KeyPair{Qt::Key_Shift, 0x10},
    KeyPair{Qt::Key_Control, 0x11},    KeyPair{Qt::Key_Alt, 0x12},
    KeyPair{Qt::Key_Pause, 0x13},      KeyPair{Qt::Key_CapsLock, 0x14},
    KeyPair{Qt::Key_Escape, 0x1B},     KeyPair{Qt::Key_Space, 0x20},
    KeyPair{Qt::Key_PageUp, 0x21},     KeyPair{Qt::Key_PageDown, 0x22},
    KeyPair{Qt::Key_End, 0x23},        KeyPair{Qt::Key_Home, 0x24},
    KeyPair{Qt::Key_Left, 0x25},       KeyPair{Qt::Key_Up, 0x26},
    KeyPair{Qt::Key_Right, 0x27},      KeyPair{Qt::Key_Down, 0x28},
    KeyPair{Qt::Key_Print, 0x2C},      KeyPair{Qt::Key_Insert, 0x2D},
    KeyPair{Qt::Key_Delete, 0x2E},     KeyPair{Qt::Key_Help, 0x2F},
    KeyPair{Qt::Key_Menu, 0x5D},       KeyPair{Qt::Key_NumLock, 0x90},
    KeyPair{Qt::Key_ScrollLock, 0x91}, KeyPair{Qt::Key_Semicolon, 0xBA},
    KeyPair{Qt::Key_Colon, 0xBA},      KeyPair{Qt::Key_Equal, 0xBB},
    KeyPair{Qt::Key_Plus, 0xBB},       KeyPair{Qt::Key_Comma, 0xBC},
    KeyPair{Qt::Key_Less, 0xBC},       KeyPair{Qt::Key_Minus, 0xBD},
    KeyPair{Qt::Key_Underscore, 0xBD}, KeyPair{Qt::Key_Period, 0xBE},
    KeyPair{Qt::Key_Greater, 0xBE},    KeyPair{Qt::Key_Slash, 0xBF},
    KeyPair{Qt::Key_Question, 0xBF},   KeyPair{Qt::Key_QuoteLeft, 0xC0},
    KeyPair{Qt::Key_AsciiTilde, 0xC0}, KeyPair{Qt::Key_BracketLeft, 0xDB},
    KeyPair{Qt::Key_BraceLeft, 0xDB},  KeyPair{Qt::Key_Backslash, 0xDC},
    KeyPair{Qt::Key_Bar, 0xDC},        KeyPair{Qt::Key_BracketRight, 0xDD},
    KeyPair{Qt::Key_BraceRight, 0xDD}, KeyPair{Qt::Key_Apostrophe, 0xDE},
    KeyPair{Qt::Key_QuoteDbl, 0xDE},   KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},          KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},      KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'}, KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},    KeyPair{Qt::Key_ParenLeft, '9'},
    KeyPair{Qt::Key_ParenRight, '0'},
};

// The number block's keys carry the keypad modifier.
constexpr std::array kKeypad{
    KeyPair{Qt::Key_Asterisk, 0x6A}, KeyPair{Qt::Key_Plus, 0x6B},  KeyPair{Qt::Key_Minus, 0x6D},
    KeyPair{Qt::Key_Period, 0x6E},   KeyPair{Qt::Key_Slash, 0x6F}, KeyPair{Qt::Key_Enter, 0x0D},
};

}  // namespace

std::uint16_t virtualKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return static_cast<std::uint16_t>(0x60 + (key - Qt::Key_0));
        }
        for (const KeyPair& k : kKeypad) {
            if (k.qt == key) return k.vk;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return static_cast<std::uint16_t>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(0x70 + (key - Qt::Key_F1));
    }
    for (const KeyPair& k : kKeys) {
        if (k.qt == key) return k.vk;
    }
    return 0;
}

int qtKey(std::uint16_t vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
    if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
    if (vk >= 0x60 && vk <= 0x69) return Qt::Key_0 + (vk - 0x60);
    for (const KeyPair& k : kKeys) {
        if (k.vk == vk) return k.qt;
    }
    for (const KeyPair& k : kKeypad) {
        if (k.vk == vk) return k.qt;
    }
    return 0;
}

QString shortCutText(const ui::ShortCut& s) {
    const int key = qtKey(s.key);
    if (s.empty() || key == 0) return {};
    return QKeySequence(QKeyCombination(toModifiers(s.shift), static_cast<Qt::Key>(key)))
        .toString(QKeySequence::NativeText);
}

}  // namespace zelpa::qt
