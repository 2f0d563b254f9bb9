#pragma once

#include <cstdint>
#include <string>

#include "platform/system/System.h"
#include "templates/TemplateFile.h"

namespace zelpa {

// A note's own copy of the templates, read from the template file the settings name
// whenever the note needs it, and the rules of the template label: the number it shows
// and the number a click on it gives.
class NoteTemplates {
public:
    // Reads the template file into the table; a file that cannot be read is reported
    // and the table keeps what it held.
    void read(const std::string& fileName, std::int32_t defaultColour, SystemServices& system);

    // Template n (1 to 5); slot 0, the empty template, for any other number.
    const Template& operator[](int n) const;
    // The caption of template n's menu item: its title, its number the access key.
    std::string menuCaption(int n) const;

    // The template number a label caption shows: 0 to 5, and 0 for anything else.
    static int numberOf(const std::string& caption);
    // The number a click on the label gives after n: the next one, and 0 after the last
    // or in picture view, which takes no template (`wrapped` tells the beep).
    struct Next {
        int number;
        bool wrapped;
    };
    static Next after(int n, bool pictureView);

private:
    friend class NoteWindowProbe;
    TemplateTable table_{};
};

}  // namespace zelpa
