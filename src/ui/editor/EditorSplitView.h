#pragma once

#include "model/Navigation.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace penvar {

/// Arranges the source, the second pane and the cheat sheet, with dividers that can be dragged.
class EditorSplitView : public QWidget {
public:
    /// The panes become children of the view. The functions are observed.
    struct Options {
        std::function<EditorMode()> mode;
        std::function<bool()> cheatVisible;
        /// The source's share of the width, and the cheat sheet's share of the height.
        /// They are read when the arrangement changes; in between, the dividers stay where they were dragged.
        std::function<double()> hFraction;
        std::function<double()> vFraction;
        QWidget* source = nullptr;
        QWidget* preview = nullptr;
        QWidget* cheat = nullptr;
        /// Called at the end of a drag, with the one fraction that it has set.
        std::function<void(std::optional<double> hFraction, std::optional<double> vFraction)> commit;
    };

    explicit EditorSplitView(Options options, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Divider;

    void placePanes();

    Options m_options;
    Divider* m_sideBySide;
    Divider* m_stacked;
};

} // namespace penvar
