#pragma once

#include "model/Calendar.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The CalDAV accounts on the settings page, each with its status and its calendars.
class CalDAVAccountsSection : public QWidget {
public:
    explicit CalDAVAccountsSection(AppState& state);

private:
    View accountBox(const DAVAccount& account);
    QList<DAVCalendar> calendarsOf(const DAVAccount& account) const;

    AppState& m_state;
};

} // namespace penvar
