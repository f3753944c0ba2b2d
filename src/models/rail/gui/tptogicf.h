#pragma once
// The intercity train-type question: created once at start, shown modally by the passenger train
// model for an intercity leg between two stations that both offer the electric and the diesel
// train set. The selection stays from one showing to the next.
#include "models/rail/intercitychooser.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vorn::models {

class TPTogICF : public QDialog, public IntercityChooser {
    Q_OBJECT
public:
    explicit TPTogICF(QWidget *parent = nullptr);

    // Shows the chain and leg numbers and asks; the selected kind (ER 0, IC3 1) or None.
    int choose(int turnr, int deltur) override;
    int selected() const;

    // OK: closes only when a kind is selected.
    void Button1Click();

    QLabel *turnr = nullptr;
    QLabel *delturnr = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QRadioButton *ERButton = nullptr;
    QRadioButton *IC3Button = nullptr;
    QPushButton *Button1 = nullptr;
};

} // namespace vorn::models
