#pragma once
// Controls bound to a field of a dataset's current row. A user change puts the row into Edit;
// a move or a post first writes the typed text; values loaded with another row pass no change
// handler (the controls' signals are blocked while they are loaded).
#include <QAbstractTableModel>
#include <QComboBox>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace vorn::db {
class Dataset;
}

namespace vorn::ui {

class Ui;

class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(db::Dataset &dataset, const QString &field, QObject *parent);
    db::Dataset &dataset() const { return m_dataset; }
    const QString &field() const { return m_field; }
    // Reloads the control from the row.
    virtual void load() = 0;

protected:
    db::Dataset &m_dataset;
    QString m_field;
    int m_fieldIndex = -1;
    quint64 m_fieldsGeneration = 0; // of the dataset when m_fieldIndex was resolved
    bool m_loading = false;
};

class LineEditLink : public FieldLink {
    Q_OBJECT
public:
    LineEditLink(QLineEdit *edit, db::Dataset &dataset, const QString &field, QObject *parent = nullptr);
    QLineEdit *edit() const;
    void load() override;
    // Writes the typed text into the row now (when the user changed it).
    void write();
    // Whether the edit holds text typed since it was loaded or written.
    bool typed() const { return m_dirty; }

    // Takes the place of the plain write: the commit stores (through store) or refuses the typed
    // text itself. It runs once per typed change, when the edit is finished (Enter, focus leaves)
    // or before the row is posted; what it shows afterwards is up to it.
    using Commit = std::function<void(const QString &text)>;
    void setCommit(Commit commit) { m_commit = std::move(commit); }
    // Sets the field from the commit; the edit keeps its text.
    void store(const QVariant &value);
    // The commit refused the typed text (and said why): the edit shows the field again, and
    // refused tells whoever stores the row on the way out that something was not taken.
    void refuse();
    // Checks a value as it is loaded: the text shown instead of the field's. A text that stands
    // for another value counts as typed, so that it goes into the row when the row is posted
    // from an edit.
    struct Shown {
        QString text;
        bool otherValue = false;
    };
    void setLoadFilter(std::function<Shown(const QString &)> filter) { m_loadFilter = std::move(filter); }

signals:
    void refused();

private:
    QPointer<QLineEdit> m_edit;
    bool m_dirty = false;
    bool m_committing = false;
    Commit m_commit;
    std::function<Shown(const QString &)> m_loadFilter;
};

class CheckBoxLink : public FieldLink {
    Q_OBJECT
public:
    CheckBoxLink(QCheckBox *box, db::Dataset &dataset, const QString &field, QObject *parent = nullptr);
    void load() override;

private:
    QPointer<QCheckBox> m_box;
};

// A combo box of fixed texts bound to a text field.
class ComboBoxLink : public FieldLink {
    Q_OBJECT
public:
    ComboBoxLink(QComboBox *combo, db::Dataset &dataset, const QString &field, QObject *parent = nullptr);
    void load() override;

private:
    QPointer<QComboBox> m_combo;
};

// A combo box that tells when its list opens and closes. Its list shows at most
// maxVisibleItems rows, whatever the style would do with a long list, and starts where the box
// is, so that the click that opened it lands in it.
class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    // From the drop-down until the list has closed.
    bool listOpen() const { return m_droppingDown || m_popupOpen; }

signals:
    void dropDown();
    // The open list closed (with or without a pick); never for a list that was not open.
    void closeUp();

private:
    bool m_droppingDown = false;
    bool m_popupOpen = false;
};

// A lookup list: items from a list dataset (the rows passing its filter, shown by listField),
// bound to dataField of the data dataset with the list's keyField as key. Picking an entry
// writes the key into the data field and (unless switched off) makes that list row current.
// A key that the list's filter leaves out is still shown by its text while the list is closed.
class LookupComboLink : public FieldLink {
    Q_OBJECT
public:
    LookupComboLink(LookupComboBox *combo, db::Dataset &data, const QString &dataField, db::Dataset &list,
                    const QString &keyField, const QString &listField, QObject *parent = nullptr);
    void load() override;
    // Reloads the items from the list dataset.
    void reloadItems();
    db::Dataset &list() const { return m_list; }
    const QString &keyField() const { return m_keyField; }
    // Whether a pick makes the picked row current in the list dataset (the default). A list over
    // a view that another window edits must leave that view's cursor alone.
    void setPositionsList(bool on) { m_positionsList = on; }
    bool positionsList() const { return m_positionsList; }
    // Entries in the order a reader expects of names with numbers in them ("2000 t" before
    // "10000 t"), not in the list dataset's order.
    void setNaturalOrder(bool on) { m_naturalOrder = on; }

signals:
    // After the user picked an entry and the key was written.
    void picked();

private:
    void onActivated(int index);

    QPointer<LookupComboBox> m_combo;
    db::Dataset &m_list;
    QString m_keyField;
    QString m_listField;
    QList<QVariant> m_keys;
    // The text of every key the list has held since it was opened, filtered or not.
    QHash<QString, QString> m_texts;
    // The last entry stands for a key outside the list's filter.
    bool m_outsideEntry = false;
    bool m_positionsList = true;
    bool m_naturalOrder = false;
};

// A read-only grid model over a dataset's filtered rows.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };
    DatasetTableModel(db::Dataset &dataset, const QList<Column> &columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void reload();

private:
    db::Dataset &m_dataset;
    QList<Column> m_columns;
};

} // namespace vorn::ui
