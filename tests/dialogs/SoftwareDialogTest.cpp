// The external-software dialog, shown modally as the desk menu shows it: its fields
// come from the desk at activation, the browse buttons start where the stored path is,
// and only OK writes the six paths back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/SoftwareDialog.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/text/Cp932.h"
#include "store/DeskCore.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

// The values cover the forms a stored setting takes in these tests: a bare path, a path followed
// by options, an empty string and a path with code page 932 bytes. A fresh object comes back from
// each call, so a test can change a few members and use the result as new desk options or as the
// expected outcome.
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

// Members are built in the order they are declared. The desk takes the toolkit's system part and
// the dialog takes both, so the toolkit has to stay first; it is then also destroyed last.
class SoftwareDialogTest : public ::testing::Test {
protected:
    SoftwareDialogTest() {
        toolkit.sys.screen = {1024, 768};
        desk.setOptions(storedOptions());
    }

    // A prompt that was queued but not shown means the dialog skipped a step the test relied on.
    // ADD_FAILURE does not stop the loop, so all the leftovers are named.
    void TearDown() override {
        for (const auto& p : toolkit.pendingPrompts()) ADD_FAILURE() << "never shown: " << p;
    }

    // Shows the dialog modally and runs `script` in it; the script must end it. Dialogs
    // the script opens are expected inside it, after the modal showing itself.
    ui::ModalResult show(std::function<void()> script) {
        // The script has to be queued before showModal, which runs it while the dialog is up. The
        // tests' lambdas capture by reference, which holds because they run before show returns.
        toolkit.expectModal([script](ui::Form&) { script(); });
        return dlg.showModal();
    }

    // The browse dialog's answer; a name that does not exist is then taken on the
    // question whether to make it.
    void expectChosen(const std::string& path) {
        toolkit.expectSave(path);
        // Whether a program such as /usr/bin/xed exists depends on the machine that runs the
        // tests. Queueing the question regardless would leave it unshown where the file exists,
        // and TearDown would then fail the test.
        if (!test::fileExists(path)) {
            toolkit.expectDialog(cp932::toUtf8(path) + "\r\nこのﾌｧｲﾙは存在しません。作成しますか？",
                                 ui::ModalResult::Yes);
        }
    }

    headless::HeadlessToolkit toolkit;
    DeskCore desk{toolkit.sys};
    SoftwareDialog dlg{toolkit, desk};
};

TEST_F(SoftwareDialogTest, OpensCentredWithTheDesksPathsInItsFields) {
    show([&] {
        // Half of what the dialog leaves free of the screen set in the constructor: a width of 400
        // would give a left edge of 312.
        EXPECT_EQ(dlg.left(), (1024 - dlg.width()) / 2);
        EXPECT_EQ(dlg.top(), (768 - dlg.height()) / 2);
        EXPECT_EQ(dlg.editorField.text(), "/usr/bin/gedit");
        EXPECT_EQ(dlg.editor2Field.text(), "/usr/local/bin/kate -n");
        EXPECT_EQ(dlg.imageEditorField.text(), "/usr/bin/gimp");
        EXPECT_EQ(dlg.imageEditor2Field.text(), "");
        EXPECT_EQ(dlg.imageEditor3Field.text(), sj("/opt/画像/paint"));
        EXPECT_EQ(dlg.screenCaptureField.text(), "/usr/bin/flameshot gui");
        dlg.cancelButton.click();
    });
}

// The same dialog object is shown twice. Neither the text typed in the first showing nor the path
// read then may survive into the second, so the fields have to be filled on each showing and not
// once at construction.
TEST_F(SoftwareDialogTest, EachOpeningShowsWhatTheDeskHoldsNow) {
    show([&] {
        dlg.editorField.userEdit("typed but cancelled");
        dlg.cancelButton.click();
    });
    OptionValues changed = storedOptions();
    changed.EditorName = "/usr/bin/mousepad";
    desk.setOptions(changed);
    show([&] {
        EXPECT_EQ(dlg.editorField.text(), "/usr/bin/mousepad");
        dlg.cancelButton.click();
    });
}

