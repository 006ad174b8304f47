#pragma once

#include "platform/Log.h"

namespace penvar {

/// The tally of a self-test that marks its lines with "✓" and "✗". A failed check does not stop it.
class Checks {
public:
    /// Prints the line and gives `ok` back.
    bool check(bool ok, const QString& name)
    {
        ++(ok ? m_passed : m_failed);
        printLine((ok ? "  ✓ " : "  ✗ ") + name);
        return ok;
    }

    /// Both print the closing lines and tell whether every check has passed.
    bool conclude(const QString& test) const
    {
        const QString counts = m_failed == 0 ? QString(" (%1 checks)").arg(m_passed)
                                             : QString(" (%1 of %2)").arg(m_failed).arg(m_passed + m_failed);
        printLine(verdict(test) + counts);
        return m_failed == 0;
    }

    bool concludeWithCountLine(const QString& test) const
    {
        printLine(QString("\n  %1 passed, %2 failed").arg(m_passed).arg(m_failed));
        printLine(verdict(test));
        return m_failed == 0;
    }

private:
    QString verdict(const QString& test) const
    {
        return QString(m_failed == 0 ? "\n✅ %1 PASSED" : "\n❌ %1 FAILED").arg(test);
    }

    int m_passed = 0;
    int m_failed = 0;
};

} // namespace penvar
