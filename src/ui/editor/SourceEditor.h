#pragma once

#include "platform/Observed.h"
#include "ui/editor/VerbatimEdit.h"

#include <QPointer>

namespace penvar {

class AppState;
class FormatPanel;

/// Where the caret is, for the status bar. Both count from 1.
struct CaretModel {
    Observed<int> line{1};
    Observed<int> col{1};
};

/// The editor for the selected note's Markdown, with the format panel on Ctrl+L.
///
/// It follows the selection, the note's body and the font size by itself, hands every edit and caret move to the state,
/// and is the state's `editorTextView` while it is shown. A new editor goes on where the last one left the same note.
class SourceEditor : public VerbatimEdit {
public:
    explicit SourceEditor(AppState& state, QWidget* parent = nullptr);
    ~SourceEditor() override;

    const CaretModel& caret() const { return m_caret; }

protected:
    void edited() override;
    void selectionMoved() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showNote(const QString& id, const QString& body);
    void withdraw();
    void openFormatPanel();

    AppState& m_state;
    CaretModel m_caret;
    QString m_noteID;
    QPointer<FormatPanel> m_panel;
};

} // namespace penvar
