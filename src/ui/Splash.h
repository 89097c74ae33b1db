/*
 * Declares the splash as a FixedDialog that can have no owner.
 */
#pragma once
#include "Widgets.h"

class TfrmSplash : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);
};
