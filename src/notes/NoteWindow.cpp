#include "notes/NoteWindow.h"

#include "notes/NoteNames.h"
#include "notes/NoteWindowParts.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"

namespace zelpa {

using noteparts::setFontColour;

NoteWindow::NoteWindow(ui::Toolkit& toolkit, DeskCore& desk, DeskCommands& commands,
                       const NoteIcons& icons, std::int16_t number, const zelpa::NoteRow& row)
    : ui::Form(toolkit),
      commands_(commands),
      desk_(desk),
      NoteNo(number),
      autosave_(*this, desk.backgroundWriter(), number,
                desk.deskState().DataDir + noteindex::workFileName(number),
                desk.deskState().DataDir + noteindex::pictureFileName(number),
                files_.autosaveContents()),
      icons_(icons),
      pastedRow_(row) {
    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnResize = [this] { view_.layOut(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    // Hidden; the form releases its native window and stays with the desk.
    OnClose = [](ui::CloseAction& action) { action = ui::CloseAction::Hide; };
    c_.notePanel.OnResize = [this] { view_.layOut(); };
    c_.textArea.OnChange = [this] {
        nameForReaders();
        // Only a text that the note's close would save: the text loaded at the paste is
        // on the disk already.
        if (c_.textArea.modified()) autosave_.soon(NoteAutosave::Changed::Text);
    };
    menu_.whenMade([this](NoteMenuItems& menu) {
        menu.fitPictureItem.OnClick = [this] { view_.toggleFitPicture(); };
    });
    sizing_.connectItems([this] { rowWriter_.makeCurrent(); });

    windowCreate();
    c_.numberLabel.setCaption(std::to_string(NoteNo));
    c_.templateLabel.setCaption(std::to_string(pastedRow_.NoteTemplate));
}

// ---- life cycle

void NoteWindow::windowCreate() {
    settings_.fetch(desk_);

    setFontColour(c_.templateColumn, ui::colours::Grey);
    c_.templateColumn.setEnabled(false);
    c_.templateColumn.setReadOnly(true);

    c_.textArea.clear();
    c_.textArea.setModified(false);
    c_.pictureImage.clear();
    c_.pictureImage.hide();
    view_.setViewHint(false);

    NoteRow.NoteShowImage = 0;
    menu_.enableFitPicture(false);
    menu_.showFitPicture(false);
}

void NoteWindow::windowShow() {
    templateChoice_.readTemplates();
    // While the desk shows the window its current note is this one; making it current
    // again costs nothing and keeps the read right whatever ran before.
    rowWriter_.makeCurrent();
    NoteRow = pastedRow_;
    view_.setTextViewSize(NoteRow.NoteW, NoteRow.NoteH);

    // The text area takes the note font the desk gave the panel.
    ui::Font f = c_.notePanel.font();
    f.colour = c_.textArea.font().colour;
    c_.textArea.setFont(f);

    view_.restoreView();
    view_.setTextColours();
    menu_.enableSend(commands_.canSend());
}

void NoteWindow::windowActivate() {
    settings_.refreshOptions(desk_);
    nameForReaders();
    mouse_.refreshHint();
    const bool ime = NoteRow.NoteIme != 0;
    menu_.showIme(ime);
    c_.textArea.setImeOpen(ime);
    templateChoice_.applyLabelledTemplate();
    view_.layOut();
    menu_.enableScreenCapture(!settings_.Options.ScreenCapture.empty());
}

void NoteWindow::windowCloseQuery(bool& canClose) {
    // The note stays open with its text and picture when a file could not be written, so
    // that the user can retry.
    if (!files_.writeForClose()) {
        canClose = false;
        return;
    }
    autosave_.stop();
    rowWriter_.storeRow();
    if (NoteRow.NoteIme == 1) c_.textArea.setImeOpen(false);
    desk_.markNoteClosed(NoteNo);
    commands_.noteClosed();
    canClose = true;
}

void NoteWindow::nameForReaders() {
    c_.textArea.setAccessibleName(notenames::textAreaName(NoteNo));
    c_.templateColumn.setAccessibleName(notenames::textAreaName(NoteNo) + jp(" テンプレート項目"));
    setAccessibleName(notenames::windowName(NoteNo, c_.textArea.text()));
}

}  // namespace zelpa