TEST_F(SoftwareDialogTest, OkWritesTheSixPathsAndLeavesFontAndTemplateAlone) {
    const ui::ModalResult result = show([&] {
        dlg.editorField.userEdit("/usr/bin/mousepad");
        dlg.editor2Field.userEdit("");
        dlg.imageEditorField.userEdit("/usr/bin/krita");
        dlg.imageEditor2Field.userEdit("/usr/bin/pinta");
        dlg.imageEditor3Field.userEdit("");
        dlg.screenCaptureField.userEdit("/usr/bin/xfce4-screenshooter -r");
        dlg.okButton.click();
    });
    EXPECT_EQ(result, ui::ModalResult::Ok);
    // Starting from the stored options and replacing only the six paths makes the comparison cover
    // the other members too: a font size other than 12 or a changed template name would fail it.
    OptionValues expected = storedOptions();
    expected.EditorName = "/usr/bin/mousepad";
    expected.EditorName2 = "";  // an empty field stores an empty path
    expected.ImageEditor = "/usr/bin/krita";
    expected.ImageEditor2 = "/usr/bin/pinta";
    expected.ImageEditor3 = "";
    expected.ScreenCapture = "/usr/bin/xfce4-screenshooter -r";
    EXPECT_EQ(desk.options(), expected);
    EXPECT_FALSE(dlg.visible());
}

TEST_F(SoftwareDialogTest, CancelAfterBrowsingAndTypingLeavesTheDeskUnchanged) {
    const ui::ModalResult result = show([&] {
        // The answers have to be queued before the click, because the field is already expected to
        // hold the chosen path on the line after it.
        expectChosen("/usr/bin/xed");
        dlg.editorBrowseButton.click();
        EXPECT_EQ(dlg.editorField.text(), "/usr/bin/xed");
        dlg.screenCaptureField.userEdit("");
        dlg.cancelButton.click();
    });
    EXPECT_EQ(result, ui::ModalResult::Cancel);
    EXPECT_EQ(desk.options(), storedOptions());
}

struct BrowseRow {
    std::string name;
    ui::Button SoftwareDialog::*button;
    ui::Edit SoftwareDialog::*edit;
    std::string titleUtf8;
    // Ends in a slash, or is empty when the stored setting is empty.
    std::string directory;  // code page 932
    std::string fileName;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrowseRow; without it a failing row would be printed as raw bytes.
void PrintTo(const BrowseRow& row, std::ostream* os) {
    *os << row.name;
}

class SoftwareDialogBrowse : public SoftwareDialogTest,
                             public ::testing::WithParamInterface<BrowseRow> {};

TEST_P(SoftwareDialogBrowse, StartsAtTheStoredPathAndPutsTheChosenOneInTheField) {
    const BrowseRow& row = GetParam();
    show([&] {
        expectChosen("/usr/bin/chosen");
        // Typed after opening: the browse dialog still starts where the stored path is.
        (dlg.*row.edit).userEdit("/somewhere/else/typed");
        (dlg.*row.button).click();
        EXPECT_EQ((dlg.*row.edit).text(), "/usr/bin/chosen");
        dlg.cancelButton.click();
    });
    // An assertion that ends the test, since the next line indexes the list and would read past
    // its end if no dialog had been shown.
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    const ui::FileDialog& shown = toolkit.fileDialogs[0];
    EXPECT_EQ(shown.title, sj(row.titleUtf8));
    EXPECT_EQ(shown.filter, sj("実行ﾌｧｲﾙ|*|EXE ﾌｧｲﾙ|*.EXE|COM ﾌｧｲﾙ|*.COM|すべてのﾌｧｲﾙ|*"));
    EXPECT_TRUE(shown.programs);
    EXPECT_EQ(shown.initialDirectory, row.directory);
    EXPECT_EQ(shown.fileName, row.fileName);
}

// The expected starting points follow from storedOptions: "/usr/bin/flameshot gui" splits into
// "/usr/bin/" and "flameshot", while the empty second image editor gives neither a directory nor a
// name.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SoftwareDialogBrowse,
    ::testing::Values(
        BrowseRow{"Button1", &SoftwareDialog::editorBrowseButton, &SoftwareDialog::editorField,
                  "テキストエディタの設定 <CTRL + E>", "/usr/bin/", "gedit"},
        // The stored setting is a command line: its options are no part of the path.
        BrowseRow{"Button2", &SoftwareDialog::editor2BrowseButton, &SoftwareDialog::editor2Field,
                  "テキストエディタの設定 <ALT + E>", "/usr/local/bin/", "kate"},
        BrowseRow{"Button4", &SoftwareDialog::imageEditorBrowseButton,
                  &SoftwareDialog::imageEditorField, "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <CTRL + I>", "/usr/bin/",
                  "gimp"},
        BrowseRow{"Button5", &SoftwareDialog::imageEditor2BrowseButton,
                  &SoftwareDialog::imageEditor2Field, "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <SHIFT + I>", "", ""},
        BrowseRow{"Button6", &SoftwareDialog::imageEditor3BrowseButton,
                  &SoftwareDialog::imageEditor3Field, "ｲﾒｰｼﾞ編集ｿﾌﾄの設定 <ALT + I>",
                  sj("/opt/画像/"), "paint"},
        BrowseRow{"Button7", &SoftwareDialog::screenCaptureBrowseButton,
                  &SoftwareDialog::screenCaptureField, "画面ｷｬﾌﾟﾁｬｿﾌﾄの設定 <CTRL + K>",
                  "/usr/bin/", "flameshot"}),
    test::CaseName());

