#include "ui/forms/Recuperi.h"

#include "ui_Recuperi.h"

TfrmRecuperi::TfrmRecuperi(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                           QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmRecuperi>()), m_archivePath(archivePath),
      m_tournamentName(tournamentName), m_editor(editor)
{
    ui->setupUi(this);
    ui->lblNome->setText(tournamentName);
    connect(ui->btnChiudi, &QAbstractButton::clicked, this, &QDialog::reject);
}

TfrmRecuperi::~TfrmRecuperi() = default;
