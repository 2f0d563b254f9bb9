#include "desk/DeskWindow.h"

#include <array>

#include "desk/AllWorkspaces.h"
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
    for (ui::Label* l : {&clockLabel, &resourceLabel}) {
        l->setAlignment(ui::Alignment::Center);
        l->setColour(ui::colours::White);
    }
    clockLabel.setCaption("24:00");
    resourceLabel.setCaption("00%");
    // Disabled until their windows exist.
    for (ui::MenuItem* item : {&softwareItem, &colourSetItem, &templateEditorItem, &transferItem,
                               &changeDirectoryItem, &restoreItem})
        item->setEnabled(false);

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    for (ui::Control* c : std::array<ui::Control*, 2>{&iconArea, &iconPicture}) {
        c->OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseDown(b, s, x, y);
        };
        c->OnDblClick = [this] { iconAreaDblClick(); };
    }
    titleLabel.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        titleLabelMouseDown(b, s, x, y);
    };
    titleLabel.OnDblClick = [this] { titleLabelDblClick(); };
    // The clock and the percentage lie over the icon's mouse area and answer the mouse as
    // it does, at the same positions.
    for (ui::Label* l : {&clockLabel, &resourceLabel}) {
        l->OnMouseDown = [this, l](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseDown(b, s, x + l->left(), y + l->top());
        };
        l->OnMouseMove = [this](ui::Shift s, int x, int y) { iconAreaMouseMove(s, x, y); };
        l->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseUp(b, s, x, y);
        };
        l->OnDblClick = [this] { iconAreaDblClick(); };
    }
    for (ui::Control* c : std::array<ui::Control*, 3>{&iconArea, &iconPicture, &titleLabel}) {
        c->OnMouseMove = [this](ui::Shift s, int x, int y) { iconAreaMouseMove(s, x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            iconAreaMouseUp(b, s, x, y);
        };
    }
    deskMenu.OnPopup = [this] { deskMenuPopup(); };
    receiver_.poll().OnTimer = [this] { deskTimerTick(); };
    pasteNewItem.OnClick = [this] { pasteNewItemClick(); };
    pasteByNumberItem.OnClick = [this] { pasteByNumberItemClick(); };
    peelAllItem.OnClick = [this] { commands_.peelAll(); };
    clearAllItem.OnClick = [this] { commands_.clearAll(); };
    discardAllItem.OnClick = [this] { commands_.discardAll(); };
    noteFontItem.OnClick = [this] { noteFontItemClick(); };
    topPositionItem.OnClick = [this] { flipOption(&DeskSettings::TopPosition); };
    iconFormItem.OnClick = [this] { flipOption(&DeskSettings::IconForm); };
    numberPopUpItem.OnClick = [this] { flipOption(&DeskSettings::NoPopUp); };
    resumeItem.OnClick = [this] { flipOption(&DeskSettings::Resume); };
    allWorkspacesItem.OnClick = [this] { allworkspaces::toggle(*this, allWorkspacesItem); };
    helpItem.OnClick = [this] { commands_.showHelp(); };
    aboutItem.OnClick = [this] { commands_.showAbout(); };
    softwareItem.OnClick = [this] { commands_.showSoftware(); };
    changeDirectoryItem.OnClick = [this] { commands_.showDirectory(); };
    transferItem.OnClick = [this] { commands_.transfer(); };
    colourSetItem.OnClick = [this] { commands_.showColourSets(); };
    templateEditorItem.OnClick = [this] { commands_.editTemplates(); };
    restoreItem.OnClick = [this] { commands_.showRestore(); };
    exitItem.OnClick = [this] { exitItemClick(); };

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
    titleLabel.setBounds({0, iconArea.height(), iconArea.width(), 20});
    clockLabel.setBounds({1, 1, iconArea.width() - 2, iconArea.height() / 2 - 2});
    resourceLabel.setBounds(
        {1, clockLabel.top() + clockLabel.height(), clockLabel.width(), clockLabel.height()});
    setColour(toolkit().system().desktopColour());
    iconPicture.setPicture(deskpictures::deskIcon(colour()));

    runSettingsPass();

    DeskState& d = Core.desk;
    setBounds({d.IconX, d.IconY, iconArea.width(), iconArea.height() + titleLabel.height()});
    ui::Font title = titleLabel.font();
    title.name = startup_.iconTitleFaceName();
    title.size = startup_.iconTitleSize();
    title.height = 0;
    titleLabel.setFont(title);
    d.CurrentNote = 0;

    const DeskSettings& s = Core.settings;
    ui::Font noteFont;
    noteFont.name = s.FontName;
    noteFont.size = s.FontSize;
    noteFont.style = noteFontStyle(s.FontBold, s.FontItalic);
    noteFontHolder.setFont(noteFont);
    clockLabel.setFont(ui::pointFont("Arial", 9, {.bold = true, .underline = true}));
    // The percentage in the clock's size: at 11 points " 39%" fills the 33 pixels to the
    // edge and "100%" does not fit at all.
    resourceLabel.setFont(ui::pointFont("Arial", 9, {.bold = true}));

    startReceiver();

    setOptionCaptions();
    allworkspaces::apply(*this, allWorkspacesItem);
    const bool clock = s.IconForm == 1;
    clockLabel.setVisible(clock);
    resourceLabel.setVisible(clock);
    iconPicture.setVisible(!clock);
}

void DeskWindow::runSettingsPass() {
    startup_.run();
    keepStoredDeskPlaceOnScreens(Core.desk, iconArea.width(),
                                 iconArea.height() + titleLabel.height(),
                                 toolkit().system().screenAreas());
}

// ---- shutdown and resume

void DeskWindow::windowCloseQuery(bool& canClose) {
    const ShutdownAndResume::ResumeListPause resumeListPause(shutdown_, &canClose);
    commands_.hideToolbar();
    canClose = shutdown_.putAway();
}

void DeskWindow::windowShow() {
    shutdown_.resume();
}

void DeskWindow::windowActivate() {
    Core.desk.CurrentNote = 0;
}

}  // namespace zelpa
