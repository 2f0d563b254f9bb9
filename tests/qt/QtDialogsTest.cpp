// The standard dialogs as the program uses them: message texts broken where Japanese
// breaks, the default button of a question, and the font dialog opening on the note font.
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "QtTestForms.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtText.h"

namespace zelpa::test {
namespace {

// Characters that may not begin a line: stops, commas, closing marks, the long-vowel sign and
// small kana, in full-width and half-width forms.
const QString kNoLineStart =
    QStringLiteral("、。，．？！ーぁぃぅぇぉっゃゅょァィゥェォッャュョ｡､ｰﾞﾟｧｨｩｪｫｬｭｮｯ");

// Covers the hiragana block from its first letter to U+309F. を (U+3092) is inside, while katakana
// and the long-vowel sign ー (U+30FC) are outside and count as something else.
bool isHiragana(QChar c) {
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

// One message and the width in pixels it has to fit.
struct LinesRow {
    std::string name;
    std::string text;  // UTF-8
    int width;
};
// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const LinesRow& row, std::ostream* os) {
    *os << row.name;
}

class JapaneseLines : public ::testing::TestWithParam<LinesRow> {};

// The expected breaks are not spelled out. The result is split at its line breaks, each line is
// checked against the rules, and the lines are joined again to compare them with the input.
TEST_P(JapaneseLines, BreakOnlyWhereJapaneseMayAndFit) {
    const LinesRow& row = GetParam();
    // The widths in the rows are meant for this font at 14 pixels; changing either one moves the
    // breaks.
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(row.text);
    const QStringList lines = qt::japaneseLines(text, metrics, row.width).split(QLatin1Char('\n'));
    QString joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // This must be an ASSERT, because front() and back() below need a line that is not empty.
        ASSERT_FALSE(line.isEmpty()) << "an empty line " << i;
        EXPECT_LE(metrics.horizontalAdvance(line), row.width) << line.toStdString();
        if (i > 0) {
            EXPECT_FALSE(kNoLineStart.contains(line.front())) << line.toStdString();
            // Each break follows a stop or a space, or ends a run of hiragana.
            const QChar before = lines[i - 1].back();
            // A break is accepted after a stop, a question or exclamation mark or a space, where a
            // space of the text was dropped, at the end of a run of hiragana, or after a slash. In
            // "不明で実行", for example, the third rule allows a break between で and 実.
            const bool allowed = QStringLiteral("。、？！ ").contains(before) ||
                                 text.contains(lines[i - 1] + QLatin1Char(' ') + line) ||
                                 (isHiragana(before) && !isHiragana(line.front())) ||
                                 before == QLatin1Char('/');
            EXPECT_TRUE(allowed) << lines[i - 1].toStdString() << " | " << line.toStdString();
        }
        // Nothing left alone on a line: "を" on its own, say.
        if (lines.size() > 1) {
            EXPECT_GT(line.size(), 1) << line.toStdString();
        }
        joined += line;
    }
    QString squeezed = text;
    // A break may swallow the space it falls on, so spaces are taken out of both sides before they
    // are compared.
    squeezed.remove(QLatin1Char(' '));
    joined.remove(QLatin1Char(' '));
    EXPECT_EQ(joined, squeezed);  // nothing lost or added
}

INSTANTIATE_TEST_SUITE_P(
    Messages, JapaneseLines,
    ::testing::Values(
        LinesRow{"HaltNarrow", "ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。", 150},
        LinesRow{"HaltWide", "ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。", 220},
        LinesRow{
            "DamagedNarrow",
            "ﾃﾞｰﾀ "
            "が壊れているので新規に作成します。ＯＫﾎﾞﾀﾝを押す前に、必要ならﾊﾞｯｸｱｯﾌﾟして下さい。",
            160},
        LinesRow{
            "DamagedWide",
            "ﾃﾞｰﾀ "
            "が壊れているので新規に作成します。ＯＫﾎﾞﾀﾝを押す前に、必要ならﾊﾞｯｸｱｯﾌﾟして下さい。",
            260},
        LinesRow{"DeleteQuestion", "ﾃｷｽﾄﾌｧｲﾙの異常で開けません。この作業ﾌｧｲﾙを削除しますか？", 180},
        LinesRow{"PromptFirstLine", "Zelpa のﾃﾞｰﾀが存在するﾃﾞｨﾚｸﾄﾘを", 120},
        LinesRow{"RangeMessage", "付箋番号は 1～100 の範囲でなければいけません。", 220}),
    test::CaseName());

TEST(JapaneseLinesRule, KeepsAFittingTextAndTheProgramsOwnLineBreaks) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    // The text fits into 400 pixels and must come back unchanged.
    EXPECT_EQ(qt::japaneseLines(QStringLiteral("終了しますか？"), metrics, 400),
              QStringLiteral("終了しますか？"));
    // The program's own break stays although both lines are short, and CR LF turns into a single
    // LF.
    EXPECT_EQ(qt::japaneseLines(QStringLiteral("一行目\r\n二行目"), metrics, 400),
              QStringLiteral("一行目\n二行目"));
    // The stop in the second half wins over any later place.
    EXPECT_EQ(qt::japaneseLines(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。終了します。"),
                                metrics, 220),
              QStringLiteral("ﾃﾞｨﾚｸﾄﾘ不明で実行できません。\n終了します。"));
}

