// What a screen reader says for a control: the names and descriptions the peers pass on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessToolkit.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Memo.h"
#include "support/TestSupport.h"

namespace zelpa {
namespace {

using test::sj;

struct CaptionCase {
    std::string name;
    std::string caption;  // code page 932
    std::string read;
};
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadableCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ReadableCaption, LosesTheAcceleratorMarks) {
    EXPECT_EQ(ui::readableCaption(GetParam().caption), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableCaption,
    ::testing::Values(
        CaptionCase{"Plain", "OK", "OK"},
        CaptionCase{"JapaneseAcceleratorGoesWhole", sj("付箋を貼る(&N)"), sj("付箋を貼る")},
        CaptionCase{"AcceleratorInsideTheWords", sj("ｱｲｺﾝ：  ﾘｿｰｽ→普通(&G)"),
                    sj("ｱｲｺﾝ：  ﾘｿｰｽ→普通")},
        CaptionCase{"LatinAcceleratorLosesTheMark", "E&xit", "Exit"},
        CaptionCase{"DoubledAmpersandIsOne", "Save && Quit", "Save & Quit"},
        CaptionCase{"DoubledAmpersandInBracketsStays", "(&&)", "(&)"},
        CaptionCase{"LoneAmpersandAtTheEnd", "A&", "A"},
        CaptionCase{"DoubleByteLetterInBracketsIsNoAccelerator", sj("(&あ)"), sj("(あ)")},
        CaptionCase{"PaddingSpacesNarrowAndIdeographic", sj("　テキストエディタ　"),
                    sj("テキストエディタ")},
        CaptionCase{"SpacesOnly", sj(" 　 "), ""},
        // "メ" is 0x83 0x81: its second byte and the "@" after it are no ideographic
        // space (0x81 0x40).
        CaptionCase{"TrailByteIsNoSpace", sj("メ@"), sj("メ@")}),
    test::CaseName());

TEST(HintParts, SplitAtTheBarOutsideDoubleByteCharacters) {
    // "ポ" is 0x83 0x7C: its second byte is "|" and must not split the hint.
    const std::string hint = sj("ポ|長い説明");
    const auto [brief, more] = ui::hintParts(hint);
    EXPECT_EQ(std::string(brief), sj("ポ"));
    EXPECT_EQ(std::string(more), sj("長い説明"));
    EXPECT_EQ(std::string(ui::hintParts(sj("ポ")).first), sj("ポ"));
    EXPECT_TRUE(ui::hintParts(sj("ポ")).second.empty());
}

class UiAccessible : public ::testing::Test {
protected:
    headless::HeadlessToolkit toolkit;
    ui::Form form{toolkit};
};

TEST_F(UiAccessible, NameComesFromTheNameTheCaptionOrTheHintInThatOrder) {
    ui::Label label(&form);
    label.setHint(sj("この付箋の番号|左の帯の数字"));
    EXPECT_EQ(ui::readableName(label), sj("この付箋の番号"));
    EXPECT_EQ(ui::readableDescription(label), sj("左の帯の数字"));
    label.setCaption("&3");
    EXPECT_EQ(ui::readableName(label), "3");
    label.setAccessibleName(sj("付箋 3"));
    EXPECT_EQ(ui::readableName(label), sj("付箋 3"));
    EXPECT_EQ(ui::readableDescription(label), sj("左の帯の数字"));
}

TEST_F(UiAccessible, DescriptionIsTheShortHintWhenThatIsNotTheName) {
    ui::Gauge gauge(&form);
    gauge.setHint(sj("ｼｽﾃﾑﾘｿｰｽ残量"));
    EXPECT_EQ(ui::readableName(gauge), sj("ｼｽﾃﾑﾘｿｰｽ残量"));
    EXPECT_EQ(ui::readableDescription(gauge), "");
    gauge.setAccessibleName("SYS");
    EXPECT_EQ(ui::readableDescription(gauge), sj("ｼｽﾃﾑﾘｿｰｽ残量"));
}

// The peer hears of a new name as of a new caption, and of nothing when it stays.
TEST_F(UiAccessible, ANewNameIsShownThroughTheCaption) {
    struct Recorder : ui::ControlPeer {
        std::vector<ui::Aspect> seen;
        void changed(ui::Aspect a) override { seen.push_back(a); }
    } recorder;
    ui::Memo memo(&form);
    memo.setPeer(&recorder);
    memo.setAccessibleName(sj("付箋 1"));
    memo.setAccessibleName(sj("付箋 1"));
    memo.setPeer(nullptr);
    EXPECT_EQ(recorder.seen, std::vector<ui::Aspect>{ui::Aspect::Caption});
}

}  // namespace
}  // namespace zelpa
