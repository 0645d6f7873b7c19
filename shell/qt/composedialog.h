// File > 問題作成…: a small dialog that asks for a multiplication or digit
// counts, masks, the layout and a seed, then composes a puzzle with exactly
// one solution and puts it into the problem and notes panes.
#pragma once

#include <QDialog>
#include <optional>

#include "compose/compose.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TComposeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TComposeDialog(QWidget* parent = nullptr);

    // The request the fields describe, or nothing after showing why not.
    std::optional<composerequest> Request();

    QRadioButton *bymultiplication, *bydigits;
    QLineEdit *multiplication, *digits, *seed, *condition;
    QSpinBox* masks;
    QComboBox* maskstyle;
    QCheckBox* threelines;
};

class TForm1;

// Runs the command: the dialog, then the composing behind a modal progress
// dialog whose Cancel stops it, then the panes. `dialog` lets tests fill the
// fields and answer it; by default it is shown modally.
void ComposeCommand(TForm1& form);
