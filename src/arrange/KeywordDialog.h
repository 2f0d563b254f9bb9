#pragma once

#include <array>
#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/CaptionPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The settings keys of the keyword and its history, newest first.
inline constexpr std::array<const char*, 5> kKeywordKeys{"Sort Key", "Sort Key 1", "Sort Key 2",
                                                         "Sort Key 3", "Sort Key 4"};

// Asks for the keyword of the keyword-first sort, offering the last five keywords. OK
// stores the entry as the keyword and moves the older ones down a place; Cancel leaves
// the stored keyword. It opens where the desk's dialogs were last left and keeps its
// entry between uses.
class KeywordDialog : public ui::Form {
public:
    KeywordDialog(ui::Toolkit& toolkit, DeskCore& desk);

    ui::Label keywordLabel{this};
    ui::ComboBox keywordBox{this};
    ui::CaptionPanel explanationPanel{this};  // the note on what the keyword does
    ui::Button okButton{this};
    ui::Button cancelButton{this};

    static constexpr std::size_t kKeywordMax = 128;

    void windowActivate();
    void okButtonClick();
    void cancelButtonClick();

private:
    std::string iniPath() const;
    void finish(ui::ModalResult result);

    DeskCore& desk_;
};

}  // namespace zelpa
