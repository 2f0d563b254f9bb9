/*
 * Builds a 300 by 300 dialog with the program's name and version, three resource gauges and two
 * memory figures. The constructor lays out the controls once and hooks two form events: showing
 * places the box on the screen, activating reads the system's figures and writes them into the
 * gauges and labels. The figures are therefore as old as the last activation, since nothing here
 * refreshes them in between. The free functions above the class's methods hold the colour bands,
 * the rounding and the text layout, and touch no control.
 */
#include "dialogs/AboutBox.h"

#include <array>
#include <utility>

#include "platform/text/Cp932.h"

namespace zelpa {
namespace {

// Colours carry red in the lowest byte and blue in the highest, so 0x0000FF is red and 0x800000 a
// dark blue.
constexpr ui::Colour kRed = 0x0000FF;
constexpr ui::Colour kPurple = 0x800080;
constexpr ui::Colour kNavy = 0x800000;
constexpr ui::Colour kPanelColour = 0xD8D8D8;
// Least width of a kilobyte figure, commas included: "999,999" just fills it.
constexpr std::size_t kKilobytePlaces = 7;

}  // namespace

// The bands meet without gaps from 0 to 100. A percentage outside them yields no colour, which
// tells the caller to leave the bar as it is.
std::optional<ui::Colour> resourceBarColour(int percent) {
    if (percent >= 0 && percent <= 19) return kRed;
    if (percent >= 20 && percent <= 39) return kPurple;
    if (percent >= 40 && percent <= 100) return kNavy;
    return std::nullopt;
}

// Halves round up: 1535 bytes give 1, 1536 bytes give 2.
std::uint64_t roundedKilobytes(std::uint64_t bytes) {
    // Int(bytes / 1024 + 0.5) without floating point, and without overflow near the top.
    return bytes / 1024 + (bytes % 1024 >= 512 ? 1 : 0);
}

std::string groupedDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5. The test on i keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string memoryText(std::string_view name, std::uint64_t bytes) {
    std::string number = groupedDigits(roundedKilobytes(bytes));
    // The size check also keeps the unsigned subtraction from wrapping on a longer figure, which
    // is shown whole.
    if (number.size() < kKilobytePlaces) number.insert(0, kKilobytePlaces - number.size(), ' ');
    return std::string(name) + " : " + number + " Kb";
}

AboutBox::AboutBox(ui::Toolkit& toolkit) : ui::Form(toolkit, ui::BorderStyle::Dialog) {
    setCaption(jp("バージョン情報"));
    setStayOnTop(true);
    setBounds({0, 0, 300, 300});

    programIcon.setBounds({14, 10, 32, 32});
    programIcon.setCenter(true);
    programIcon.setAccessibleName("Zelpa");
    productLabel.setBounds({58, 4, 120, 40});
    productLabel.setCaption("Zelpa");
    productLabel.setFont(ui::pixelFont("Arial", 35, {.bold = true}));
    versionLabel.setBounds({176, 18, 110, 24});
    versionLabel.setCaption(" Ver.1.23");
    versionLabel.setFont(ui::pixelFont("Arial", 20, {.bold = true}));
    separatorBevel.setShape(ui::BevelShape::TopLine);
    separatorBevel.setBounds({8, 50, 284, 2});

    resourcePanel.setBounds({8, 60, 284, 128});
    resourcePanel.setColour(kPanelColour);
    resourcePanel.setBevelOuter(ui::BevelStyle::Raised);
    resourcePanel.setBevelWidth(2);
    resourcePanel.setAccessibleName(jp("リソース残量"));
    const ui::Font labelFont = ui::pixelFont("Arial", 14, {.bold = true});
    const ui::Font gaugeFont = ui::pixelFont("Arial", 16);
    // These four arrays run in parallel: one index picks a gauge with its label, name and hint.
    const std::array<ui::Label*, 3> labels{&systemLabel, &userLabel, &graphicsLabel};
    const std::array<ui::Gauge*, 3> gauges{&systemGauge, &userGauge, &graphicsGauge};
    const std::array<const char*, 3> names{"SYS", "USR", "GDI"};
    const std::array<const char*, 3> hints{"ｼｽﾃﾑﾘｿｰｽ残量", "ﾕｰｻﾞｰﾘｿｰｽ残量", "GDIﾘｿｰｽ残量"};
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        // Rows start at 6, 46 and 86; the last gauge ends at 122, inside the panel's height of
        // 128.
        const int y = 6 + static_cast<int>(i) * 40;
        labels[i]->setBounds({12, y, 40, 16});
        labels[i]->setCaption(names[i]);
        labels[i]->setFont(labelFont);
        labels[i]->setTransparent(true);
        gauges[i]->setBounds({12, y + 16, 260, 20});
        gauges[i]->setColour(ui::colours::BtnFace);
        gauges[i]->setForeColour(kNavy);
        gauges[i]->setFont(gaugeFont);
        gauges[i]->setShowText(true);
        gauges[i]->setHint(jp(hints[i]));
        gauges[i]->setShowHint(true);
    }

    const ui::Font memoryFont = ui::pixelFont("ＭＳ ゴシック", 16);
    memoryLabel.setBounds({8, 196, 90, 18});
    memoryLabel.setCaption(" Memory ");
    memoryLabel.setFont(memoryFont);
    freeMemoryLabel.setBounds({40, 216, 200, 18});
    freeMemoryLabel.setHint(jp("すべての空きメモリ"));
    largestBlockLabel.setBounds({40, 236, 200, 18});
    largestBlockLabel.setHint(jp("最大連続空きメモリ"));
    for (ui::Label* l : {&freeMemoryLabel, &largestBlockLabel}) {
        // Stands until the first activation brings real figures.
        l->setCaption("0 Kb");
        l->setFont(memoryFont);
        l->setShowHint(true);
    }

    okButton.setBounds({108, 262, 84, 28});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    okButton.modalResult = ui::ModalResult::Ok;
    // The box only shows figures: Escape closes it as OK does.
    okButton.isCancel = true;
    setActiveControl(&okButton);

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
}

void AboutBox::windowShow() {
    // Centred on the primary screen each time it opens.
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void AboutBox::windowActivate() {
    const FreeResources figures = toolkit().system().freeResources();
    const std::array<std::pair<ui::Gauge*, int>, 3> bars{{{&systemGauge, figures.system},
                                                          {&userGauge, figures.user},
                                                          {&graphicsGauge, figures.graphics}}};
    for (const auto& [gauge, percent] : bars) {
        // An out-of-range percentage keeps the colour set before, at first the constructor's navy,
        // while the progress is still set from it.
        if (const std::optional<ui::Colour> colour = resourceBarColour(percent)) {
            gauge->setForeColour(*colour);
        }
        gauge->setProgress(percent);
    }
    freeMemoryLabel.setCaption(memoryText("ALL", figures.freeMemory));
    largestBlockLabel.setCaption(memoryText("MAX", figures.largestBlock));
}

}  // namespace zelpa
