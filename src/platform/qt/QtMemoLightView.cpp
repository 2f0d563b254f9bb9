#include "platform/qt/QtMemoLightView.h"

#include <algorithm>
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
#include <QTextLayout>

namespace zelpa::qt {
namespace {

// The text widget that draws every light view: made once, never shown.
QPlainTextEdit& standIn() {
    static QPlainTextEdit* edit = [] {
        auto* e = new QPlainTextEdit;  // lives as long as the program
        // Given a text for each drawing, never edited: nothing to undo.
        e->document()->setUndoRedoEnabled(false);
        return e;
    }();
    return *edit;
}

// The scroll bar's range a shown text widget holding the whole text ends with (the stand-in,
// never shown, would count every line as one to scroll to): none while the lines fit in
// the viewport, else as many as do not fit, the lines laid out at the width beside the bar.
void fitScrollBarAsShown(QPlainTextEdit& s) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(s.document()->documentLayout());
    if (!layout) return;
    QScrollBar* bar = s.verticalScrollBar();
    const auto layOut = [&](int range) {
        bar->setRange(0, range);
        QResizeEvent resize(s.size(), s.size());
        QCoreApplication::sendEvent(&s, &resize);
    };
    // The lines that fit from the bottom up, as the text widget counts them.
    const auto linesLeftAbove = [&] {
        const qreal visible = s.viewport()->rect().height() - s.document()->documentMargin() - 1;
        qreal y = 0;
        int fromBottom = 0;
        for (QTextBlock b = s.document()->lastBlock(); b.isValid(); b = b.previous()) {
            layout->ensureBlockLayout(b);
            y += layout->blockBoundingRect(b).height();
            const QTextLayout* lines = b.layout();
            const int count = lines->lineCount();
            if (y > visible) {
                // Of the block partly in sight, its lines below the top.
                int n = 0;
                while (n < count && lines->lineAt(n).naturalTextRect().top() < y - visible) ++n;
                fromBottom += count - n;
                break;
            }
            fromBottom += count;
        }
        return std::max(0, s.document()->lineCount() - fromBottom);
    };
    layOut(0);
    if (linesLeftAbove() == 0) return;
    layOut(1);
    layOut(linesLeftAbove());
}

}  // namespace

MemoLightView::MemoLightView(QWidget* parent) : QWidget(parent) {
    // Takes the focus as the text widget would; it is made on the first real input.
    setFocusPolicy(standIn().focusPolicy());
}

void MemoLightView::paintEvent(QPaintEvent*) {
    if (!dress_) return;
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
    dress_(s);
    // Laid out as a text widget just shown would be: its scroll bars shown or hidden for
    // the range now, at their start (the stand-in drew another note before).
    QResizeEvent resize(s.size(), s.size());
    QCoreApplication::sendEvent(&s, &resize);
    // The scroll bar as for the whole text: the paragraphs left out at one line each.
    QScrollBar* bar = s.verticalScrollBar();
    if (showsWhole_) {
        fitScrollBarAsShown(s);
    } else {
        bar->setRange(bar->minimum(), bar->maximum() + linesLeftOut_);
    }
    s.horizontalScrollBar()->setValue(0);
    bar->setValue(0);
    // Drawn into an image first: a painter on a widget would place it by the widget's
    // place in its window.
    QImage image(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::transparent);
    s.render(&image, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    // The stand-in keeps no note's text.
    s.document()->clear();
}

}  // namespace zelpa::qt
