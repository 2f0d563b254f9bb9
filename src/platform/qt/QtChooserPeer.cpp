#include "platform/qt/QtChooserPeer.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtToolkit.h"

namespace zelpa::qt {

ChooserPeer::ChooserPeer(QtToolkit& toolkit, ui::DirectoryChooser& chooser, QWidget* parent)
    : WidgetPeer(toolkit, chooser, new QWidget(parent)), chooser_(chooser) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    places_ = new QComboBox(widget_);
    // Read as one pane holding its three parts, each with a name of its own.
    giveAccessibleRole(widget_, QAccessible::Pane);
    places_->setAccessibleName(QStringLiteral("ドライブ"));
    tree_ = new QTreeView(widget_);
    tree_->setAccessibleName(QStringLiteral("ディレクトリ"));
    location_ = new QLineEdit(widget_);
    location_->setAccessibleName(QStringLiteral("パス"));
    for (QWidget* inner : std::initializer_list<QWidget*>{places_, tree_, location_}) {
        inner->installEventFilter(this);
    }
    layout->addWidget(places_);
    layout->addWidget(tree_, 1);
    layout->addWidget(location_);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QStringLiteral("/"));
    tree_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);

    QObject::connect(places_, &QComboBox::activated, this, [this](int i) { userPickedPlace(i); });
    QObject::connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& index) { userPickedIndex(index); });
    QObject::connect(location_, &QLineEdit::returnPressed, this, [this] { userTypedLocation(); });
    // The file model reads directories in the background and sorts them a moment later:
    // the chosen directory is brought into view once the reading above it has settled,
    // after the chooser is shown (a dialog opened again on the destination it kept) or
    // given a directory. The user's own browsing afterwards is left alone.
    reveal_ = new QTimer(this);
    reveal_->setSingleShot(true);
    reveal_->setInterval(150);
    QObject::connect(reveal_, &QTimer::timeout, this, [this] { showChosenInTree(); });
    QObject::connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (revealPending_ && !detached_) reveal_->start();
    });
}

void ChooserPeer::showReadableName() {
    WidgetPeer::showReadableName();
    if (widget_->accessibleName().isEmpty()) {
        widget_->setAccessibleName(QStringLiteral("ディレクトリの選択"));
    }
}

bool ChooserPeer::eventFilter(QObject* watched, QEvent* event) {
    if (!detached_ && watched != widget_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !places_->view()->isVisible()) {
        bool taken = false;
        const auto modifiers = static_cast<QKeyEvent*>(event)->modifiers();
        toolkit_.deliver([&] { taken = chooser_.keyDown(ui::keys::Escape, toShift(modifiers)); });
        return taken;
    }
    // The inner widgets' other events are theirs: only the chooser's own go to the peer.
    if (watched != widget_) return false;
    if (event->type() == QEvent::Show) {
        revealPending_ = true;
        reveal_->start();
    }
    return WidgetPeer::eventFilter(watched, event);
}

void ChooserPeer::mirror(ui::Aspect aspect) {
    switch (aspect) {
        case ui::Aspect::Content:
            showPlaces();
            showDirectory();
            return;
        case ui::Aspect::Selection:
            showDirectory();
            return;
        default:
            WidgetPeer::mirror(aspect);
    }
}

void ChooserPeer::showPlaces() {
    places_->clear();
    for (const places::Place& p : chooser_.places()) places_->addItem(fromCp932(p.label));
    places_->setCurrentIndex(static_cast<int>(chooser_.placeIndex()));
    if (chooser_.placeIndex() < chooser_.places().size()) {
        const QString root = fromCp932(chooser_.places()[chooser_.placeIndex()].path);
        tree_->setRootIndex(model_->index(root));
    }
}

void ChooserPeer::showChosenInTree() {
    if (detached_ || chooser_.directory().empty()) return;
    const QString chosen = QDir::cleanPath(fromCp932(chooser_.directory()));
    const QModelIndex index = model_->index(chosen);
    if (!index.isValid()) {
        // The model knows only the directories read so far: the deepest one read above
        // the chosen one is read next, and its reading brings the reveal back.
        for (QString above = QFileInfo(chosen).path();; above = QFileInfo(above).path()) {
            const QModelIndex known = model_->index(above);
            if (known.isValid()) {
                if (model_->canFetchMore(known)) model_->fetchMore(known);
                break;
            }
            if (above == QFileInfo(above).path()) break;  // the root
        }
        return;
    }
    revealPending_ = false;
    const bool wasMirroring = mirroring_;
    mirroring_ = true;  // the model has the directory already: no choice of the user's
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    mirroring_ = wasMirroring;
}

void ChooserPeer::showDirectory() {
    if (!revealPending_) {
        revealPending_ = true;
        reveal_->start();
    }
    const QString dir = fromCp932(chooser_.directory());
    if (location_->text() != dir) location_->setText(dir);
    if (dir.isEmpty()) return;
    QString clean = QDir::cleanPath(dir);
    const QModelIndex index = model_->index(clean);
    if (index.isValid() && tree_->currentIndex() != index) {
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index);
    }
}

void ChooserPeer::userPickedPlace(int i) {
    if (mirroring_ || detached_ || i < 0) return;
    toolkit_.deliver([&] { chooser_.userChoosePlace(static_cast<std::size_t>(i)); });
}

void ChooserPeer::userPickedIndex(const QModelIndex& index) {
    if (mirroring_ || detached_ || !index.isValid()) return;
    const std::optional<std::string> path = toCp932(model_->filePath(index));
    if (!path) return;  // a name the program cannot hold stays unchosen
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    {
        toolkit_.deliver([&] { chooser_.userChooseDirectory(*path); });
    }
    mirroring_ = wasMirroring;
    if (!detached_) location_->setText(fromCp932(chooser_.directory()));
}

void ChooserPeer::userTypedLocation() {
    if (mirroring_ || detached_) return;
    const QFileInfo info(location_->text());
    const std::optional<std::string> path = toCp932(info.absoluteFilePath());
    if (!info.isDir() || !path) {
        toolkit_.system().beep(Beep::Default);
        return;
    }
    toolkit_.deliver([&] { chooser_.userChooseDirectory(*path); });
}

}  // namespace zelpa::qt
