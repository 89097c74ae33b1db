/*
 * Declares a working window whose constructor needs only an optional owner.
 */
#pragma once
#include "Widgets.h"

class TfrmApriArchivio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *owner = nullptr);
};
