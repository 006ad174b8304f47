#pragma once

#include "caldav/WallTime.h"

#include <functional>
#include <memory>

struct icalrecurrencetype;

namespace penvar {

/// An RRULE, stepped on the wall clock by libical. The work for a stretch of time does not depend on how long ago the
/// rule began, and it is bounded whatever the rule says.
class RecurrenceRule {
public:
    /// Tells what the series' wall clock shows at an UNTIL that is given in UTC.
    using FromUtc = std::function<WallTime(WallTime utc)>;
    using Visit = std::function<bool(WallTime)>;

    /// A text that is no rule gives one without occurrences.
    RecurrenceRule(const QString& text, WallValue start, const FromUtc& fromUtc);

    /// Hands `visit` the occurrences from `from` to `to`, both included, in order, until it answers false.
    void forEach(WallTime from, WallTime to, const Visit& visit) const;

    /// No occurrence lies after this.
    WallTime last() const { return m_last; }

private:
    void step(WallTime from, WallTime to, const Visit& visit) const;
    void repeatCycle(WallTime from, WallTime to, const Visit& visit) const;
    void learnCycle(std::chrono::seconds length);
    WallTime latestRestart(WallTime before) const;
    void endAfter(qint64 count);

    std::shared_ptr<const icalrecurrencetype> m_rule;
    WallTime m_start;
    WallTime m_last;
    /// As far as one call may step.
    std::chrono::seconds m_reach{};
    /// Most daily and weekly rules repeat themselves every few weeks, so they are stepped through one such cycle only.
    std::chrono::seconds m_cycleLength{};
    QList<std::chrono::seconds> m_cycle;
};

} // namespace penvar
