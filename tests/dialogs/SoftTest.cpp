// The external-software dialog, shown modally as the desk menu shows it: its fields
// come from the desk at activation, the browse buttons start where the stored path is,
// and only OK writes the six paths back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/Soft.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// Builds the settings that the fixture puts into the desk, which the tests then reuse as the
// baseline to compare with. A script run by show works the fields and buttons while the dialog is
// open, and the file dialogs it triggers are answered from expectations queued before the click.
// Browsing changes a field and nothing more; the desk is compared after closing to see whether OK
// or Cancel decided the outcome. The samples cover a plain path, a command line with options, an
// empty setting and a path with Japanese characters.
OptionValues storedOptions() {
    OptionValues o;
    o.FontSize = 12;
    o.FontBold = 1;
    o.FontItalic = 0;
    o.FontName = sj("ＭＳ 明朝");
    o.EditorName = "/usr/bin/gedit";
    o.EditorName2 = "/usr/local/bin/kate -n";
    o.ImageEditor = "/usr/bin/gimp";
    o.ImageEditor2 = "";
    o.ImageEditor3 = sj("/opt/画像/paint");
    o.ScreenCapture = "/usr/bin/flameshot gui";
    o.TemplateFileName = "/opt/zelpa/DEFAULT.TPL";
    return o;
}

class SoftDialogTest : public ::testing::Test {
protected:
    SoftDialogTest() {
        // The screen size is fixed so that the centring test has known numbers, and the options
        // are in the desk before any showing reads them.
        toolkit.sys.screen = {1024, 768};
        desk.PUT_OPT(storedOptions());
    }

