/*
 * Walks a form's control tree depth first and writes each control's properties to a stream, then
 * compares the text byte for byte with a stored fixture. Each control hands its font and colour
 * down to its children, so that a child mentions only what differs. Mostly just the departures
 * from a plain control are written, which keeps the fixtures short.
 */
#include "support/FormDump.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Gauge.h"
#include "support/TestSupport.h"

namespace zelpa::test {
namespace {

// The reference makes typeid give the control's real class and not ui::Control. A name that cannot
// be demangled is used in its mangled form.
std::string kindOf(const ui::Control& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with std::free and
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string kind = status == 0 ? name.get() : mangled;
    // The longer prefix comes first: zelpa::ui::Label becomes Label, while stripping zelpa:: first
    // would leave ui::Label.
    for (std::string_view prefix : {"zelpa::ui::", "zelpa::"}) {
        if (kind.rfind(prefix, 0) == 0) kind.erase(0, prefix.size());
    }
    return kind;
}

std::string quoted(const std::string& cp932) {
    return "\"" + cp932::toUtf8Lossy(cp932) + "\"";
}

// A height other than 0 wins over the point size, so height 16 gives "16px" whatever the size
// says.
std::string fontText(const ui::Font& f) {
    std::string text = cp932::toUtf8Lossy(f.name);
    text +=
        f.height != 0 ? " " + std::to_string(f.height) + "px" : " " + std::to_string(f.size) + "pt";
    if (f.style.bold) text += " bold";
    if (f.style.italic) text += " italic";
    return text;
}

// Negative values are split off before the cast to unsigned, which would turn them into large hex
// numbers. A plain colour is padded to six digits: 255 gives $0000FF.
std::string colourText(ui::Colour colour) {
    if (colour == ui::colours::BtnFace) return "btnface";
    if (colour < 0) return "system(" + std::to_string(colour) + ")";
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(colour));
    return text;
}

void dumpControl(const ui::Control& c, const ui::Font* parentFont, const ui::Colour* parentColour,
                 int depth, std::ostream& out) {
    const ui::Rect b = c.bounds();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindOf(c) << " {" << b.left
        << ", " << b.top << ", " << b.width << ", " << b.height << "}";
    if (!c.caption().empty()) out << " " << quoted(c.caption());
    if (!c.hint().empty()) out << " hint=" << quoted(c.hint()) << (c.showHint() ? " (shown)" : "");
    // The root has no parent font, so it shows its font whenever that has a name; a font without a
    // name is left out at every level.
    if (!c.font().name.empty() &&
        (!parentFont || c.font().name != parentFont->name ||
         c.font().height != parentFont->height || c.font().size != parentFont->size ||
         c.font().style != parentFont->style)) {
        out << " font=" << fontText(c.font());
    }
    if (parentColour && c.colour() != *parentColour) out << " colour=" << colourText(c.colour());
    // The root's visibility is left out, so a form dumps the same whether or not it has been
    // shown.
    if (depth > 0 && !c.visible()) out << " hidden";
    if (!c.enabled()) out << " disabled";
    // The casts below are separate tests and not an else chain, so a control that matches several
    // kinds gets the marks of each.
    if (const auto* form = dynamic_cast<const ui::Form*>(&c)) {
        if (form->borderStyle() == ui::BorderStyle::Dialog) out << " dialog-border";
        if (form->stayOnTop()) out << " on-top";
    }
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
        if (label->alignment() == ui::Alignment::Center) out << " centred";
        if (label->alignment() == ui::Alignment::Right) out << " right-aligned";
    }
    if (const auto* panel = dynamic_cast<const ui::Panel*>(&c)) {
        if (panel->bevelOuter() == ui::BevelStyle::Lowered) out << " lowered";
        if (panel->bevelOuter() == ui::BevelStyle::None) out << " flat";
    }
    if (const auto* gauge = dynamic_cast<const ui::Gauge*>(&c)) {
        out << " bar=" << colourText(gauge->foreColour());
    }
    if (const auto* text = dynamic_cast<const ui::TextControl*>(&c)) {
        if (text->maxLength() != 0) out << " max=" << text->maxLength();
    }
    if (const auto* edit = dynamic_cast<const ui::Edit*>(&c)) {
        if (!edit->bordered()) out << " borderless";
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(&c)) {
        if (button->isDefault) out << " default";
        if (button->isCancel) out << " cancel";
    }
    out << "\n";
    // Kept in a local because the children receive its address, which must stay valid through the
    // whole loop.
    const ui::Colour colour = c.colour();
    for (const ui::Control* child : c.children()) {
        dumpControl(*child, &c.font(), &colour, depth + 1, out);
    }
}

}  // namespace

std::string dumpForm(const ui::Form& form) {
    std::ostringstream out;
    dumpControl(form, nullptr, nullptr, 0, out);
    return out.str();
}

void expectFormMatches(const ui::Form& form, std::string_view name) {
    const std::string path =
        std::string(ZELPA_TEST_DATA_DIR) + "/forms/" + std::string(name) + ".txt";
    const std::string actual = dumpForm(form);
    const char* update = std::getenv("ZELPA_UPDATE_FORMS");
    // Only the exact value 1 rewrites the fixture; the function then returns without comparing
    // anything.
    if (update && std::string_view(update) == "1") {
        writeFile(path, actual);
        return;
    }
    // A fatal check, so a missing fixture ends this function before readFile would throw. It does
    // not end the calling test.
    ASSERT_TRUE(fileExists(path)) << path << " is missing; run with ZELPA_UPDATE_FORMS=1";
    EXPECT_EQ(actual, readFile(path)) << "the layout of " << name << " changed";
}

}  // namespace zelpa::test
