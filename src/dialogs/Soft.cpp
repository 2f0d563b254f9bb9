#include "dialogs/Soft.h"

#include <cctype>
#include <initializer_list>
#include <optional>

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/system/ProgramStart.h"
#include "platform/text/Paths.h"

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
        r.button.setBounds({360, y, 60, 24});
        r.button.setCaption(jp("参照"));
        r.button.setFont(text);
        y += kRowHeight;
    }
}

}  // namespace

TForm5::TForm5(ui::Toolkit& toolkit, DeskCore& desk)
    : ui::Form(toolkit, ui::BorderStyle::Dialog), desk_(desk) {
    setCaption(jp("外部ソフト設定"));
    setBounds({0, 0, kDialogWidth, kDialogHeight});

    // The group captions carry a full-width space at either end.
    layoutGroup(GroupBox1, "　テキストエディタ　", 8,
                {{Label1, Edit1, Button1, "Ctrl +E"}, {Label2, Edit2, Button2, "Alt  +E"}});
    layoutGroup(GroupBox2, "　イメージ編集ソフト　", 108,
                {{Label4, Edit4, Button4, "Ctrl +E"},
                 {Label5, Edit5, Button5, "Shift+E"},
                 {Label6, Edit6, Button6, "Alt  +E"}});
    layoutGroup(GroupBox3, "　画面キャプチャソフト　", 238, {{Label7, Edit7, Button7, "Ctrl +K"}});

    BitBtn1.setBounds({120, 306, 96, 30});
    BitBtn1.setCaption("OK");
    BitBtn1.isDefault = true;
    BitBtn2.setBounds({232, 306, 96, 30});
    BitBtn2.setCaption(jp("ｷｬﾝｾﾙ"));
    BitBtn2.isCancel = true;
    setActiveControl(&Edit1);

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button4.OnClick = [this] { Button4Click(); };
    Button5.OnClick = [this] { Button5Click(); };
    Button6.OnClick = [this] { Button6Click(); };
    Button7.OnClick = [this] { Button7Click(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

std::string TForm5::browseFilter() {
    // Programs on this system carry no extension: the first filter shows the files the
    // user may run (the dialog is told it is choosing a program), then the extensions
    // of programs carried over from elsewhere, and every file.
    return jp("実行ﾌｧｲﾙ|*|EXE ﾌｧｲﾙ|*.EXE|COM ﾌｧｲﾙ|*.COM|すべてのﾌｧｲﾙ|*");
}

void TForm5::FormShow() {
    const ScreenSize screen = toolkit().system().screenSize();
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void TForm5::FormActivate() {
    Options = desk_.GET_OPT();
    Edit1.setText(Options.EditorName);
    Edit2.setText(Options.EditorName2);
    Edit4.setText(Options.ImageEditor);
    Edit5.setText(Options.ImageEditor2);
    Edit6.setText(Options.ImageEditor3);
    Edit7.setText(Options.ScreenCapture);
}

void TForm5::browse(const char* titleUtf8, const std::string& storedPath, ui::Edit& field) {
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

void TForm5::Button1Click() {
    browse("テキストエディタの設定 <CTRL + E>", Options.EditorName, Edit1);
}
void TForm5::Button2Click() {
    browse("テキストエディタの設定 <ALT + E>", Options.EditorName2, Edit2);
}
void TForm5::Button4Click() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <CTRL + I>", Options.ImageEditor, Edit4);
}
void TForm5::Button5Click() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <SHIFT + I>", Options.ImageEditor2, Edit5);
}
void TForm5::Button6Click() {
    browse("ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <ALT + I>", Options.ImageEditor3, Edit6);
}
void TForm5::Button7Click() {
    browse("画面ｷｬﾌﾟﾁｬｿﾌﾄの設定 <CTRL + K>", Options.ScreenCapture, Edit7);
}

void TForm5::BitBtn1Click() {
    // The rest of the block is read again rather than taken from the activation: the
    // desk timer runs while the dialog is open, and only the six paths are ours to write.
    Options = desk_.GET_OPT();
    Options.EditorName = Edit1.text();
    Options.EditorName2 = Edit2.text();
    Options.ImageEditor = Edit4.text();
    Options.ImageEditor2 = Edit5.text();
    Options.ImageEditor3 = Edit6.text();
    Options.ScreenCapture = Edit7.text();
    desk_.PUT_OPT(Options);
    setModalResult(ui::ModalResult::Ok);
}

void TForm5::BitBtn2Click() {
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace zelpa
