/*
 * Declares a working window that adds just its constructor to the base.
 */
#pragma once
#include "Widgets.h"

class TfrmCreaArchivio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(QWidget *owner = nullptr);
};
