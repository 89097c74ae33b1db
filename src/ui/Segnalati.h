/*
 * Declares this dialog as a FixedDialog, adding just a constructor.
 */
#pragma once
#include "Widgets.h"

class TfrmSegnalati : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmSegnalati(QWidget *owner = nullptr);
};
