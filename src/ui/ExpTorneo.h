/*
 * Declares the export dialog as a FixedDialog, adding just a constructor.
 */
#pragma once
#include "Widgets.h"

class TfrmExpTorneo : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmExpTorneo(QWidget *owner = nullptr);
};
