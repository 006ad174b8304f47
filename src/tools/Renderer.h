#pragma once

#include "state/ScratchState.h"
#include "ui/kit/View.h"

#include <chrono>

namespace penvar {

/// What the modes that draw screens share: a loaded state of their own, whose theme is the one in force, and the way
/// from a widget to a PNG file.
class Renderer {
public:
    /// What follows "rendered" in the line for a picture.
    enum class Line { name, nameAndPath, fileName };

    struct Options {
        QString folderPrefix = "penvar-snapshot";
        Line line = Line::name;
        /// How long a view gets for its animations and delayed work.
        std::chrono::milliseconds wait{400};
    };

    Renderer(QString outputDir, Options options);

    AppState& state() { return m_scratch.state; }

    /// Shows the view at this size, lets it settle and writes "<name>.png". `prepare` runs once the view is laid out.
    void capture(const QString& name, QSize size, QWidget& view, const std::function<void()>& prepare = {});
    /// For a view that is made for this one picture, and deleted after it.
    void capture(const QString& name, QSize size, View view);
    /// Whether every picture so far was written.
    bool succeeded() const { return m_succeeded; }

private:
    void report(const QString& name, const QString& path, const QPixmap& picture);

    QString m_outputDir;
    Options m_options;
    ScratchState m_scratch;
    bool m_succeeded = true;
};

/// A section of the settings page on its own: at the top of the canvas, with a margin.
View onCanvas(View section);

} // namespace penvar
