/*
 * Declares the alphabetical ranking as a WorkingWindow with an optional owner.
 */
#pragma once
#include "Widgets.h"

class TfrmClassifica : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmClassifica(QWidget *owner = nullptr);
};
