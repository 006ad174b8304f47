#pragma once

#include <QWidget>

namespace penvar {

/// The product's logo, name, version and links.
class AboutView : public QWidget {
public:
    AboutView();
};

namespace AboutWindow {

/// Opens the application-modal About window over `mainWindow`, or brings it forward when it is open.
void show(QWidget* mainWindow);

} // namespace AboutWindow

} // namespace penvar
