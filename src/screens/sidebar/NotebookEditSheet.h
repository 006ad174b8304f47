#pragma once

#include "state/AppState.h"
#include "ui/kit/View.h"

namespace penvar {

/// Changes the name and the colour of a notebook. The colour is picked, or typed as six hexadecimal digits.
class NotebookEditSheet : public QWidget {
public:
    NotebookEditSheet(AppState& state, const Notebook& notebook);

private:
    View colorRow();
    /// Takes the typed digits as the colour. When they are none, the field shows the current colour again.
    void applyHex();
    void save();

    AppState& m_state;
    QString m_id;
    Observed<QString> m_name;
    Observed<QColor> m_color;
    Observed<QString> m_hex;
    Observed<QString> m_error;
};

} // namespace penvar