    void TearDown() override {
        // Also catches a file dialog or a question that was expected but did not come up.
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // Shows the dialog modally and runs `script` in it; the script must end it. Dialogs
    // the script opens are expected inside it, after the modal showing itself.
    ui::ModalResult show(std::function<void()> script) {
        // The script is copied into the queued prompt, so the prompt does not depend on the
        // parameter of this function.
        toolkit.expectModal([script](ui::Form&) { script(); });
        return dlg.showModal();
    }

    // The browse dialog's answer; a name that does not exist is then taken on the
    // question whether to make it.
    void expectChosen(const std::string& path) {
        // Must be called before the click that opens the browse dialog, since the answer has to be
        // waiting by then.
        toolkit.expectSave(path);
        // Whether a program such as /usr/bin/xed is installed varies between machines. Asking the
        // disk here queues the question exactly when the dialog will raise it, so the tests pass
        // either way.
        if (!test::fileExists(path)) {
            toolkit.expectDialog(cp932::toUtf8(path) + "\r\nこのﾌｧｲﾙは存在しません。作成しますか？",
                                 ui::ModalResult::Yes);
        }
    }

    headless::HeadlessToolkit toolkit;
    DeskCore desk{toolkit.sys};
    // Last, because the dialog refers to both the toolkit and the desk.
    TForm5 dlg{toolkit, desk};
};

TEST_F(SoftDialogTest, OpensCentredWithTheDesksPathsInItsFields) {
    show([&] {
        EXPECT_EQ(dlg.left(), (1024 - dlg.width()) / 2);
        EXPECT_EQ(dlg.top(), (768 - dlg.height()) / 2);
        EXPECT_EQ(dlg.Edit1.text(), "/usr/bin/gedit");
        // The field shows the stored command line whole, options included; they are taken off only
        // for browsing.
        EXPECT_EQ(dlg.Edit2.text(), "/usr/local/bin/kate -n");
        EXPECT_EQ(dlg.Edit4.text(), "/usr/bin/gimp");
        EXPECT_EQ(dlg.Edit5.text(), "");
        EXPECT_EQ(dlg.Edit6.text(), sj("/opt/画像/paint"));
        EXPECT_EQ(dlg.Edit7.text(), "/usr/bin/flameshot gui");
        dlg.BitBtn2.click();
    });
}

TEST_F(SoftDialogTest, EachOpeningShowsWhatTheDeskHoldsNow) {
    show([&] {
        // This text must be gone at the next opening: the fields are filled again from the desk
        // and do not keep what a cancelled showing left.
        dlg.Edit1.userEdit("typed but cancelled");
        dlg.BitBtn2.click();
    });
    OptionValues changed = storedOptions();
    changed.EditorName = "/usr/bin/mousepad";
    desk.PUT_OPT(changed);
    show([&] {
        EXPECT_EQ(dlg.Edit1.text(), "/usr/bin/mousepad");
        dlg.BitBtn2.click();
    });
}

TEST_F(SoftDialogTest, OkWritesTheSixPathsAndLeavesFontAndTemplateAlone) {
    const ui::ModalResult result = show([&] {
        dlg.Edit1.userEdit("/usr/bin/mousepad");
        dlg.Edit2.userEdit("");
        dlg.Edit4.userEdit("/usr/bin/krita");
        dlg.Edit5.userEdit("/usr/bin/pinta");
        dlg.Edit6.userEdit("");
        dlg.Edit7.userEdit("/usr/bin/xfce4-screenshooter -r");
        dlg.BitBtn1.click();
    });
    EXPECT_EQ(result, ui::ModalResult::Ok);
    // Starting from the stored options and changing six members leaves the font and the template
    // name in the comparison, so an accidental change to them fails the test as well.
    OptionValues expected = storedOptions();
    expected.EditorName = "/usr/bin/mousepad";
    expected.EditorName2 = "";  // an empty field stores an empty path
    expected.ImageEditor = "/usr/bin/krita";
    expected.ImageEditor2 = "/usr/bin/pinta";
    expected.ImageEditor3 = "";
    expected.ScreenCapture = "/usr/bin/xfce4-screenshooter -r";
    EXPECT_EQ(desk.GET_OPT(), expected);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(SoftDialogTest, CancelAfterBrowsingAndTypingLeavesTheDeskUnchanged) {
    const ui::ModalResult result = show([&] {
        expectChosen("/usr/bin/xed");
        dlg.Button1.click();
        // The chosen path does reach the field, which makes the unchanged desk below meaningful.
        EXPECT_EQ(dlg.Edit1.text(), "/usr/bin/xed");
        dlg.Edit7.userEdit("");
        dlg.BitBtn2.click();
    });
    EXPECT_EQ(result, ui::ModalResult::Cancel);
    EXPECT_EQ(desk.GET_OPT(), storedOptions());
}

struct BrowseRow {
    std::string name;
    // Pointers to members let the table pair a button with its field before any dialog exists.
    ui::Button TForm5::*button;
    ui::Edit TForm5::*edit;
    std::string titleUtf8;
    // Where the browse dialog should open, with its closing slash; empty when the stored setting
    // gives no directory.
    std::string directory;  // code page 932
    std::string fileName;
};

void PrintTo(const BrowseRow& row, std::ostream* os) {
    *os << row.name;
}

class SoftBrowse : public SoftDialogTest, public ::testing::WithParamInterface<BrowseRow> {};

// Checks one button with its field and what the file dialog was given. The typed text and the
// stored path differ on purpose, so a browse that started from the field would report the wrong
// directory.
TEST_P(SoftBrowse, StartsAtTheStoredPathAndPutsTheChosenOneInTheField) {
    const BrowseRow& row = GetParam();
    show([&] {
        expectChosen("/usr/bin/chosen");
        // Typed after opening: the browse dialog still starts where the stored path is.
        (dlg.*row.edit).userEdit("/somewhere/else/typed");
        (dlg.*row.button).click();
        EXPECT_EQ((dlg.*row.edit).text(), "/usr/bin/chosen");
        dlg.BitBtn2.click();
    });
    // The toolkit records every file dialog it showed. Exactly one is required before the first is
    // read, so a missing one does not lead to an access past the end.
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    const ui::FileDialog& shown = toolkit.fileDialogs[0];
    EXPECT_EQ(shown.title, sj(row.titleUtf8));
    // Labels and patterns alternate, separated by bars, and the first pair offers all files
    // because programs here need no extension.
    EXPECT_EQ(shown.filter, sj("実行ﾌｧｲﾙ|*|EXE ﾌｧｲﾙ|*.EXE|COM ﾌｧｲﾙ|*.COM|すべてのﾌｧｲﾙ|*"));
    EXPECT_TRUE(shown.programs);
    EXPECT_EQ(shown.initialDirectory, row.directory);
    EXPECT_EQ(shown.fileName, row.fileName);
}

// The stored path splits at its last slash: /usr/bin/gedit gives /usr/bin/ and gedit. For Button7
// the word gui is cut off before the split, leaving flameshot. Button5 has an empty setting, so
// directory and name are both empty.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SoftBrowse,
    ::testing::Values(BrowseRow{"Button1", &TForm5::Button1, &TForm5::Edit1,
                                "テキストエディタの設定 <CTRL + E>", "/usr/bin/", "gedit"},
                      // The stored setting is a command line: its options are no part of the path.
                      BrowseRow{"Button2", &TForm5::Button2, &TForm5::Edit2,
                                "テキストエディタの設定 <ALT + E>", "/usr/local/bin/", "kate"},
                      BrowseRow{"Button4", &TForm5::Button4, &TForm5::Edit4,
                                "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <CTRL + I>", "/usr/bin/", "gimp"},
                      BrowseRow{"Button5", &TForm5::Button5, &TForm5::Edit5,
                                "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <SHIFT + I>", "", ""},
                      BrowseRow{"Button6", &TForm5::Button6, &TForm5::Edit6,
                                "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <ALT + I>", sj("/opt/画像/"), "paint"},
                      BrowseRow{"Button7", &TForm5::Button7, &TForm5::Edit7,
                                "画面ｷｬﾌﾟﾁｬｿﾌﾄの設定 <CTRL + K>", "/usr/bin/", "flameshot"}),
    test::CaseName());

TEST_F(SoftDialogTest, ABrowseThatIsCancelledKeepsTheFieldsText) {
    show([&] {
        // An empty answer stands for the user cancelling the file dialog.
        toolkit.expectSave(std::nullopt);
        dlg.Edit4.userEdit("/typed/paint");
        dlg.Button4.click();
        EXPECT_EQ(dlg.Edit4.text(), "/typed/paint");
        dlg.BitBtn1.click();
    });
    // The typed text survives the cancelled browse, and OK then stores it like any other edit.
    EXPECT_EQ(desk.GET_OPT().ImageEditor, "/typed/paint");
}

TEST_F(SoftDialogTest, AChosenPathWithSpacesIsQuotedSoThatItStaysOneWord) {
    show([&] {
        expectChosen("/opt/My Editor/it's");
        dlg.Button1.click();
        dlg.BitBtn1.click();
    });
    // Single quotes hold the space together. The apostrophe cannot stand inside them, so the
    // quoting closes, adds an escaped apostrophe and opens again: it'\''s.
    EXPECT_EQ(desk.GET_OPT().EditorName, "'/opt/My Editor/it'\\''s'");
}

TEST_F(SoftDialogTest, AQuotedStoredPathStartsTheBrowseInItsDirectory) {
    OptionValues o = storedOptions();
    // The reverse case: the quotes have to be removed and --new dropped, while the space inside
    // the quotes must not end the path.
    o.EditorName = "'/opt/My Editor/edit' --new";
    desk.PUT_OPT(o);
    show([&] {
        toolkit.expectSave(std::nullopt);
        dlg.Button1.click();
        dlg.BitBtn2.click();
    });
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialDirectory, "/opt/My Editor/");
    EXPECT_EQ(toolkit.fileDialogs[0].fileName, "edit");
}

