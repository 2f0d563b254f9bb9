/*
 * Builds the desk window and connects its controls and menu to the parts that do the work. The
 * constructor sets the pictures and handlers, then windowCreate lays out the controls, loads the
 * settings and applies them to the window, the title, the fonts and the menu. Showing the window
 * resumes the notes through shutdown_, and a close request asks the same part whether everything
 * could be put away. The receiver is stopped for the whole of the loading.
 */
#include "desk/DeskWindow.h"

#include <array>

#include "desk/DeskPictures.h"
#include "platform/text/Cp932.h"

namespace zelpa {

DeskWindow::DeskWindow(ui::Toolkit& toolkit, std::string firstParameter)
    : ui::Form(toolkit),
      Core(toolkit.system()),
      startup_(toolkit, Core, TemplateTable, std::move(firstParameter)) {
    withTextIndicator.setPicture(pasting_.icons().withText);
    blankIndicator.setPicture(pasting_.icons().blank);
    withTextIndicator.setBounds({0, 0, 13, 13});
    blankIndicator.setBounds({0, 0, 13, 13});
    withTextIndicator.hide();
    blankIndicator.hide();
    iconPicture.setCenter(true);
    iconPicture.setStretch(true);
    setAccessibleName("Zelpa");
    iconArea.setAccessibleName(jp("付箋の台紙"));
    iconPicture.setAccessibleName(jp("Zelpa のアイコン"));
    titleLabel.setCaption(jp("付箋"));
    titleLabel.setAlignment(ui::Alignment::Center);
    noteFontHolder.hide();

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    dragging_.attach(iconArea, iconPicture, titleLabel, clockLabel, resourceLabel);
    // The title is left out here because its double-click has a handler of its own.
    for (ui::Control* c :
         std::array<ui::Control*, 4>{&iconArea, &iconPicture, &clockLabel, &resourceLabel})
        c->OnDblClick = [this] { iconAreaDblClick(); };
    titleLabel.OnDblClick = [this] { titleLabelDblClick(); };
    menu_.deskMenu.OnPopup = [this] { deskMenuPopup(); };
    // The desk's tick runs on the receiver's poll, the same timer that timer() hands to the
    // dialogs.
    receiver_.poll().OnTimer = [this] { deskTimerTick(); };
    menu_.pasteNewItem.OnClick = [this] { pasteNewItemClick(); };
    menu_.pasteByNumberItem.OnClick = [this] { pasteByNumberItemClick(); };
    menu_.peelAllItem.OnClick = [this] { commands_.peelAll(); };
    menu_.clearAllItem.OnClick = [this] { commands_.clearAll(); };
    menu_.discardAllItem.OnClick = [this] { commands_.discardAll(); };
    menu_.noteFontItem.OnClick = [this] { noteFont_.choose(); };
    menu_.helpItem.OnClick = [this] { commands_.showHelp(); };
    menu_.aboutItem.OnClick = [this] { commands_.showAbout(); };
    menu_.softwareItem.OnClick = [this] { commands_.showSoftware(); };
    menu_.changeDirectoryItem.OnClick = [this] { commands_.showDirectory(); };
    menu_.transferItem.OnClick = [this] { commands_.transfer(); };
    menu_.colourSetItem.OnClick = [this] { commands_.showColourSets(); };
    menu_.templateEditorItem.OnClick = [this] { commands_.editTemplates(); };
    menu_.restoreItem.OnClick = [this] { commands_.showRestore(); };
    menu_.exitItem.OnClick = [this] { exitItemClick(); };

    // Every member is constructed by now, including those declared after Core that the start-up
    // uses, such as options_ and display_.
    windowCreate();
}

DeskWindow::~DeskWindow() = default;

// ---- start-up

void DeskWindow::windowCreate() {
    // The receiver starts at the end, once the store is loaded.
    stopReceiver();
    iconArea.setBounds({0, 0, 35, 37});
    iconPicture.hide();
    iconPicture.setBounds({0, 0, 47, 43});
    // The icon area and title need their sizes before the settings pass, which adds up their
    // heights to check the desk's stored place.
    titleLabel.setBounds({0, iconArea.height(), iconArea.width(), 20});
    display_.layOut(iconArea);
    setColour(toolkit().system().desktopColour());
    // Drawn on the window's colour, so setColour has to come first.
    iconPicture.setPicture(deskpictures::deskIcon(colour()));

    runSettingsPass();

    DeskState& d = Core.desk;
    // IconX and IconY are read after the settings pass, which may have moved them onto a monitor.
    setBounds({d.IconX, d.IconY, iconArea.width(), iconArea.height() + titleLabel.height()});
    ui::Font title = titleLabel.font();
    title.name = startup_.iconTitleFaceName();
    title.size = startup_.iconTitleSize();
    title.height = 0;
    titleLabel.setFont(title);
    d.CurrentNote = 0;

    noteFont_.takeFromSettings();
    display_.setFonts();

    startReceiver();

    // The captions and the workspace state follow the loaded settings, so these calls cannot go
    // before the pass.
    options_.setCaptions();
    options_.applyAllWorkspaces();
    display_.showForm(Core.settings.IconForm == 1);
}

void DeskWindow::runSettingsPass() {
    startup_.run();
    // Corrects the stored position that the run leaves behind, not the window itself. A data
    // transfer calls this pass again, so settings taken in get the same check.
    keepStoredDeskPlaceOnScreens(Core.desk, iconArea.width(),
                                 iconArea.height() + titleLabel.height(),
                                 toolkit().system().screenAreas());
}

// ---- shutdown and resume

void DeskWindow::windowCloseQuery(bool& canClose) {
    // Declared first so that the pause covers the whole of putAway. It takes the address of
    // canClose because the answer is not known until later.
    const ShutdownAndResume::ResumeListPause resumeListPause(shutdown_, &canClose);
    commands_.hideToolbar();
    // Replaces whatever value the caller passed in.
    canClose = shutdown_.putAway();
}

void DeskWindow::windowShow() {
    // The transfer's reload comes here too through resume(), so this can run more than once while
    // the window lives.
    shutdown_.resume();
}

void DeskWindow::windowActivate() {
    // Activating the desk leaves no note current, the same 0 that windowCreate starts with.
    Core.desk.CurrentNote = 0;
}

}  // namespace zelpa
