#include "platform/qt/QtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"
#include "platform/text/Cp932.h"

namespace zelpa::qt {
namespace {

// Said when a name chosen in a dialog holds a character the program cannot store.
void refuseName(const QString& name) {
    QMessageBox::warning(nullptr, QGuiApplication::applicationDisplayName(),
                         QStringLiteral("「%1」には Shift-JIS で表せない文字があるため使えません。"
                                        "別の名前を選んでください。")
                             .arg(name));
}

ui::ModalResult fromButton(int b, ui::DialogButtons shown) {
    switch (b) {
        case QMessageBox::Ok: return ui::ModalResult::Ok;
        case QMessageBox::Cancel: return ui::ModalResult::Cancel;
        case QMessageBox::Yes: return ui::ModalResult::Yes;
        case QMessageBox::No: return ui::ModalResult::No;
        case QMessageBox::Abort: return ui::ModalResult::Abort;
        case QMessageBox::Retry: return ui::ModalResult::Retry;
        case QMessageBox::Ignore: return ui::ModalResult::Ignore;
        default: break;
    }
    return shown == ui::DialogButtons::Ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
}

std::optional<std::string> askFile(const ui::FileDialog& d, bool save) {
    QString start = fromCp932(d.initialDirectory) + fromCp932(d.fileName);
    const QString title = fromCp932(d.title);
    const QString filter = fileFilter(d.filter);
    for (;;) {
        const QString chosen = save ? QFileDialog::getSaveFileName(nullptr, title, start, filter)
                                    : QFileDialog::getOpenFileName(nullptr, title, start, filter);
        if (chosen.isEmpty()) return std::nullopt;
        if (std::optional<std::string> path = toCp932(chosen)) return path;
        refuseName(chosen);
        start = chosen;
    }
}

}  // namespace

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
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

ui::ModalResult QtToolkit::messageDialog(const ui::MessageDialog& dialog) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (dialog.kind) {
        case ui::DialogKind::Warning: icon = QMessageBox::Warning; break;
        case ui::DialogKind::Error: icon = QMessageBox::Critical; break;
        case ui::DialogKind::Information: icon = QMessageBox::Information; break;
        case ui::DialogKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (dialog.buttons) {
        case ui::DialogButtons::Ok: buttons = QMessageBox::Ok; break;
        case ui::DialogButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case ui::DialogButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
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
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), fromCp932(dialog.text),
                    buttons);
    box.exec();
    return fromButton(box.standardButton(box.clickedButton()), dialog.buttons);
}

bool QtToolkit::inputQuery(const std::string& caption, const std::string& prompt,
                           std::string& value) {
    QString text = fromCp932(value);
    for (;;) {
        bool ok = false;
        text = QInputDialog::getText(nullptr, fromCp932(caption), fromCp932(prompt),
                                     QLineEdit::Normal, text, &ok);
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

bool QtToolkit::fontDialog(ui::Font& font) {
    for (;;) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, toQFont(font));
        if (!ok) return false;
        const std::optional<std::string> name = toCp932(chosen.family());
        if (!name) {
            refuseName(chosen.family());
            continue;
        }
        font.name = *name;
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
