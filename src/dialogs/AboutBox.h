#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Toolkit.h"

namespace zelpa {

// The bar colour of a free-resource gauge: red below 20 %, purple below 40 %, navy up to
// 100 %; nothing (keep the colour) for a value outside 0 to 100.
std::optional<ui::Colour> resourceBarColour(int percent);

// Bytes as whole kilobytes, rounded half up.
std::uint64_t roundedKilobytes(std::uint64_t bytes);

// A number with a comma between each group of three digits: 1048576 -> "1,048,576".
std::string groupedDigits(std::uint64_t value);

// A memory line of the About box: `name` + " : " + the kilobytes, grouped and
// right-aligned in seven places, + " Kb" ("ALL :       2 Kb").
std::string memoryText(std::string_view name, std::uint64_t bytes);

// The About box: the product name and version, the free system, user and graphics
// resources as three bars, and the free memory. It reads the figures each time it
// becomes the active window.
class AboutBox : public ui::Form {
public:
    explicit AboutBox(ui::Toolkit& toolkit);

    ui::Image programIcon{this};   // the program's icon; the program sets its picture
    ui::Label productLabel{this};  // product name
    ui::Label versionLabel{this};  // version
    ui::Bevel separatorBevel{this};
    ui::Panel resourcePanel{this};  // the resource panel
    ui::Label systemLabel{&resourcePanel};
    ui::Gauge systemGauge{&resourcePanel};
    ui::Label userLabel{&resourcePanel};
    ui::Gauge userGauge{&resourcePanel};
    ui::Label graphicsLabel{&resourcePanel};
    ui::Gauge graphicsGauge{&resourcePanel};
    ui::Label memoryLabel{this};        // " Memory "
    ui::Label freeMemoryLabel{this};    // all free memory
    ui::Label largestBlockLabel{this};  // the largest free block
    ui::Button okButton{this};

    void windowShow();
    void windowActivate();

private:
};

}  // namespace zelpa
