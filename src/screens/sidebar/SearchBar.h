#pragma once

#include "screens/sidebar/SearchItems.h"

#include <QWidget>

class QLineEdit;

namespace penvar {

/// The search field of the title bar, and the keyboard side of the command palette. While the palette is open, the bar
/// hangs it under itself, over whatever its window shows.
class SearchBar : public QWidget {
public:
    explicit SearchBar(AppState& state);
    ~SearchBar() override;

private:
    void focusChanged(const QFocusEvent& event);
    bool handleKey(QKeyEvent& event);
    void takeFocus();
    void giveUpFocus();
    void openPalette();
    void showDropdown(bool shown);

    AppState& m_state;
    SearchItems m_items;
    Observed<bool> m_focused;
    QLineEdit* m_field = nullptr;
    QPointer<QWidget> m_dropdown;
};

} // namespace penvar
