#pragma once
// Placeholder of the matches to make up (the real one is built elsewhere).
#include "ui/kit/Windows.h"

class CardEditor;

class TfrmRecuperi : public FixedDialog {
    Q_OBJECT
public:
    TfrmRecuperi(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                 QWidget *owner = nullptr);
};
