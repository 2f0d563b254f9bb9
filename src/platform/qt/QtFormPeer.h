#pragma once

// A form's peer: its top-level window, frameless or a dialog with a title bar.
// Implements: the caption as the window title, stay-on-top, every workspace, modality,
// the window manager's moves and resizes (the placement as the window maps told from
// later moves), activation and close requests back into the form.
// The main menu bar is QtMenuBarPeer's, put on the window when it is attached.

#include "platform/qt/QtWidgetPeer.h"
#include "platform/ui/Form.h"

namespace zelpa::qt {

// A form's peer: its top-level window. The window manager's moves and resizes, the
// window's activation and close requests go back into the form.
class FormPeer : public WidgetPeer {
public:
    FormPeer(QtToolkit& toolkit, ui::Form& form);

protected:
    void mirror(ui::Aspect aspect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::WindowFlags flags() const;
    // The form's workspaces onto the window: its own hints before it maps, the window
    // manager asked once it is `mapped`.
    void mirrorWorkspaces(bool mapped);
    ui::Form& form_;
    // From the window's showing until the window system first reports its place, the
    // window is first painted (it is mapped then), or the program moves it: a place
    // reported meanwhile is where the window was put as it mapped.
    bool awaitingPlacement_ = false;
    // What the window was last given: on every workspace or not.
    bool onAllWorkspaces_ = false;
    // Shown on every workspace and not yet mapped since.
    bool workspacesUnconfirmed_ = false;
};

}  // namespace zelpa::qt