TEST_F(SoftwareDialogTest, ABrowseThatIsCancelledKeepsTheFieldsText) {
    show([&] {
        // An empty optional stands for the user cancelling the browse dialog. No question about a
        // new file is queued, so one that appeared would not be expected.
        toolkit.expectSave(std::nullopt);
        dlg.imageEditorField.userEdit("/typed/paint");
        dlg.imageEditorBrowseButton.click();
        EXPECT_EQ(dlg.imageEditorField.text(), "/typed/paint");
        dlg.okButton.click();
    });
    EXPECT_EQ(desk.options().ImageEditor, "/typed/paint");
}

TEST_F(SoftwareDialogTest, AChosenPathWithSpacesIsQuotedSoThatItStaysOneWord) {
    show([&] {
        expectChosen("/opt/My Editor/it's");
        dlg.editorBrowseButton.click();
        dlg.okButton.click();
    });
    // Without the C++ escapes this reads '/opt/My Editor/it'\''s'. A single quote cannot stand
    // inside single quotes, so the quoting is closed, an escaped quote is added and the quoting is
    // opened again.
    EXPECT_EQ(desk.options().EditorName, "'/opt/My Editor/it'\\''s'");
}

// The reverse of the quoting above: the quotes come off, the space inside them does not end the
// path, and the option after the closing quote is dropped.
TEST_F(SoftwareDialogTest, AQuotedStoredPathStartsTheBrowseInItsDirectory) {
    OptionValues o = storedOptions();
    o.EditorName = "'/opt/My Editor/edit' --new";
    desk.setOptions(o);
    show([&] {
        toolkit.expectSave(std::nullopt);
        dlg.editorBrowseButton.click();
        dlg.cancelButton.click();
    });
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialDirectory, "/opt/My Editor/");
    EXPECT_EQ(toolkit.fileDialogs[0].fileName, "edit");
}

TEST_F(SoftwareDialogTest, AWindowsPathStartsTheBrowseWithNoName) {
    OptionValues o = storedOptions();
    // With backslashes only, there is no slash to split at. The whole text must not turn up as a
    // file name, so both the directory and the name are expected empty.
    o.EditorName = "C:\\WINDOWS\\NOTEPAD.EXE";
    desk.setOptions(o);
    show([&] {
        toolkit.expectSave(std::nullopt);
        dlg.editorBrowseButton.click();
        dlg.cancelButton.click();
    });
    ASSERT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_EQ(toolkit.fileDialogs[0].initialDirectory, "");
    EXPECT_EQ(toolkit.fileDialogs[0].fileName, "");
}

TEST_F(SoftwareDialogTest, AMissingNameIsTakenOnlyWhenTheUserWantsIt) {
    test::TempDir dir;
    const std::string missing = dir.file("not-yet");
    show([&] {
        // No: the dialog opens again on the typed name; then Cancel keeps the field.
        toolkit.expectSave(missing);
        toolkit.expectDialog(cp932::toUtf8(missing) + "\r\nこのﾌｧｲﾙは存在しません。作成しますか？",
                             ui::ModalResult::No);
        // Answers the second showing, the one that follows the No.
        toolkit.expectSave(std::nullopt);
        dlg.editorBrowseButton.click();
        EXPECT_EQ(dlg.editorField.text(), "/usr/bin/gedit");
        // An existing file is taken at once.
        test::writeFile(dir.file("there"), "");
        toolkit.expectSave(dir.file("there"));
        dlg.editor2BrowseButton.click();
        EXPECT_EQ(dlg.editor2Field.text(), dir.file("there"));
        dlg.cancelButton.click();
    });
    // Two showings come from the first button, because No opens the dialog again, and one from the
    // second button. Index 1 is therefore the reopened dialog, which has moved from the stored
    // /usr/bin/ to the typed directory.
    ASSERT_EQ(toolkit.fileDialogs.size(), 3u);
    EXPECT_EQ(toolkit.fileDialogs[1].initialDirectory, dir.path());
    EXPECT_EQ(toolkit.fileDialogs[1].fileName, "not-yet");
    EXPECT_FALSE(test::fileExists(missing));  // nothing is created
}

}  // namespace
}  // namespace zelpa