TEST_F(SoftDialogTest, AWindowsPathStartsTheBrowseWithNoName) {
    OptionValues o = storedOptions();
    // Backslashes and a drive letter give neither a directory nor a name to start from, so both
    // stay empty.
    o.EditorName = "C:\\WINDOWS\\NOTEPAD.EXE";
    desk.PUT_OPT(o);
    show([&] {
        toolkit.expectSave(std::nullopt);
        dlg.Button1.click();
        dlg.BitBtn2.click();
    });
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialDirectory, "");
    EXPECT_EQ(toolkit.fileDialogs[0].fileName, "");
}

TEST_F(SoftDialogTest, AMissingNameIsTakenOnlyWhenTheUserWantsIt) {
    // A fresh directory guarantees that the name is missing, which a fixed path could not.
    test::TempDir dir;
    const std::string missing = dir.file("not-yet");
    show([&] {
        // No: the dialog opens again on the typed name; then Cancel keeps the field.
        toolkit.expectSave(missing);
        toolkit.expectDialog(cp932::toUtf8(missing) + "\r\nこのﾌｧｲﾙは存在しません。作成しますか？",
                             ui::ModalResult::No);
        // The answers are used in order: the missing name, No to the question, then the cancelled
        // second dialog. All three belong to the single click on Button1.
        toolkit.expectSave(std::nullopt);
        dlg.Button1.click();
        EXPECT_EQ(dlg.Edit1.text(), "/usr/bin/gedit");
        // An existing file is taken at once.
        test::writeFile(dir.file("there"), "");
        // No question is queued for this one, so asking about a file that exists would not match
        // what is expected.
        toolkit.expectSave(dir.file("there"));
        dlg.Button2.click();
        EXPECT_EQ(dlg.Edit2.text(), dir.file("there"));
        dlg.BitBtn2.click();
    });
    // Two dialogs come from Button1 and one from Button2. Index 1 is the reopened one, which must
    // start from the refused name and not from the stored /usr/bin/gedit.
    ASSERT_EQ(toolkit.fileDialogs.size(), 3u);
    EXPECT_EQ(toolkit.fileDialogs[1].initialDirectory, dir.path());
    EXPECT_EQ(toolkit.fileDialogs[1].fileName, "not-yet");
    EXPECT_FALSE(test::fileExists(missing));  // nothing is created
}

}  // namespace
}  // namespace zelpa
