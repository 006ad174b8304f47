/*
 * Lets the user choose one file to open or to save to, and hands the choice to a callback. Both
 * entry points go through ask(), which configures a QFileDialog, has dress() fit Qt's widgets to
 * the interface, and opens it without waiting. Icons, proxy model and connection belong to the
 * dialog or end with it, and the dialog deletes itself on closing.
 */
#include "ui/kit/FileDialog.h"

#include "model/Language.h"
#include "ui/kit/ModalWindow.h"
#include "ui/theme/Glyphs.h"
#include "ui/theme/Theme.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>

namespace penvar::FileDialog {

namespace {

QIcon glyphIcon(char16_t glyph, const QColor& color)
{
    constexpr int side = 20;
    QIcon icon;
    // Pictures of 20 and 40 pixels let QIcon pick a sharp one on screens of double density.
    for (const int scale : {1, 2}) {
        QPixmap picture(side * scale, side * scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        MI::paintGlyph(painter, picture.rect(), glyph, side * scale, color);
        // The painter must let go of the picture before the icon takes it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

/// A dialog does not own its icon provider, except as a child.
class FileIcons : public QObject, public QAbstractFileIconProvider {
public:
    using QObject::QObject;

    QIcon icon(IconType type) const override
    {
        // Every other type, such as a drive or the network, gets the folder.
        return type == File ? m_file : type == Computer ? m_computer : m_folder;
    }
    QIcon icon(const QFileInfo& file) const override { return icon(file.isDir() ? Folder : File); }

private:
    // The colours are taken from the theme when the provider is made, which happens anew for each
    // dialog.
    const QIcon m_computer = glyphIcon(u'\ue30a', theme().textDim);
    const QIcon m_folder = glyphIcon(u'\ue2c7', theme().primary);
    const QIcon m_file = glyphIcon(u'\ue873', theme().textDim);
};

/// The file system model writes sizes and dates in the system's locale, whatever the interface speaks.
class InterfaceLocaleFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Follows the column order of QFileSystemModel.
        enum Column { name, size, type, modified };
        // The cast is unchecked: this proxy may only sit on a QFileSystemModel, which is what
        // QFileDialog gives it.
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex file = mapToSource(index);
        // Folders fall through to the model's own text, as do the other columns and roles.
        if (role == Qt::DisplayRole && index.column() == size && !files->isDir(file))
            return LocState::locale().formattedDataSize(files->size(file));
        if (role == Qt::DisplayRole && index.column() == modified)
            return LocState::locale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

/// For desktops that have no dialog of their own, where Qt draws one with icons and measures that match nothing here.
void dress(QFileDialog& dialog)
{
    constexpr std::pair<const char*, char16_t> buttonGlyphs[] = {{"backButton", u'\ue5c4'},
        {"forwardButton", u'\ue5c8'}, {"toParentButton", u'\ue5d8'}, {"newFolderButton", u'\ue2cc'},
        {"listModeButton", u'\ue8f0'}, {"detailModeButton", u'\ue8ef'}};
    // Before the views are measured, since it gives them a new model.
    dialog.setProxyModel(new InterfaceLocaleFiles(&dialog));
    // These are the object names inside Qt's own dialog. A platform's dialog has no such children,
    // hence the checks for null here and below.
    for (const auto& [name, glyph] : buttonGlyphs) {
        if (auto* button = dialog.findChild<QToolButton*>(name))
            button->setIcon(glyphIcon(glyph, theme().textDim));
    }
    dialog.setIconProvider(new FileIcons(&dialog));
    dialog.setSizeGripEnabled(false);
    dialog.setContentsMargins(6, 6, 6, 6);
    dialog.resize(760, 480);
    if (auto* splitter = dialog.findChild<QSplitter*>())
        splitter->setSizes({140, 580});
    if (auto* header = dialog.findChild<QHeaderView*>()) {
        // Name, size, type and date.
        for (int section = 0; const int width : {220, 80, 110, 150})
            header->resizeSection(section++, width);
    }
}

// The caller goes on while the dialog is up, so onChosen must hold whatever it needs later.
// Cancelling emits no fileSelected, and onChosen isn't called.
void ask(QWidget* owner, QFileDialog::AcceptMode purpose, const Options& options, Chosen onChosen)
{
    auto* dialog = new QFileDialog(owner, options.title, options.folder, options.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(purpose);
    dialog->setFileMode(purpose == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // Qt's option is the negative one, so the wish to confirm is inverted.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !options.confirmsOverwrite);
    dress(*dialog);
    dialog->selectFile(options.proposedName);
    // An empty title leaves Qt's own text on the button.
    if (!options.confirmTitle.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.confirmTitle);
    // Queued, so the callback runs from the event loop and not in the middle of the dialog's
    // closing. With the owner as context, it is dropped if the owner is gone by then.
    QObject::connect(dialog, &QFileDialog::fileSelected, owner, std::move(onChosen), Qt::QueuedConnection);
    ModalWindow::adopt(dialog);
    dialog->open();
}

} // namespace

void open(QWidget* owner, const Options& options, Chosen onChosen)
{
    ask(owner, QFileDialog::AcceptOpen, options, std::move(onChosen));
}

void save(QWidget* owner, const Options& options, Chosen onChosen)
{
    ask(owner, QFileDialog::AcceptSave, options, std::move(onChosen));
}

} // namespace penvar::FileDialog
