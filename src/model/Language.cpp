/*
 * Turns the language setting into the language shown, and that into a locale.
 */
#include "model/Language.h"

namespace penvar::LocState {

Loc resolve(AppLanguage language, const QStringList& preferred)
{
    // Only the first preferred language counts: "de-AT" gives German, while "en" before "de", or
    // an empty list, gives English.
    if (language == AppLanguage::system)
        return preferred.value(0).startsWith("de", Qt::CaseInsensitive) ? Loc::de : Loc::en;
    return language == AppLanguage::de ? Loc::de : Loc::en;
}

QLocale locale()
{
    return effective() == Loc::de ? QLocale(QLocale::German, QLocale::Germany)
                                  : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace penvar::LocState
