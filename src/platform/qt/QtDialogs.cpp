#include "platform/qt/QtDialogs.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/text/Cp932.h"
#include "platform/text/MessageLines.h"

namespace zelpa::qt {
namespace {

// Said when a name chosen in a dialog holds a character the program cannot store.
void refuseName(const QString& name) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zelpa"),
                    QStringLiteral("「%1」には Shift-JIS で表せない文字があるため使えません。"
                                   "別の名前を選んでください。")
                        .arg(name),
                    QMessageBox::Ok);
    fitMessageBox(box);
    box.exec();
}

// The title of a message dialog: what kind of message it is.
QString dialogTitle(ui::DialogKind kind) {
    switch (kind) {
        case ui::DialogKind::Warning:
            return QStringLiteral("警告");
        case ui::DialogKind::Error:
            return QStringLiteral("エラー");
        case ui::DialogKind::Information:
            return QStringLiteral("情報");
        case ui::DialogKind::Confirmation:
            return QStringLiteral("確認");
    }
    return QStringLiteral("Zelpa");
}

ui::ModalResult fromButton(int b, ui::DialogButtons shown) {
    switch (b) {
        case QMessageBox::Ok:
            return ui::ModalResult::Ok;
        case QMessageBox::Cancel:
            return ui::ModalResult::Cancel;
        case QMessageBox::Yes:
            return ui::ModalResult::Yes;
        case QMessageBox::No:
            return ui::ModalResult::No;
        case QMessageBox::Abort:
            return ui::ModalResult::Abort;
        case QMessageBox::Retry:
            return ui::ModalResult::Retry;
        case QMessageBox::Ignore:
            return ui::ModalResult::Ignore;
        default:
            break;
    }
    return shown == ui::DialogButtons::Ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
}

// The dialog for choosing a program: under the first filter it lists only the files the
// user may run (and every folder, to reach them); under the others every file their
// patterns name.
class ProgramFilter : public QSortFilterProxyModel {
public:
    bool programsOnly = true;
    void setProgramsOnly(bool v) {
        programsOnly = v;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!programsOnly) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

void chooseProgram(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    auto* filter = new ProgramFilter;
    filter->setParent(&dialog);
    dialog.setProxyModel(filter);
    const QStringList filters = dialog.nameFilters();
    const QString first = filters.isEmpty() ? QString() : filters.front();
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, filter,
        [filter, first](const QString& selected) { filter->setProgramsOnly(selected == first); });
}

std::optional<std::string> askFile(const ui::FileDialog& d, bool save) {
    QString start = fromCp932(d.initialDirectory) + fromCp932(d.fileName);
    const QString title = fromCp932(d.title);
    const QString filter = fileFilter(d.filter);
    for (;;) {
        QString chosen;
        if (d.programs) {
            QFileDialog dialog(nullptr, title, QString(), filter);
            dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            chooseProgram(dialog);
            // With nothing stored the browse starts where the program started.
            if (start.isEmpty()) start = QDir::currentPath() + QLatin1Char('/');
            const QFileInfo at(start);
            dialog.setDirectory(start.endsWith(QLatin1Char('/')) ? start : at.absolutePath());
            if (!start.endsWith(QLatin1Char('/'))) dialog.selectFile(at.fileName());
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                chosen = dialog.selectedFiles().front();
            }
        } else {
            chosen = save ? QFileDialog::getSaveFileName(nullptr, title, start, filter)
                          : QFileDialog::getOpenFileName(nullptr, title, start, filter);
        }
        if (chosen.isEmpty()) return std::nullopt;
        if (std::optional<std::string> path = toCp932(chosen)) return path;
        refuseName(chosen);
        start = chosen;
    }
}

}  // namespace

QString japaneseLines(const QString& text, const QFontMetrics& metrics, int width) {
    const std::u32string lines = messagelines::breakLines(
        text.toStdU32String(),
        [&metrics](std::u32string_view piece) {
            return metrics.horizontalAdvance(
                QString::fromUcs4(piece.data(), static_cast<qsizetype>(piece.size())));
        },
        width);
    return QString::fromStdU32String(lines);
}

void fitMessageBox(QMessageBox& box, bool secondDefault) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 640;
    // Qt's message box breaks its text itself once it is wider than half the screen (and
    // at most 500 pixels); its icon and margins take about 100 of those.
    const int width = std::max(std::min(screenWidth / 2, 500) - 100, 160);
    box.setTextFormat(Qt::PlainText);
    box.setText(japaneseLines(box.text(), QFontMetrics(box.font()), width));
    // The lines are broken where Japanese may break; the box's label would break a line
    // with no such place again anywhere, inside a number or a word.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) label->setWordWrap(false);
    }

    // The buttons in the order the box shows them.
    QList<QPushButton*> shown;
    for (QMessageBox::StandardButton b :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Abort, QMessageBox::Retry,
          QMessageBox::No, QMessageBox::Ignore, QMessageBox::Cancel}) {
        if (auto* button = qobject_cast<QPushButton*>(box.button(b))) shown << button;
    }
    if (!shown.isEmpty()) box.setDefaultButton(shown[secondDefault && shown.size() > 1 ? 1 : 0]);
    keepDialogSize(box);
}

void keepDialogSize(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    // What Qt leaves nameless in its small dialogs: the row of buttons, a message's icon.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        buttons->setAccessibleName(QStringLiteral("ボタン"));
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        QString kind;
        switch (box->icon()) {
            case QMessageBox::Warning:
                kind = QStringLiteral("警告");
                break;
            case QMessageBox::Critical:
                kind = QStringLiteral("エラー");
                break;
            case QMessageBox::Information:
                kind = QStringLiteral("情報");
                break;
            case QMessageBox::Question:
                kind = QStringLiteral("確認");
                break;
            case QMessageBox::NoIcon:
                break;
        }
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty() && !kind.isEmpty()) label->setAccessibleName(kind);
        }
    }
}

