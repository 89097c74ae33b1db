#pragma once
// Today's date, as the windows read it: the system's, or, while a FixedToday
// lives (a test), the date it holds (see Recorder).
#include "ui/seams/Recorder.h"

#include <QDate>

QDate today();

class FixedToday : public Recorder<FixedToday> {
public:
    explicit FixedToday(const QDate &date) : m_date(date) {}
    const QDate &date() const { return m_date; }

private:
    QDate m_date;
};
