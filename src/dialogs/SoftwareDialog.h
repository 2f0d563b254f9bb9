#pragma once

#include <string>

#include "platform/text/Cp932.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolkit.h"
#include "store/DeskCore.h"

namespace zelpa {

// The external-software settings: the two text editors, the three image editors and the
// screen-capture program the notes start. It edits the desk's block of font, program and
// template settings (options when it becomes active, setOptions on OK); Cancel writes
// nothing. Created once at start-up and shown modally from the desk menu.
class SoftwareDialog : public ui::Form {
public:
    SoftwareDialog(ui::Toolkit& toolkit, DeskCore& desk);

    // The three groups; a panel with the group's caption stands in for a group box.
    ui::GroupBox textEditorGroup{this};     // text editors
    ui::GroupBox imageEditorGroup{this};    // image editors
    ui::GroupBox screenCaptureGroup{this};  // screen capture
    ui::Label editorKeyLabel{&textEditorGroup};
    ui::Label editor2KeyLabel{&textEditorGroup};
    ui::Label imageEditorKeyLabel{&imageEditorGroup};
    ui::Label imageEditor2KeyLabel{&imageEditorGroup};
    ui::Label imageEditor3KeyLabel{&imageEditorGroup};
    ui::Label screenCaptureKeyLabel{&screenCaptureGroup};
    ui::Edit editorField{&textEditorGroup};            // "Editor Name"
    ui::Edit editor2Field{&textEditorGroup};           // "Editor Name 2"
    ui::Edit imageEditorField{&imageEditorGroup};      // "Image Editor"
    ui::Edit imageEditor2Field{&imageEditorGroup};     // "Image Editor 2"
    ui::Edit imageEditor3Field{&imageEditorGroup};     // "Image Editor 3"
    ui::Edit screenCaptureField{&screenCaptureGroup};  // "Screen Capture"
    ui::Button editorBrowseButton{&textEditorGroup};
    ui::Button editor2BrowseButton{&textEditorGroup};
    ui::Button imageEditorBrowseButton{&imageEditorGroup};
    ui::Button imageEditor2BrowseButton{&imageEditorGroup};
    ui::Button imageEditor3BrowseButton{&imageEditorGroup};
    ui::Button screenCaptureBrowseButton{&screenCaptureGroup};
    ui::Button okButton{this};      // OK
    ui::Button cancelButton{this};  // Cancel

    // The dialog's copy of the desk's block, as read at the last activation.
    OptionValues Options;

    void windowShow();
    void windowActivate();
    void editorBrowseButtonClick();
    void editor2BrowseButtonClick();
    void imageEditorBrowseButtonClick();
    void imageEditor2BrowseButtonClick();
    void imageEditor3BrowseButtonClick();
    void screenCaptureBrowseButtonClick();
    void okButtonClick();
    void cancelButtonClick();

    // The browse dialogs' filter.
    static std::string browseFilter();

private:
    // Asks for a program, starting where `storedPath` is; a chosen one replaces the
    // field's text.
    void browse(const char* titleUtf8, const std::string& storedPath, ui::Edit& field);

    DeskCore& desk_;
};

}  // namespace zelpa
