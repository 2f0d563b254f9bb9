#include "platform/qt/QtMemoLightView.h"

#include <utility>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace zelpa::qt {
namespace {

// The text widget that draws every light view: made once and shown only to the program,
// never on the screen, while it draws one. Shown, it takes every resize at once and counts
// its scroll bar's range as a text widget on the screen does (a hidden one would count
// every line as one to scroll to, and lay its lines out at a new width only when drawn).
QPlainTextEdit& standIn() {
    static QPlainTextEdit* edit = [] {
        auto* e = new QPlainTextEdit;  // lives as long as the program
        e->setAttribute(Qt::WA_DontShowOnScreen);
        e->setAttribute(Qt::WA_ShowWithoutActivating);
        // Given a text for each drawing, never edited: nothing to undo.
        e->document()->setUndoRedoEnabled(false);
        return e;
    }();
    return *edit;
}

// The scroll bars shown or hidden for the text as a text widget on the screen has them by
// the next turns of the event loop, its lines laid out again at the width each leaves.
void settleScrollBars(QPlainTextEdit& s) {
    const auto shown = [&] {
        return std::pair(s.verticalScrollBar()->isVisibleTo(&s),
                         s.horizontalScrollBar()->isVisibleTo(&s));
    };
    for (int turn = 0; turn < 4; ++turn) {
        const auto before = shown();
        QResizeEvent resize(s.size(), s.size());
        QCoreApplication::sendEvent(&s, &resize);
        if (shown() == before) break;
    }
    // Those turns are taken here.
    QCoreApplication::removePostedEvents(&s, QEvent::MetaCall);
}

}  // namespace

void layOutLinesInSight(QPlainTextEdit& s) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(s.document()->documentLayout());
    if (!layout) return;
    const int height = s.viewport()->height();
    qreal y = 0;
    for (QTextBlock b = s.document()->firstBlock(); b.isValid() && y <= height; b = b.next()) {
        layout->ensureBlockLayout(b);
        y += layout->blockBoundingRect(b).height();
    }
}

MemoLightView::MemoLightView(QWidget* parent) : QWidget(parent) {
    // Takes the focus as the text widget would; it is made on the first real input.
    setFocusPolicy(standIn().focusPolicy());
}

void MemoLightView::focusInEvent(QFocusEvent*) {}
void MemoLightView::focusOutEvent(QFocusEvent*) {}

void MemoLightView::paintEvent(QPaintEvent*) {
    if (!dress_.options || !dress_.text) return;
    QPlainTextEdit& s = standIn();
    // Every colour as the view has it, also those it takes from the window it is in (the
    // stand-in, in no window, would take them from the program's palette).
    QPalette colours;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            colours.setBrush(g, r, palette().brush(g, r));
        }
    }
    s.setPalette(colours);
    s.setFont(font());
    s.setEnabled(isEnabled());
    s.setAutoFillBackground(autoFillBackground());
    s.resize(size());
    s.show();
    dress_.options(s);
    // Its scroll bars shown or hidden for the range now, the viewport at the width left.
    QResizeEvent resize(s.size(), s.size());
    QCoreApplication::sendEvent(&s, &resize);
    // Hidden again before the lines go in, so that they are laid out only once they are
    // counted or drawn.
    s.hide();
    dress_.text(s);
    if (showsWhole_) {
        // A whole text: its scroll bar shown only when its lines do not fit, as on the
        // screen (shown, the text widget lays out its last lines to count them).
        s.show();
        settleScrollBars(s);
    } else {
        // A part: the lines in sight laid out now (a line wider than any before would
        // set the range again as it is drawn), and the bar, shown already, as for the
        // whole text: the paragraphs left out at one line each.
        layOutLinesInSight(s);
        QScrollBar* bar = s.verticalScrollBar();
        bar->setRange(bar->minimum(), bar->maximum() + linesLeftOut_);
    }
    s.horizontalScrollBar()->setValue(0);
    s.verticalScrollBar()->setValue(0);
    // Drawn into an image first: a painter on a widget would place it by the widget's
    // place in its window.
    QImage image(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::transparent);
    s.render(&image, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    // The stand-in keeps no note's text, and is hidden again: none of its own drawing is
    // asked for meanwhile.
    s.document()->clear();
    s.hide();
    QCoreApplication::removePostedEvents(&s, QEvent::MetaCall);
}

}  // namespace zelpa::qt
