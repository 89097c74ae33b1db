#pragma once
#include "Widgets.h"

class TfrmApriClassifica : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmApriClassifica(QWidget *owner = nullptr);
    QLabel *lblFile; // path of the archive whose ranking is shown
};
