#include "notes/NoteWindow.h"

#include <array>

#include "notes/NoteWindowParts.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Cp932.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

namespace nl = notelayout;
using noteparts::setFontColour;

constexpr std::size_t kTextMax = 32000;
constexpr std::size_t kColumnTextMax = 2048;

}  // namespace

NoteWindow::NoteWindow(ui::Toolkit& toolkit, DeskCore& desk, DeskCommands& commands,
                       const NoteIcons& icons, std::int16_t number, const zelpa::NoteRow& row)
    : ui::Form(toolkit),
      commands_(commands),
      autosave_(*this, desk.backgroundWriter(), number,
                desk.deskState().DataDir + noteindex::workFileName(number),
                desk.deskState().DataDir + noteindex::pictureFileName(number), autosaveContents()),
      desk_(desk),
      icons_(icons),
      pastedRow_(row) {
    NoteNo = number;
    // The window's fixed properties.
    notePanel.setBevelWidth(2);
    notePanel.setFont(ui::pixelFont("ＭＳ ゴシック", 17));
    stripEdge.setShape(ui::BevelShape::LeftLine);
    stripEdge.setBounds({nl::kStripRight, 0, 2, 0});
    // The number label stays inside the strip, so that a press on it always moves the note.
    numberLabel.setBounds({3, 3, nl::kStripRight - 4, 11});
    numberLabel.setFont(ui::pixelFont("Arial", 8));
    numberLabel.setTransparent(true);
    numberLabel.setHint(jp("この付箋の番号"));
    numberLabel.setShowHint(true);
    templateLabel.setBounds({4, 0, 13, 12});
    templateLabel.setCaption("1");
    templateLabel.setFont(ui::pixelFont("ＭＳ ゴシック", 13));
    templateLabel.setAlignment(ui::Alignment::Center);
    templateLabel.setColour(ui::colours::BtnFace);
    templateLabel.setHint(jp("使用テンプレート番号：ｸﾘｯｸで更新"));
    templateLabel.setShowHint(true);
    viewIndicator.setBounds({4, 0, 13, 13});
    viewIndicator.setStretch(true);
    viewIndicator.setAccessibleName(jp("表示の切り替え"));
    pictureImage.setStretch(true);
    pictureImage.setAccessibleName(jp("付箋の画像"));
    pictureImage.hide();
    textArea.setFont(notePanel.font());
    textArea.setMaxLength(kTextMax);
    textArea.setWantTabs(true);
    textArea.setBorderless(true);
    templateColumn.setFont(notePanel.font());
    templateColumn.setBorderless(true);
    templateColumn.setWordWrap(false);
    templateColumn.setMaxLength(kColumnTextMax);

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    OnResize = [this] { windowResize(); };
    OnCloseQuery = [this](bool& canClose) { windowCloseQuery(canClose); };
    OnClose = [this](ui::CloseAction& action) { windowClose(action); };
    notePanel.OnResize = [this] { notePanelResize(); };
    notePanel.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        notePanelMouseDown(b, s, x, y);
    };
    numberLabel.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        numberLabelMouseDown(b, s, x, y);
    };
    viewIndicator.OnMouseDown = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        viewIndicatorMouseDown(b, s, x, y);
    };
    for (ui::Control* c : std::array<ui::Control*, 3>{&notePanel, &numberLabel, &viewIndicator}) {
        c->OnMouseMove = [this](ui::Shift s, int x, int y) { notePanelMouseMove(s, x, y); };
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
            notePanelMouseUp(b, s, x, y);
        };
        c->OnDblClick = [this] { notePanelDblClick(); };
    }
    textArea.OnMouseUp = [this](ui::MouseButton b, ui::Shift s, int x, int y) {
        textAreaMouseUp(b, s, x, y);
    };
    textArea.OnChange = [this] {
        nameForReaders();
        // Only a text that the note's close would save: the text loaded at the paste is
        // on the disk already.
        if (textArea.modified()) autosave_.soon(Changed::Text);
    };
    // The menu opens on the right button anywhere on the note.
    for (ui::Control* c : std::array<ui::Control*, 2>{&pictureImage, &templateLabel}) {
        c->OnMouseUp = [this](ui::MouseButton b, ui::Shift, int, int) { buttonUp(b); };
    }
    pictureImage.OnMouseMove = [this](ui::Shift s, int x, int y) {
        pictureImageMouseMove(s, x, y);
    };
    pictureImage.OnClick = [this] { pictureImageClick(); };
    templateLabel.OnClick = [this] { templateLabelClick(); };
    menu_.fitPictureItem.OnClick = [this] { fitPictureItemClick(); };
    menu_.releaseTemplateItem.OnClick = [this] { releaseTemplateItemClick(); };
    int n = 1;
    for (ui::MenuItem* item : {&menu_.template1Item, &menu_.template2Item, &menu_.template3Item,
                               &menu_.template4Item, &menu_.template5Item}) {
        item->OnClick = [this, n] { chooseTemplate(n); };
        ++n;
    }
    menu_.imeItem.OnClick = [this] { imeItemClick(); };
    menu_.noteMenu.OnPopup = [this] { noteMenuPopup(); };
    menu_.pasteNewItem.OnClick = [this] { pasteNewItemClick(); };
    menu_.pasteByNumberItem.OnClick = [this] { pasteByNumberItemClick(); };
    menu_.peelItem.OnClick = [this] { peelItemClick(); };
    menu_.clearItem.OnClick = [this] { clearItemClick(); };
    menu_.discardItem.OnClick = [this] { discardItemClick(); };
    menu_.copyItem.OnClick = [this] { copyItemClick(); };
    menu_.pasteTextItem.OnClick = [this] { pasteTextItemClick(); };
    menu_.editorItem.OnClick = [this] { editorItemClick(); };
    menu_.screenCaptureItem.OnClick = [this] { screenCaptureItemClick(); };
    menu_.sendItem.OnClick = [this] { sendItemClick(); };
    pictureImage.OnDblClick = [this] { pictureImageDblClick(); };
    textArea.OnKeyUp = [this](std::uint16_t& key, ui::Shift s) { textAreaKeyUp(key, s); };
    menu_.colour1Item.OnClick = [this] { colour1ItemClick(); };
    menu_.colour2Item.OnClick = [this] { colour2ItemClick(); };
    menu_.colour3Item.OnClick = [this] { colour3ItemClick(); };
    menu_.colour4Item.OnClick = [this] { colour4ItemClick(); };
    menu_.smallSizeItem.OnClick = [this] { sizing_.standardSize(notesizes::SizeMark::Small); };
    menu_.mediumSizeItem.OnClick = [this] { sizing_.standardSize(notesizes::SizeMark::Medium); };
    menu_.largeSizeItem.OnClick = [this] { sizing_.standardSize(notesizes::SizeMark::Large); };
    menu_.sameSizeItem.OnClick = [this] { sizing_.sameSize(); };
    menu_.sameWidthItem.OnClick = [this] { sizing_.sameWidth(); };
    menu_.sameHeightItem.OnClick = [this] { sizing_.sameHeight(); };
    // The note that gives an arrangement is the current one: the keyboard comes back to it
    // after the tiling.
    menu_.widthInColumnsItem.OnClick = [this] {
        makeCurrent();
        sizing_.widthInColumns();
    };
    menu_.heightInRowsItem.OnClick = [this] {
        makeCurrent();
        sizing_.heightInRows();
    };
    menu_.sizeInColumnsItem.OnClick = [this] {
        makeCurrent();
        sizing_.sizeInColumns();
    };
    menu_.sizeInRowsItem.OnClick = [this] {
        makeCurrent();
        sizing_.sizeInRows();
    };

    windowCreate();
    numberLabel.setCaption(std::to_string(NoteNo));
    templateLabel.setCaption(std::to_string(pastedRow_.NoteTemplate));
}
// ---- life cycle

