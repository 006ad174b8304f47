#pragma once

#include <QDir>

#include <functional>

class QWidget;

/// The desktop's file dialogs, without a nested event loop. `onChosen` is called once the dialog has closed, and not at
/// all after a cancellation or when `owner` has gone. While one is open it counts as a modal window.
namespace penvar::FileDialog {

struct Options {
    QString title;
    /// Such as "Markdown (*.md)".
    QString filter;
    QString folder = QDir::homePath();
    QString proposedName;
    /// Empty leaves the usual one.
    QString confirmTitle;
    /// Off for a caller that changes the chosen name, and asks itself.
    bool confirmsOverwrite = true;
};

using Chosen = std::function<void(const QString& path)>;

/// Asks for one file that exists.
void open(QWidget* owner, const Options& options, Chosen onChosen);
void save(QWidget* owner, const Options& options, Chosen onChosen);

} // namespace penvar::FileDialog
