#include "tptogicf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorn::models {

TPTogICF::TPTogICF(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("PTogICF"));
    setModal(true);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(new QLabel(QStringLiteral("Tur:"), this));
    turnr = new QLabel(QStringLiteral("Tur:"), this);
    numbers->addWidget(turnr);
    numbers->addSpacing(16);
    numbers->addWidget(new QLabel(QStringLiteral("Deltur:"), this));
    delturnr = new QLabel(QStringLiteral("Tur:"), this);
    numbers->addWidget(delturnr);
    numbers->addStretch();

    auto *types = new QGroupBox(QStringLiteral("Togtyper"), this);
    ERButton = new QRadioButton(QStringLiteral("ER - elektrisk togsæt"), types);
    IC3Button = new QRadioButton(QStringLiteral("IC3 - diesel togsæt"), types);
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->addButton(ERButton, ER);
    RadioGroup1->addButton(IC3Button, IC3);
    auto *typeLayout = new QVBoxLayout(types);
    typeLayout->addWidget(ERButton);
    typeLayout->addWidget(IC3Button);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TPTogICF::Button1Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(new QLabel(QStringLiteral("Der kører to typer Intercitytog på strækningen. "), this));
    layout->addWidget(new QLabel(QStringLiteral("Vælg hvilken togtype, der skal køres med."), this));
    layout->addWidget(types);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

int TPTogICF::selected() const
{
    return RadioGroup1->checkedId();
}

void TPTogICF::Button1Click()
{
    if (selected() != None)
        accept();
}

int TPTogICF::choose(int turnrValue, int deltur)
{
    turnr->setText(QString::number(turnrValue));
    delturnr->setText(QString::number(deltur));
    // The run's wait cursor would hide that the program waits for an answer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return selected();
}

} // namespace vorn::models