void NoteWindow::windowCreate() {
    refreshColours();
    Options = desk_.options();
    const DeskState state = desk_.deskState();
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;

    setFontColour(templateColumn, ui::colours::Grey);
    templateColumn.setEnabled(false);
    templateColumn.setReadOnly(true);

    textArea.clear();
    textArea.setModified(false);
    pictureImage.clear();
    pictureImage.hide();
    view_.setViewHint(false);

    NoteRow.NoteShowImage = 0;
    menu_.fitPictureItem.setEnabled(false);
    menu_.fitPictureItem.setChecked(false);
}

void NoteWindow::windowShow() {
    readTemplates();
    // While the desk shows the window its current note is this one; making it current
    // again costs nothing and keeps the read right whatever ran before.
    makeCurrent();
    NoteRow = pastedRow_;
    view_.setTextViewSize(NoteRow.NoteW, NoteRow.NoteH);

    // The text area takes the note font the desk gave the panel.
    ui::Font f = notePanel.font();
    f.colour = textArea.font().colour;
    textArea.setFont(f);

    view_.restoreView();
    view_.setTextColours();
    menu_.sendItem.setEnabled(commands_.canSend());
}

void NoteWindow::windowActivate() {
    refreshSettings();
    nameForReaders();
    HintPopup = desk_.noPopUp();
    notePanel.setShowHint(HintPopup == 1);
    const bool ime = NoteRow.NoteIme != 0;
    menu_.showIme(ime);
    textArea.setImeOpen(ime);
    applyLabelledTemplate();
    windowResize();
    menu_.screenCaptureItem.setEnabled(!Options.ScreenCapture.empty());
}

