#pragma once
// The electricity production window: the default method for new electric legs and the editor
// of the user-defined method. Shown without waiting by the trip windows; OK hides it.
#include "app/elprod.h"

#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace vorn::ui {
class LineEditLink;
}

namespace vorn::app {

class TElProdF : public QWidget {
    Q_OBJECT

public:
    // core: the window's core in the side's set, which outlives the widget.
    TElProdF(ElProdCore &core, ui::Ui &ui, QWidget *parent = nullptr);
    ~TElProdF() override;

    ElProdCore &core() { return m_core; }
    db::Dataset &StromPro; // the window's view (the core's)

    // Shows the window without waiting; it keeps its panels and its choice between shows.
    void showWindow();

    // The controls, named as the handlers know them.
    QLineEdit *Edit1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioButtons = nullptr; // ids 1..3
    QPushButton *BitBtn1 = nullptr; // "  Rediger brugervalgt elproduktion"
    QPushButton *BitBtn3 = nullptr; // OK
    QPushButton *ExplainShowBt = nullptr; // "?"
    QFrame *Panel2 = nullptr; // explanation
    QPushButton *BitBtn8 = nullptr;
    QPlainTextEdit *Memo_Forklar = nullptr;
    QFrame *AdvPanel = nullptr; // editing
    QPushButton *HideAdvPanel = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *EditCO2 = nullptr;
    QLineEdit *EditCO = nullptr;
    QLineEdit *EditHC = nullptr;
    QLineEdit *EditSO2 = nullptr;
    QLineEdit *EditNOx = nullptr;
    QLineEdit *EditPM10 = nullptr;
    QLineEdit *EditFaktor = nullptr;
    QWidget *DBNavigator1 = nullptr;
    QToolButton *NavPost = nullptr; // store
    QToolButton *NavCancel = nullptr; // cancel
    QTableView *DBGrid1 = nullptr;

    // The seven edits in the order of elProdEditFields().
    QList<QLineEdit *> edits() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildExplanationPanel();
    void buildEditingPanel();
    void sync();
    void handle(const std::function<void()> &action);

    ElProdCore &m_core;
    ui::Ui &m_ui;
    QList<ui::LineEditLink *> m_links;
};

} // namespace vorn::app