QString fileFilter(const std::string& cp932) {
    const QStringList parts = fromCp932(cp932).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        // The name's own "(*.EXT)" gives way to the patterns that really apply.
        name.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            if (t.toLower() != t) patterns << t.toLower();
        }
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

ui::ModalResult QtToolkit::messageDialog(const ui::MessageDialog& dialog) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (dialog.kind) {
        case ui::DialogKind::Warning:
            icon = QMessageBox::Warning;
            break;
        case ui::DialogKind::Error:
            icon = QMessageBox::Critical;
            break;
        case ui::DialogKind::Information:
            icon = QMessageBox::Information;
            break;
        case ui::DialogKind::Confirmation:
            icon = QMessageBox::Question;
            break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (dialog.buttons) {
        case ui::DialogButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case ui::DialogButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case ui::DialogButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case ui::DialogButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case ui::DialogButtons::AbortIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Ignore;
            break;
        case ui::DialogButtons::AbortRetryIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
    }
    QMessageBox box(icon, dialogTitle(dialog.kind), fromCp932(dialog.text), buttons);
    fitMessageBox(box);
    box.exec();
    return fromButton(box.standardButton(box.clickedButton()), dialog.buttons);
}

bool QtToolkit::inputQuery(const std::string& caption, const std::string& prompt,
                           std::string& value) {
    QString text = fromCp932(value);
    QString lines = fromCp932(prompt);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (;;) {
        QInputDialog dialog;
        dialog.setWindowTitle(fromCp932(caption));
        dialog.setLabelText(lines);
        dialog.setTextValue(text);
        // The prompt's lines are broken where the program breaks them, never again inside
        // a word when the edit line is short.
        (void)dialog.sizeHint();  // the dialog makes its layout and buttons when first asked
        for (QLabel* label : dialog.findChildren<QLabel*>()) label->setWordWrap(false);
        keepDialogSize(dialog);
        const bool ok = dialog.exec() == QDialog::Accepted;
        text = dialog.textValue();
        if (!ok) return false;
        if (std::optional<std::string> bytes = toCp932(text)) {
            value = *bytes;
            return true;
        }
        refuseName(text);
    }
}

std::optional<std::string> QtToolkit::openDialog(const ui::FileDialog& dialog) {
    return askFile(dialog, false);
}

std::optional<std::string> QtToolkit::saveDialog(const ui::FileDialog& dialog) {
    return askFile(dialog, true);
}

namespace {

// Qt's font dialog names its fields only by the labels beside them, which a screen reader
// does not connect: each field and list under a label takes the label's words, the
// sample field its frame's title, and the scroll bars and the size grip a name of their own.
void nameFontDialogFields(QFontDialog& dialog) {
    auto readable = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        return text.remove(QLatin1Char('&')).trimmed();
    };
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString name = readable(label->text());
        if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(name);
        const int at = grid ? grid->indexOf(label) : -1;
        if (at < 0) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        // The family, style and size columns: the label, its field, then its list.
        for (int below = row + 1; below <= row + 2; ++below) {
            QLayoutItem* item = grid->itemAtPosition(below, column);
            QWidget* w = item ? item->widget() : nullptr;
            if (w && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w))) {
                w->setAccessibleName(name);
            }
        }
    }
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        for (QLineEdit* field : group->findChildren<QLineEdit*>()) {
            field->setAccessibleName(readable(group->title()));
        }
    }
    for (QAbstractScrollArea* area : dialog.findChildren<QAbstractScrollArea*>()) {
        for (QScrollBar* bar : area->findChildren<QScrollBar*>()) {
            bar->setAccessibleName(area->accessibleName() + QStringLiteral(" のスクロールバー"));
        }
    }
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        buttons->setAccessibleName(QStringLiteral("ボタン"));
    }
    for (QSizeGrip* grip : dialog.findChildren<QSizeGrip*>()) {
        grip->setAccessibleName(QStringLiteral("大きさの変更"));
    }
}

}  // namespace

bool QtToolkit::fontDialog(ui::Font& font) {
    // The dialog opens on the face the notes are really drawn with: a stored face this
    // machine lacks ("ＭＳ 明朝") is shown as the face that stands in for it, and choosing
    // that face again keeps the stored name, so OK alone changes nothing.
    QFont initial = toQFont(font);
    const QString drawnFace = QFontInfo(initial).family();
    initial.setFamilies({drawnFace});
    for (;;) {
        QFontDialog dialog(initial);
        nameFontDialogFields(dialog);
        if (dialog.exec() != QDialog::Accepted) return false;
        const QFont chosen = dialog.selectedFont();
        initial = chosen;
        const std::optional<std::string> name = toCp932(chosen.family());
        if (!name) {
            refuseName(chosen.family());
            continue;
        }
        if (chosen.family() != drawnFace || font.name.empty()) font.name = *name;
        if (chosen.pixelSize() > 0 && chosen.pointSize() <= 0) {
            font.height = chosen.pixelSize();
            font.size = 0;
        } else {
            font.height = 0;
            font.size = chosen.pointSize();
        }
        font.style = {.bold = chosen.bold(),
                      .italic = chosen.italic(),
                      .underline = chosen.underline(),
                      .strikeOut = chosen.strikeOut()};
        return true;
    }
}

bool QtToolkit::colourDialog(ui::Colour& colour) {
    const QColor chosen = QColorDialog::getColor(toQColor(colour));
    if (!chosen.isValid()) return false;
    colour = fromQColor(chosen);
    return true;
}

}  // namespace zelpa::qt
