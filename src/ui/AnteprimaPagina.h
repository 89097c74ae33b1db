/*
 * Declares a fixed-size dialog that can be built with no owner.
 */
#pragma once
#include "Widgets.h"

class TfrmAnteprimaPagina : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPagina(QWidget *owner = nullptr);
};
