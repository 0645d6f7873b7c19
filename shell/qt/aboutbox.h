// The About box "バージョン情報": the program's icon, name, version and credit.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel *ProgramIcon, *ProductName, *Version, *Copyright, *Comments;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;
};
