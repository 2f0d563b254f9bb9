#include "dialogs/SoftwareDialog.h"

#include <cctype>
#include <initializer_list>
#include <optional>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/system/ProgramStart.h"
#include "platform/text/Paths.h"
#include "platform/ui/Accessible.h"

namespace zelpa {
namespace {

constexpr int kDialogWidth = 448;
constexpr int kDialogHeight = 346;
constexpr int kGroupWidth = 432;
constexpr int kRowHeight = 30;
constexpr std::size_t kPathLimit = 255;

struct Row {
    ui::Label& label;
    ui::Edit& edit;
    ui::Button& button;
    const char* shortcutUtf8;
};

void layoutGroup(ui::GroupBox& group, const char* captionUtf8, int top,
                 std::initializer_list<Row> rows) {
    const int height = 26 + static_cast<int>(rows.size()) * kRowHeight + 6;
    group.setBounds({8, top, kGroupWidth, height});
    group.setCaption(jp(captionUtf8));
    const ui::Font text = ui::pixelFont("ＭＳ ゴシック", 14);
    group.setFont(text);
    int y = 26;
    for (const Row& r : rows) {
        r.label.setBounds({12, y + 4, 64, 16});
        r.label.setCaption(jp(r.shortcutUtf8));
        r.label.setFont(text);
        r.label.setTransparent(true);
        r.edit.setBounds({80, y, 272, 24});
        r.edit.setBordered(false);
        r.edit.setColour(ui::colours::White);
        r.edit.setFont(text);
        r.edit.setMaxLength(kPathLimit);
        r.edit.setImeOpen(false);
        // Read out as the group and the keys it serves: "テキストエディタ Ctrl +E".
        r.edit.setAccessibleName(ui::readableCaption(group.caption()) + " " +
                                 ui::readableCaption(r.label.caption()));
        r.button.setBounds({360, y, 60, 24});
        r.button.setCaption(jp("参照"));
        r.button.setFont(text);
        y += kRowHeight;
    }
}

}  // namespace

SoftwareDialog::SoftwareDialog(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("外部ソフト設定"));
    setBounds({0, 0, kDialogWidth, kDialogHeight});

    // The group captions carry a full-width space at either end.
    layoutGroup(textEditorGroup, "　テキストエディタ　", 8,
                {{editorKeyLabel, editorField, editorBrowseButton, "Ctrl +E"},
                 {editor2KeyLabel, editor2Field, editor2BrowseButton, "Alt  +E"}});
    layoutGroup(imageEditorGroup, "　イメージ編集ソフト　", 108,
                {{imageEditorKeyLabel, imageEditorField, imageEditorBrowseButton, "Ctrl +E"},
                 {imageEditor2KeyLabel, imageEditor2Field, imageEditor2BrowseButton, "Shift+E"},
                 {imageEditor3KeyLabel, imageEditor3Field, imageEditor3BrowseButton, "Alt  +E"}});
    layoutGroup(
        screenCaptureGroup, "　画面キャプチャソフト　", 238,
        {{screenCaptureKeyLabel, screenCaptureField, screenCaptureBrowseButton, "Ctrl +K"}});

    okButton.setBounds({120, 306, 96, 30});
    okButton.setCaption("OK");
    okButton.isDefault = true;
    cancelButton.setBounds({232, 306, 96, 30});
    cancelButton.setCaption(jp("ｷｬﾝｾﾙ"));
    cancelButton.isCancel = true;
    setActiveControl(&editorField);

    OnShow = [this] { windowShow(); };
    OnActivate = [this] { windowActivate(); };
    editorBrowseButton.OnClick = [this] { editorBrowseButtonClick(); };
    editor2BrowseButton.OnClick = [this] { editor2BrowseButtonClick(); };
    imageEditorBrowseButton.OnClick = [this] { imageEditorBrowseButtonClick(); };
    imageEditor2BrowseButton.OnClick = [this] { imageEditor2BrowseButtonClick(); };
    imageEditor3BrowseButton.OnClick = [this] { imageEditor3BrowseButtonClick(); };
    screenCaptureBrowseButton.OnClick = [this] { screenCaptureBrowseButtonClick(); };
    okButton.OnClick = [this] { okButtonClick(); };
    cancelButton.OnClick = [this] { cancelButtonClick(); };
}

