#pragma once
#include "Widgets.h"

class TfrmTrovaPagina : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaPagina(QWidget *owner = nullptr);
    QLabel *lblMemory; // "torneo" when opened from the record editor
};
