/*
 * Copies a chosen set of data files between the own data directory and another one, in the
 * direction that the selected tab gives. Showing the dialog or changing the tab runs
 * windowActivate, which resets the choices and, for sending out, first brings the files on disk up
 * to date. runButtonClick then checks the other directory, turns the ticked boxes into a list of
 * copies and works through it until one fails. DataDir, OtherDir and the tab together decide
 * source and destination throughout. The stop button's caption doubles as state: it tells
 * stopButtonClick whether data was taken in and the desk has to reload.
 */
#include "exchange/TransferDialog.h"

#include <vector>

#include "exchange/CopyDataFile.h"
#include "platform/Error.h"
#include "platform/files/DirectoryInUse.h"
#include "platform/files/Files.h"
#include "platform/files/Listing.h"
#include "platform/files/Placing.h"
#include "platform/system/Places.h"
#include "platform/text/Paths.h"
#include "store/NoteIndex.h"

namespace zelpa {
namespace {

constexpr files::WriteOptions kDataDirWrite{.durable = true, .followLink = false};
constexpr int kTimerInterval = 1000;
constexpr const char* kResumeFileName = "ZEL_AUTO.DAT";

std::string indexName() {
    return std::string(noteindex::kIndexFileName);
}

// Goes by the last four characters with ASCII letters raised to capitals, so "ima_3.bmp" counts as
// a picture whatever the locale. The length test has to come first: for a three-character name,
// size() - 4 would wrap round to a huge offset and substr would throw.
bool isPicture(const std::string& path) {
    const std::string name = paths::fileNamePart(path);
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return ext == ".BMP";
}

}  // namespace

// Each number from kFirstNote to kLastNote gets its head, geometry, colour and terminator lines,
// even when it has no work file; such a note merely has no text lines between. The table is
// indexed by note number directly, so it must reach index kLastNote. Nothing takes the index's
// name until commit(), so an exception in the loop leaves the old file in place.
void writeIndexFromWorkFiles(const NoteRows& table, const std::string& dataDir) {
    files::TextWriter out(dataDir + indexName(), kDataDirWrite);
    out.writeLine(noteindex::kHeader);
    for (int n = kFirstNote; n <= kLastNote; ++n) {
        const NoteRow& row = table[static_cast<std::size_t>(n)];
        out.writeLine(noteindex::headLine(row, n));
        out.writeLine(noteindex::geometryLine(row));
        out.writeLine(noteindex::colourLine(row.NoteColor));
        const std::string workFile = dataDir + noteindex::workFileName(n);
        if (files::exists(workFile)) {
            files::TextReader text(workFile);
            while (!text.atEnd()) out.writeLine(noteindex::escapeTextLine(text.readLine()));
        }
        out.writeLine(noteindex::kTerminator);
    }
    out.commit();
}

// Works from the oldest generation down so that each file is copied on before it is overwritten: g
// = 7 copies generation 6 into 7, g = 2 copies 1 into 2, and g = 1 copies the index into 1.
// Counting upwards would spread the index through all seven. The files are copied, not renamed, so
// the index itself stays. A missing source is skipped and leaves the generation above it as it
// was.
void rotateIndexBackups(const std::string& dataDir) {
    for (int g = 7; g >= 1; --g) {
        const std::string source =
            dataDir + (g > 1 ? noteindex::backupFileName(g - 1) : indexName());
        if (files::exists(source)) {
            files::writeAll(dataDir + noteindex::backupFileName(g), files::readAll(source),
                            kDataDirWrite);
        }
    }
}

TransferDialog::TransferDialog(ui::Toolkit& toolkit, DeskCore& desk, ui::Timer& deskTimer,
                               TransferDesk& notes)
    : ui::Form(toolkit, ui::BorderStyle::Dialog),
      desk_(desk),
      deskTimer_(deskTimer),
      notes_(notes) {
    setCaption(jp("データ転送"));
    setBounds({0, 0, 470, 392});
    setFont(ui::pixelFont("ＭＳ ゴシック", 14));
    directoryLabel.setBounds({8, 6, 220, 16});
    directoryLabel.setCaption(jp("転送先指定"));
    directoryChooser.setBounds({8, 24, 230, 220});
    dataLabel.setBounds({252, 6, 200, 16});
    dataLabel.setCaption(jp("転送データ指定"));
    const std::vector<std::pair<ui::CheckBox*, const char*>> boxes = {
        {&indexCheck, " 本文＋付箋情報"},
        {&picturesCheck, " イメージデータ"},
        {&resumeCheck, " レジューム情報"},
        {&templatesCheck, " テンプレート"}};
    // Steps of 26 put the four boxes at 28, 54, 80 and 106; the last ends at 126, clear of the
    // options that start at 146. All four share one click handler, since any change of choice has
    // the same effect on the display.
    int y = 28;
    for (const auto& [box, caption] : boxes) {
        box->setBounds({256, y, 200, 20});
        box->setCaption(jp(caption));
        box->OnClick = [this] { indexCheckClick(); };
        y += 26;
    }
    overwriteOption.setBounds({256, 146, 200, 20});
    overwriteOption.setCaption(jp(" 上書き"));
    overwriteOption.setChecked(true);
    newerOnlyOption.setBounds({256, 172, 200, 20});
    newerOnlyOption.setCaption(jp(" 新しい時刻のみ"));
    sourceLabel.setBounds({8, 254, 50, 16});
    sourceLabel.setCaption(jp("転送元"));
    sourcePanel.setBounds({60, 252, 400, 22});
    sourcePanel.setBevelOuter(ui::BevelStyle::Lowered);
    sourcePanel.setAccessibleName(jp("転送元"));
    destinationLabel.setBounds({8, 282, 50, 16});
    destinationLabel.setCaption(jp("転送先"));
    destinationPanel.setBounds({60, 280, 400, 22});
    destinationPanel.setBevelOuter(ui::BevelStyle::Lowered);
    destinationPanel.setAccessibleName(jp("転送先"));
    // This label covers y 266 to 286 and so overlaps both path rows, at 252 to 274 and 280 to 302.
    // That is why showing it goes with showPaths(false), and hiding it with showPaths(true).
    statusLabel.setBounds({8, 266, 452, 20});
    statusLabel.setAlignment(ui::Alignment::Center);
    statusLabel.setCaption(jp("転送を完了しました。"));
    statusLabel.hide();
    runButton.setBounds({228, 312, 112, 30});
    runButton.setCaption(jp("実行(&G)"));
    runButton.isDefault = true;
    stopButton.setBounds({348, 312, 112, 30});
    stopButton.setCaption(jp("中止(&A)"));
    stopButton.isCancel = true;
    directionTabs.setBounds({8, 354, 454, 28});
    directionTabs.setTabs({jp(" 送り出し "), jp(" 受け入れ ")});
    directionTabs.setTabIndex(0);

    FreeBytes = [](const std::string& directory) { return files::freeBytes(directory); };

    // The tab and chooser handlers are attached after the controls are set up, so the
    // setTabIndex(0) above cannot start windowActivate during construction.
    OnShow = [this] { windowActivate(); };
    directionTabs.OnChange = [this] { directionTabsClick(); };
    directoryChooser.OnChange = [this] { directoryChooserChange(); };
    runButton.OnClick = [this] { runButtonClick(); };
    stopButton.OnClick = [this] { stopButtonClick(); };
}

// The caption is set here because windowActivate, which runs when the dialog shows, does not touch
// directoryLabel.
void TransferDialog::open() {
    directionTabs.setTabIndex(0);
    directoryLabel.setCaption(jp("転送先指定"));
    showModal();
}

void TransferDialog::setPaths(const std::string& source, const std::string& destination) {
    sourcePanel.setCaption(source);
    destinationPanel.setCaption(destination);
}

void TransferDialog::showPaths(bool shown) {
    // The casts give the braced list one element type, which the loop needs because panels and
    // labels are different classes.
    for (ui::Control* c :
         {static_cast<ui::Control*>(&sourcePanel), static_cast<ui::Control*>(&destinationPanel),
          static_cast<ui::Control*>(&sourceLabel), static_cast<ui::Control*>(&destinationLabel)}) {
        c->setVisible(shown);
    }
}

// Runs at each showing and at each change of tab, so a directory chosen for one direction does not
// carry over to the other. The directories are read from the desk afresh each time.
void TransferDialog::windowActivate() {
    SystemServices& system = toolkit().system();
    const ScreenSize screen = system.screenSize();
    // Centres the form: on a 1024 by 768 screen, a 470 by 392 form goes to 277, 188.
    setBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
    setCursor(ui::Cursor::HourGlass);
    const DeskState state = desk_.deskState();
    DataDir = state.DataDir;
    ProgDir = state.ProgDir;
    stopButton.setCaption(jp("中止(&A)"));
    overwriteOption.setChecked(true);
    OtherDir.clear();
    indexTakenIn_ = false;
    directoryChooser.setPlaces(places::current());
    directoryChooser.setDirectory({});
    if (sendingOut()) {
        setPaths(DataDir, {});
    } else {
        setPaths({}, DataDir);
    }
    showPaths(false);
    statusLabel.setCaption(jp("最新情報の整理中。お待ち下さい。"));
    statusLabel.show();
    // Stays disabled until the preparation succeeds. The error path below returns without enabling
    // it, so an index that could not be brought up to date cannot be sent out from here.
    runButton.setEnabled(false);
    stopButton.setEnabled(true);
    // The copies read files, not the notes on the screen, so the notes are saved first and the
    // index is then built from their work files. Taking in leaves this to runButtonClick, which
    // does it only when the index is about to be replaced.
    if (sendingOut()) {
        try {
            notes_.saveNotesOnScreen();
            writeIndexFromWorkFiles(desk_.NoteTable, DataDir);
        } catch (const Error&) {
            // The previous index stays as it was.
            setCursor(ui::Cursor::Default);
            system.beep(Beep::Exclamation);
            system.messageBox({jp("ﾃﾞｨﾚｸﾄﾘ名が不正で実行できません。中断します。"), jp("警告"),
                               MessageButtons::Ok, MessageIcon::Exclamation});
            return;
        }
    }
    setCursor(ui::Cursor::Default);
    indexCheck.setChecked(true);
    for (ui::CheckBox* box : {&picturesCheck, &resumeCheck, &templatesCheck})
        box->setChecked(false);
    runButton.setEnabled(true);
    statusLabel.hide();
    statusLabel.setCaption(jp("転送を完了しました。"));
    showPaths(true);
}

void TransferDialog::directionTabsClick() {
    directoryLabel.setCaption(sendingOut() ? jp("転送先指定") : jp("転送元指定"));
    windowActivate();
}

void TransferDialog::directoryChooserChange() {
    // File names are appended to OtherDir directly, so it needs its closing slash: "/b/" plus
    // "ZEL_AUTO.DAT".
    OtherDir = paths::withTrailingSlash(directoryChooser.directory());
    if (sendingOut()) {
        setPaths(DataDir, OtherDir);
    } else {
        setPaths(OtherDir, DataDir);
    }
    showPaths(true);
    statusLabel.hide();
}

void TransferDialog::indexCheckClick() {
    showPaths(true);
    statusLabel.hide();
}

// The tests build on each other: a directory must be chosen before it is looked up, and must exist
// before it is compared with DataDir. Use by another running copy matters only when sending out,
// so taking in from such a directory is allowed.
std::string TransferDialog::refusal() const {
    if (OtherDir.empty()) {
        return sendingOut() ? jp("転送先のﾃﾞｨﾚｸﾄﾘを指定して下さい。")
                            : jp("転送元のﾃﾞｨﾚｸﾄﾘを指定して下さい。");
    }
    if (!files::directoryExists(OtherDir)) {
        return jp("ﾃﾞｨﾚｸﾄﾘ ") + OtherDir + jp(" がありません。");
    }
    if (files::sameFile(OtherDir, DataDir)) {
        return jp("自分のﾃﾞｰﾀﾃﾞｨﾚｸﾄﾘ ") + OtherDir + jp(" とは転送できません。");
    }
    // What is sent out into a directory another running copy uses would be written over
    // by that copy when it ends.
    if (sendingOut() && files::directoryInUse(OtherDir)) {
        return jp("ﾃﾞｨﾚｸﾄﾘ ") + OtherDir + jp(" は他の Zelpa が使用中です。") + "\r\n" +
               jp("ﾃﾞｰﾀは転送しません。");
    }
    return {};
}

// Templates are the exception to the common source: they are sent out from ProgDir, yet taken in
// they go to DataDir like the rest. The index and the resume file are listed whether or not they
// exist, whereas pictures and templates are listed only as far as matching names are found.
std::vector<TransferDialog::Copy> TransferDialog::plannedCopies() const {
    const bool out = sendingOut();
    const std::string from = out ? DataDir : OtherDir;
    const std::string to = out ? OtherDir : DataDir;
    const std::string templatesFrom = out ? ProgDir : OtherDir;
    std::vector<Copy> copies;
    auto single = [&](const std::string& name) { copies.push_back({from + name, to + name}); };
    auto all = [&](const std::string& dir, const char* pattern) {
        for (const std::string& name : files::matchingNames(dir, pattern)) {
            copies.push_back({dir + name, to + name});
        }
    };
    if (indexCheck.checked()) single(indexName());
    if (picturesCheck.checked()) all(from, "IMA_*.BMP");
    if (resumeCheck.checked()) single(kResumeFileName);
    if (templatesCheck.checked()) all(templatesFrom, "*.TPL");
    return copies;
}

void TransferDialog::runButtonClick() {
    SystemServices& system = toolkit().system();
    statusLabel.hide();
    showPaths(true);
    // Nothing is copied before the other directory is known to be another one.
    if (const std::string why = refusal(); !why.empty()) {
        system.beep(Beep::Exclamation);
        toolkit().messageDialog({why, ui::DialogKind::Warning, ui::DialogButtons::Ok});
        return;
    }
    // Only regular files are copied, never through a link: a link, a directory or any
    // other kind at a source name stops the transfer before anything is copied.
    // Files still being written in the background (a note's work file, the resume list)
    // land before they are looked at or copied over, never after.
    desk_.backgroundWriter().settle();
    const std::vector<Copy> copies = plannedCopies();
    for (const Copy& c : copies) {
        const files::FileKind kind = files::kindOf(c.source);
        // A missing source passes here and is left to copyFile.
        if (kind == files::FileKind::Regular || kind == files::FileKind::Missing) continue;
        system.beep(Beep::Exclamation);
        toolkit().messageDialog(
            {jp("ファイル ") + c.source + jp(" は通常のファイルではないので、転送できません（") +
                 files::kindText(kind) + jp("）。") + "\r\n" + jp("何も転送していません。"),
             ui::DialogKind::Warning, ui::DialogButtons::Ok});
        return;
    }
    setCursor(ui::Cursor::HourGlass);
    stopButton.setCaption(jp("中止(&A)"));
    bool copied = false;
    bool ok = true;
    if (indexCheck.checked() && !sendingOut()) {
        // The own index is never replaced without a way back: it takes in the notes on
        // the screen first and becomes the newest backup generation.
        try {
            notes_.saveNotesOnScreen();
            writeIndexFromWorkFiles(desk_.NoteTable, DataDir);
            rotateIndexBackups(DataDir);
            // Set before the copying starts, so that a copy failing later still makes the closing
            // button reload the desk.
            indexTakenIn_ = true;
        } catch (const Error& e) {
            system.reportError(e.message());
            ok = false;
        }
    }
    // Stops at the first failure, while copied remembers an earlier success: if the second of
    // three copies fails, the first stays, the third is not tried, and the button below changes to
    // its closing caption.
    for (const Copy& c : copies) {
        if (!ok) break;
        ok = copyFile(c.source, c.destination);
        copied = copied || ok;
    }
    setCursor(ui::Cursor::Default);
    if (!ok) {
        // The files copied before the failure stay copied; a take-in is reloaded at the close.
        if (copied || indexTakenIn_) stopButton.setCaption(jp("終了(&Q)"));
        return;
    }
    system.beep(Beep::Asterisk);
    stopButton.setCaption(jp("終了(&Q)"));
    showPaths(false);
    statusLabel.show();
}

bool TransferDialog::copyFile(const std::string& source, const std::string& destination) {
    SystemServices& system = toolkit().system();
    setCursor(ui::Cursor::HourGlass);
    setPaths(source, destination);
    try {
        // Skips a file only when the destination is strictly newer; equal times or a missing
        // destination lead to a copy. A skip returns true so that the remaining files still get
        // their turn. Only newerOnlyOption is consulted; overwriteOption is not read.
        if (newerOnlyOption.checked() && files::exists(destination) &&
            files::modificationTime(destination) > files::modificationTime(source)) {
            setCursor(ui::Cursor::Default);
            return true;
        }
        if (isPicture(source)) {
            const auto size = static_cast<std::uint64_t>(files::size(source));
            // Starting from the largest value means that a failed query raises no question, since
            // free < size cannot then be true. A picture that fits exactly also passes.
            std::uint64_t free = UINT64_MAX;
            try {
                free = FreeBytes(paths::directoryPart(destination));
            } catch (const Error&) {
                // Unknown: the copy itself says whether the picture fits.
            }
            if (free < size) {
                setCursor(ui::Cursor::Default);
                system.beep(Beep::Exclamation);
                const ui::ModalResult answer = toolkit().messageDialog(
                    {jp("転送先の空き容量が不足です。"), ui::DialogKind::Error,
                     ui::DialogButtons::AbortIgnore});
                if (answer != ui::ModalResult::Ignore) return true;
                setCursor(ui::Cursor::HourGlass);
            }
        }
        CopyDataFile(source, destination);
    } catch (const Error& e) {
        // The failure return leaves both paths in the panels, so the user can see which file it
        // was; a completed copy clears them.
        setCursor(ui::Cursor::Default);
        system.reportError(e.message());
        return false;
    }
    setPaths({}, {});
    return true;
}

void TransferDialog::stopButtonClick() {
    // The caption is compared as text, so the wording here must match what runButtonClick sets.
    // After sending out, the own data is unchanged and no reload is needed. The dialog is hidden
    // before the reload, and the desk timer is enabled only after it.
    if (!sendingOut() && stopButton.caption() == jp("終了(&Q)")) {
        hide();
        notes_.reloadAfterTakeIn(indexTakenIn_);
    }
    deskTimer_.setInterval(kTimerInterval);
    deskTimer_.setEnabled(true);
    close();
}

}  // namespace zelpa
