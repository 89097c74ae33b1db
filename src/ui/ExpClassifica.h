/*
 * Declares the merit ranking as a WorkingWindow with an optional owner.
 */
#pragma once
#include "Widgets.h"

class TfrmExpClassifica : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmExpClassifica(QWidget *owner = nullptr);
};
