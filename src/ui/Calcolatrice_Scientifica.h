/*
 * Declares the calculator as a FixedDialog, adding just a constructor.
 */
#pragma once
#include "Widgets.h"

class TfrmCalcolatrice_Scientifica : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmCalcolatrice_Scientifica(QWidget *owner = nullptr);
};