std::string SoftwareDialog::browseFilter() {
    // Programs on this system carry no extension: the first filter shows the files the
    // user may run (the dialog is told it is choosing a program), then the extensions
    // of programs carried over from elsewhere, and every file.
    return jp("実行ﾌｧｲﾙ|*|EXE ﾌｧｲﾙ|*.EXE|COM ﾌｧｲﾙ|*.COM|すべてのﾌｧｲﾙ|*");
}

void SoftwareDialog::windowShow() {
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void SoftwareDialog::windowActivate() {
    Options = desk_.options();
    editorField.setText(Options.EditorName);
    editor2Field.setText(Options.EditorName2);
    imageEditorField.setText(Options.ImageEditor);
    imageEditor2Field.setText(Options.ImageEditor2);
    imageEditor3Field.setText(Options.ImageEditor3);
    screenCaptureField.setText(Options.ScreenCapture);
}

void SoftwareDialog::browse(const char* titleUtf8, const std::string& storedPath, ui::Edit& field) {
    // The stored setting is a command line; its first word is the program's path. A
    // Windows path carried over (C:\WINDOWS\NOTEPAD.EXE) names nothing here: the browse
    // then starts where the program started, with no name.
    const bool windowsPath =
        storedPath.rfind("\\\\", 0) == 0 ||
        (storedPath.size() >= 3 && std::isalpha(static_cast<unsigned char>(storedPath[0])) &&
         storedPath[1] == ':' && storedPath[2] == '\\');
    std::string program;
    if (!windowsPath) {
        program = storedPath;
        try {
            const auto words = programstart::splitCommandLine(cp932::toUtf8(storedPath));
            if (words && !words->empty()) program = cp932::fromUtf8(words->front());
        } catch (const Error&) {
            // A setting that does not split or convert is taken as the path it looks like.
        }
    }
    ui::FileDialog dialog{jp(titleUtf8), browseFilter(), paths::directoryPart(program),
                          paths::fileNamePart(program)};
    dialog.programs = true;
    for (;;) {
        const std::optional<std::string> chosen = toolkit().saveDialog(dialog);
        if (!chosen) return;
        // A name that does not exist yet may be taken; nothing is created.
        if (files::exists(*chosen) ||
            toolkit().messageDialog(
                {*chosen + "\r\n" + jp("このﾌｧｲﾙは存在しません。作成しますか？"),
                 ui::DialogKind::Confirmation, ui::DialogButtons::YesNo}) == ui::ModalResult::Yes) {
            field.setText(programstart::quotedWord(*chosen));
            return;
        }
        dialog.initialDirectory = paths::directoryPart(*chosen);
        dialog.fileName = paths::fileNamePart(*chosen);
    }
}

void SoftwareDialog::editorBrowseButtonClick() {
    browse("テキストエディタの設定 <CTRL + E>", Options.EditorName, editorField);
}
void SoftwareDialog::editor2BrowseButtonClick() {
    browse("テキストエディタの設定 <ALT + E>", Options.EditorName2, editor2Field);
}
void SoftwareDialog::imageEditorBrowseButtonClick() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <CTRL + I>", Options.ImageEditor, imageEditorField);
}
void SoftwareDialog::imageEditor2BrowseButtonClick() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <SHIFT + I>", Options.ImageEditor2, imageEditor2Field);
}
void SoftwareDialog::imageEditor3BrowseButtonClick() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <ALT + I>", Options.ImageEditor3, imageEditor3Field);
}
void SoftwareDialog::screenCaptureBrowseButtonClick() {
    browse("画面ｷｬﾌﾟﾁｬｿﾌﾄの設定 <CTRL + K>", Options.ScreenCapture, screenCaptureField);
}

void SoftwareDialog::okButtonClick() {
    // The rest of the block is read again rather than taken from the activation: the
    // desk timer runs while the dialog is open, and only the six paths are ours to write.
    Options = desk_.options();
    Options.EditorName = editorField.text();
    Options.EditorName2 = editor2Field.text();
    Options.ImageEditor = imageEditorField.text();
    Options.ImageEditor2 = imageEditor2Field.text();
    Options.ImageEditor3 = imageEditor3Field.text();
    Options.ScreenCapture = screenCaptureField.text();
    desk_.setOptions(Options);
    setModalResult(ui::ModalResult::Ok);
}

void SoftwareDialog::cancelButtonClick() {
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
