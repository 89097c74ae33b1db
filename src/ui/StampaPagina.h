/*
 * Declares the card printing dialog as a FixedDialog with an optional owner.
 */
#pragma once
#include "Widgets.h"

class TfrmStampaPagina : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmStampaPagina(QWidget *owner = nullptr);
};
