/*
 * Declares the information dialog as a FixedDialog with an optional owner.
 */
#pragma once
#include "Widgets.h"

class TfrmInfo : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);
};