void NoteWindow::windowCloseQuery(bool& canClose) {
    // An autosave still under way lands before the close writes the files, never after.
    desk_.backgroundWriter().settle();
    try {
        if (textArea.modified()) {
            textArea.saveToFile(workFilePath());
            textArea.setModified(false);
        }
        if (!pictureImage.picture().empty()) {
            pictureImage.picture().save(pictureFilePath());
        }
    } catch (const Error& e) {
        // The note stays open with its text and picture, so that the user can retry.
        toolkit().system().reportError(e.message());
        canClose = false;
        return;
    }
    autosave_.stop();
    storeRow();
    if (NoteRow.NoteIme == 1) textArea.setImeOpen(false);
    desk_.markNoteClosed(NoteNo);
    commands_.noteClosed();
    canClose = true;
}

void NoteWindow::windowClose(ui::CloseAction& action) {
    // Hidden; the form releases its native window and stays with the desk.
    action = ui::CloseAction::Hide;
}

// ---- helpers

// Makes the note current and writes its row: the window's place and size and the own
// row's other values.
void NoteWindow::storeRow() {
    NoteRow.NoteX = static_cast<std::int16_t>(left());
    NoteRow.NoteY = static_cast<std::int16_t>(top());
    NoteRow.NoteW = static_cast<std::int16_t>(width());
    NoteRow.NoteH = static_cast<std::int16_t>(height());
    makeCurrent();
    desk_.setCurrentRow(NoteRow);
}

// A picture file that cannot go stays; the note goes on without its picture.
void NoteWindow::removePictureFile() {
    const std::string path = pictureFilePath();
    // An autosave of the picture under way would bring the file back.
    desk_.backgroundWriter().settle();
    try {
        if (files::exists(path)) files::remove(path);
    } catch (const Error&) {
        // Nothing to report: the note has no picture now and writes none at its close.
    }
}

void NoteWindow::makeCurrent() {
    DeskState state = desk_.deskState();
    state.CurrentNote = NoteNo;
    desk_.setDeskState(state);
}

void NoteWindow::refreshSettings() {
    Options = desk_.options();
}

void NoteWindow::refreshColours() {
    const ColourSetValues set = desk_.colourSet();
    SetColor1 = set.SetColor1;
    SetColor2 = set.SetColor2;
    SetColor3 = set.SetColor3;
    SetColor4 = set.SetColor4;
    ColorSet = set.ColorSet;
}

}  // namespace zelpa