struct DefaultRow {
    std::string name;
    QMessageBox::StandardButtons buttons;
    // True when the caller asks for the second button as the default.
    bool second;
    // Has to be one of the row's buttons: box.button() gives null for any other, which would equal
    // the default of a box that has none.
    QMessageBox::StandardButton expected;
};
void PrintTo(const DefaultRow& row, std::ostream* os) {
    *os << row.name;
}

class MessageDefault : public ::testing::TestWithParam<DefaultRow> {};

TEST_P(MessageDefault, IsTheFirstButtonUnlessTheSecondIsAskedFor) {
    const DefaultRow& row = GetParam();
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("削除しますか？"),
                    row.buttons);
    // This call chooses the default button. With Abort, Retry and Ignore the second one is Retry;
    // a box with only Ok has no second button and keeps Ok.
    qt::fitMessageBox(box, row.second);
    EXPECT_EQ(box.defaultButton(), box.button(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageDefault,
    ::testing::Values(
        DefaultRow{"YesNoFirst", QMessageBox::Yes | QMessageBox::No, false, QMessageBox::Yes},
        DefaultRow{"YesNoSecond", QMessageBox::Yes | QMessageBox::No, true, QMessageBox::No},
        DefaultRow{"OkCancelSecond", QMessageBox::Ok | QMessageBox::Cancel, true,
                   QMessageBox::Cancel},
        DefaultRow{"AbortRetryIgnoreSecond",
                   QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, true,
                   QMessageBox::Retry},
        DefaultRow{"OkAloneStaysOk", QMessageBox::Ok, true, QMessageBox::Ok}),
    test::CaseName());

TEST(FontDialog, OpensOnTheNoteFontAndOkAloneKeepsItsName) {
    RecordingQtToolkit toolkit;
    ui::Font font;
    font.name = sj("ＭＳ 明朝");  // not on this machine: a stand-in draws it
    font.size = 12;
    QString shownFamily;
    // fontDialog blocks until its dialog closes, so the check is queued beforehand and runs inside
    // the dialog's own event loop. Without it nobody would press OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Read before accept(), while the dialog is still the active modal widget.
        shownFamily = dialog->currentFont().family();
        dialog->accept();
    });
    ASSERT_TRUE(toolkit.fontDialog(font));
    // The family that stands in depends on the machine. The test therefore resolves the same name
    // through toQFont and QFontInfo and compares the results, instead of naming a family.
    ui::Font probe;
    probe.name = sj("ＭＳ 明朝");
    EXPECT_EQ(shownFamily, QFontInfo(qt::toQFont(probe)).family());
    EXPECT_EQ(font.name, sj("ＭＳ 明朝"));
    EXPECT_EQ(font.size, 12);
}

}  // namespace
}  // namespace zelpa::test
