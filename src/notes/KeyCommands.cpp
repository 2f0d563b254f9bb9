/*
 * Turns a key release with its modifiers into note commands, and a moment into the date or time
 * text a note inserts. keyUpCommands reduces the modifiers to a single one and looks the pair up
 * in a constant table. The four insertion functions share one path: open a locale, format, convert
 * to code page 932, and use the C locale when that yields nothing. No state is kept between calls.
 */
#include "notes/KeyCommands.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <array>
#include <optional>

#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

enum class Modifier { Shift, Ctrl, Alt };

struct KeyRow {
    std::uint16_t key;
    Modifier modifier;
    KeyCommand command;
};

// In the order the commands are carried out when more than one matches.
constexpr std::array kKeyTable{
    KeyRow{'E', Modifier::Shift, KeyCommand::ImageEditor2},
    KeyRow{'E', Modifier::Alt, KeyCommand::Editor2OrImageEditor3},
    KeyRow{'X', Modifier::Ctrl, KeyCommand::Cut},
    KeyRow{'V', Modifier::Ctrl, KeyCommand::PastePicture},
    KeyRow{'Z', Modifier::Alt, KeyCommand::OpenMenu},
    KeyRow{'Q', Modifier::Alt, KeyCommand::Quit},
    KeyRow{'Q', Modifier::Ctrl, KeyCommand::PeelAll},
    KeyRow{'D', Modifier::Ctrl, KeyCommand::InsertDate},
    KeyRow{'T', Modifier::Ctrl, KeyCommand::InsertTime},
    KeyRow{'I', Modifier::Alt, KeyCommand::About},
    KeyRow{'H', Modifier::Alt, KeyCommand::Help},
    KeyRow{'A', Modifier::Ctrl, KeyCommand::AllSize},
    KeyRow{'1', Modifier::Ctrl, KeyCommand::Colour1},
    KeyRow{'2', Modifier::Ctrl, KeyCommand::Colour2},
    KeyRow{'3', Modifier::Ctrl, KeyCommand::Colour3},
    KeyRow{'4', Modifier::Ctrl, KeyCommand::Colour4},
};

// The one modifier held, or nothing when none or several are.
std::optional<Modifier> onlyModifier(ui::Shift s) {
    // Counting first makes the tests below exact: Ctrl+Shift counts 2 and gives nothing, while a
    // count of 1 with neither Shift nor Ctrl held can only be Alt.
    const int held = int{s.shift} + int{s.ctrl} + int{s.alt};
    if (held != 1) return std::nullopt;
    if (s.shift) return Modifier::Shift;
    if (s.ctrl) return Modifier::Ctrl;
    return Modifier::Alt;
}

// A locale for LC_TIME alone, freed whatever happens.
class TimeLocale {
public:
    explicit TimeLocale(const char* name) : loc_(::newlocale(LC_TIME_MASK, name, nullptr)) {}
    ~TimeLocale() {
        if (loc_) ::freelocale(loc_);
    }
    // A copy would free the same handle a second time in its destructor.
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;
    locale_t get() const { return loc_; }

private:
    locale_t loc_;
};

std::string formatted(const char* format, const std::tm& when, locale_t loc) {
    std::array<char, 256> buf{};
    // Without a locale handle the global locale formats the text. A result that does not fit in
    // 256 bytes makes n 0, and the returned string is then empty.
    const std::size_t n = loc ? ::strftime_l(buf.data(), buf.size(), format, &when, loc)
                              : std::strftime(buf.data(), buf.size(), format, &when);
    return std::string(buf.data(), n);
}

std::string insertion(const char* format, const std::tm& when, const char* localeName) {
    const TimeLocale loc(localeName);
    if (loc.get()) {
        const char* codeset = ::nl_langinfo_l(CODESET, loc.get());
        if (std::optional<std::string> text = cp932::fromCodeset(formatted(format, when, loc.get()),
                                                                 codeset ? codeset : "UTF-8")) {
            return " " + *text + " ";
        }
    }
    // Reached when the named locale could not be opened or its text could not be converted; this
    // result is returned without a conversion.
    const TimeLocale c("C");
    return " " + formatted(format, when, c.get()) + " ";
}

}  // namespace

std::vector<KeyCommand> keyUpCommands(std::uint16_t key, ui::Shift shift) {
    std::vector<KeyCommand> out;
    const std::optional<Modifier> modifier = onlyModifier(shift);
    if (!modifier) return out;
    for (const KeyRow& row : kKeyTable) {
        // No pair of key and modifier occurs twice in the table, so the result holds at most one
        // command: Ctrl+Q gives PeelAll, Alt+Q gives Quit.
        if (row.key == key && row.modifier == *modifier) out.push_back(row.command);
    }
    return out;
}

std::string dateInsertion(const std::tm& when) {
    return insertion("%x", when, "");
}
std::string timeInsertion(const std::tm& when) {
    return insertion("%X", when, "");
}
std::string dateInsertion(const std::tm& when, const char* localeName) {
    return insertion("%x", when, localeName);
}
std::string timeInsertion(const std::tm& when, const char* localeName) {
    return insertion("%X", when, localeName);
}

}  // namespace zelpa
