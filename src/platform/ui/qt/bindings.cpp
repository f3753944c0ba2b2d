#include "bindings.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCollator>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace vorn::ui {

FieldLink::FieldLink(db::Dataset &dataset, const QString &field, QObject *parent)
    : QObject(parent), m_dataset(dataset), m_field(field)
{
    connect(&m_dataset, &db::Dataset::recordChanged, this, [this] { load(); });
    // While the controls are disabled (a walk over the rows) the control keeps the row it shows:
    // a window never mixes the fields of two rows. The walk's end reloads every control.
    // The field's index is resolved once per reading of the dataset's fields, not per change.
    connect(&m_dataset, &db::Dataset::controlFieldChanged, this, [this](int index) {
        if (m_fieldsGeneration != m_dataset.fieldsGeneration()) {
            m_fieldIndex = m_dataset.fieldIndex(m_field);
            m_fieldsGeneration = m_dataset.fieldsGeneration();
        }
        if (m_fieldIndex == index && !m_loading && !m_dataset.controlsDisabled())
            load();
    });
}

LineEditLink::LineEditLink(QLineEdit *edit, db::Dataset &dataset, const QString &field, QObject *parent)
    : FieldLink(dataset, field, parent ? parent : edit), m_edit(edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (!m_dataset.isActive())
            return;
        m_dirty = true;
        m_dataset.edit();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        if (!m_dirty || !m_dataset.isEditing())
            return;
        // A text the field refuses stays typed; the post reports it.
        try {
            write();
        } catch (const std::exception &) {
        }
    });
    // While the dataset's controls are disabled the edit may still show another row.
    connect(&m_dataset, &db::Dataset::updateRecord, this, [this] {
        if (m_dirty && !m_dataset.controlsDisabled())
            write();
    });
    load();
}

QLineEdit *LineEditLink::edit() const
{
    return m_edit;
}

void LineEditLink::load()
{
    if (!m_edit)
        return;
    m_dirty = false;
    const QSignalBlocker block(m_edit);
    if (!m_dataset.isActive() || !m_dataset.hasField(m_field)) {
        m_edit->clear();
        return;
    }
    Shown shown{m_dataset.displayText(m_field), false};
    if (m_loadFilter && !m_dataset.isEmpty())
        shown = m_loadFilter(shown.text);
    m_edit->setText(shown.text);
    m_edit->setCursorPosition(0);
    m_dirty = shown.otherValue;
}

void LineEditLink::write()
{
    if (!m_edit || !m_dataset.isEditing() || m_committing)
        return;
    if (m_commit) {
        m_dirty = false;
        m_committing = true;
        try {
            m_commit(m_edit->text());
        } catch (...) {
            m_committing = false;
            throw;
        }
        m_committing = false;
        return;
    }
    store(m_edit->text());
}

void LineEditLink::store(const QVariant &value)
{
    m_loading = true;
    try {
        m_dataset.setValue(m_field, value);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_dirty = false;
}

void LineEditLink::refuse()
{
    load();
    emit refused();
}

CheckBoxLink::CheckBoxLink(QCheckBox *box, db::Dataset &dataset, const QString &field, QObject *parent)
    : FieldLink(dataset, field, parent ? parent : box), m_box(box)
{
    connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_dataset.isActive())
            return;
        m_dataset.edit();
        m_loading = true;
        m_dataset.setValue(m_field, checked);
        m_loading = false;
    });
    load();
}

void CheckBoxLink::load()
{
    if (!m_box)
        return;
    const QSignalBlocker block(m_box);
    m_box->setChecked(m_dataset.isActive() && m_dataset.hasField(m_field) && m_dataset.asBool(m_field));
}

ComboBoxLink::ComboBoxLink(QComboBox *combo, db::Dataset &dataset, const QString &field, QObject *parent)
    : FieldLink(dataset, field, parent ? parent : combo), m_combo(combo)
{
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (!m_dataset.isActive() || !m_combo)
            return;
        m_dataset.edit();
        m_loading = true;
        m_dataset.setValue(m_field, m_combo->itemText(index));
        m_loading = false;
    });
    load();
}

void ComboBoxLink::load()
{
    if (!m_combo)
        return;
    const QSignalBlocker block(m_combo);
    const QString text = m_dataset.isActive() && m_dataset.hasField(m_field) ? m_dataset.asString(m_field) : QString();
    const int i = m_combo->findText(text);
    if (i >= 0) {
        m_combo->setCurrentIndex(i);
    } else if (m_combo->isEditable()) {
        m_combo->setEditText(text);
    } else {
        m_combo->setCurrentIndex(-1);
    }
}

void LookupComboBox::showPopup()
{
    {
        const QScopedValueRollback<bool> dropping(m_droppingDown, true);
        emit dropDown();
    }
    QComboBox::showPopup();
    m_popupOpen = true;
    // Styles that open the list over the box size it to the whole screen for a long list.
    QWidget *popup = view()->window();
    const int rows = std::min(count(), maxVisibleItems());
    if (popup == this || rows <= 0)
        return;
    const int rowHeight = std::max(view()->sizeHintForRow(0), 1);
    const int frame = popup->height() - view()->viewport()->height();
    const int height = rows * rowHeight + std::max(frame, 0);
    if (popup->height() <= height)
        return;
    QRect r = popup->geometry();
    r.setTop(mapToGlobal(QPoint(0, 0)).y());
    r.setHeight(height);
    if (const QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        if (r.bottom() > avail.bottom())
            r.moveBottom(avail.bottom());
        if (r.top() < avail.top())
            r.moveTop(avail.top());
    }
    popup->setGeometry(r);
    if (currentIndex() >= 0)
        view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void LookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Qt also hides the popup when the box itself is hidden (another page shown): only a list
    // that was open closes up.
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    emit closeUp();
}

LookupComboLink::LookupComboLink(LookupComboBox *combo, db::Dataset &data, const QString &dataField, db::Dataset &list,
                                 const QString &keyField, const QString &listField, QObject *parent)
    : FieldLink(data, dataField, parent ? parent : combo), m_combo(combo), m_list(list), m_keyField(keyField),
      m_listField(listField)
{
    connect(combo, &QComboBox::activated, this, &LookupComboLink::onActivated);
    connect(combo, &LookupComboBox::dropDown, this, [this] { reloadItems(); });
    // Qt reports the pick after the list has closed: the box shows the leg's entry again once
    // that is through.
    connect(combo, &LookupComboBox::closeUp, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (m_combo && !m_combo->listOpen())
                load();
        }, Qt::QueuedConnection);
    });
    connect(&m_list, &db::Dataset::afterOpen, this, [this] {
        m_texts.clear();
        reloadItems();
    });
    reloadItems();
}

void LookupComboLink::reloadItems()
{
    if (!m_combo)
        return;
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_keys.clear();
    m_outsideEntry = false;
    if (m_list.isActive()) {
        QList<std::pair<QString, QVariant>> entries;
        for (int i = 0; i < m_list.recordCount(); ++i)
            entries.emplace_back(m_list.displayTextAt(i, m_listField), m_list.valueAt(i, m_keyField));
        if (m_naturalOrder) {
            QCollator collator;
            collator.setNumericMode(true);
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(entries.begin(), entries.end(),
                             [&collator](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
        }
        for (const auto &[text, key] : entries) {
            m_combo->addItem(text);
            m_keys << key;
            if (!key.isNull())
                m_texts.insert(key.toString(), text);
        }
    }
    load();
}

void LookupComboLink::load()
{
    if (!m_combo)
        return;
    const QSignalBlocker block(m_combo);
    if (m_outsideEntry) {
        m_combo->removeItem(m_combo->count() - 1);
        m_keys.removeLast();
        m_outsideEntry = false;
    }
    if (!m_dataset.isActive() || !m_dataset.hasField(m_field)) {
        m_combo->setCurrentIndex(-1);
        return;
    }
    const QVariant key = m_dataset.value(m_field);
    int found = -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key || (!key.isNull() && m_keys[i].toString() == key.toString())) {
            found = i;
            break;
        }
    if (found >= 0) {
        m_combo->setCurrentIndex(found);
        return;
    }
    // A key that the list held before its filter was set last (another leg's list, opened) is
    // shown by its text; a closed list carries it as an entry of its own, which the next
    // drop-down leaves out again.
    const auto known = key.isNull() ? m_texts.cend() : m_texts.constFind(key.toString());
    if (known != m_texts.cend() && !m_combo->isEditable() && !m_combo->listOpen()) {
        m_combo->addItem(*known);
        m_keys << key;
        m_outsideEntry = true;
        m_combo->setCurrentIndex(m_combo->count() - 1);
        return;
    }
    // Otherwise the stored text, even when the list does not hold it.
    const QString shown = known != m_texts.cend() ? *known : m_dataset.displayText(m_field);
    m_combo->setCurrentIndex(-1);
    if (m_combo->isEditable())
        m_combo->setEditText(shown);
    else
        m_combo->setPlaceholderText(shown);
}

void LookupComboLink::onActivated(int index)
{
    if (index < 0 || index >= m_keys.size() || !m_dataset.isActive())
        return;
    const QVariant key = m_keys[index];
    if (m_positionsList)
        m_list.locate(m_keyField, key);
    m_dataset.edit();
    m_loading = true;
    m_dataset.setValue(m_field, key);
    m_loading = false;
    emit picked();
}

DatasetTableModel::DatasetTableModel(db::Dataset &dataset, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(columns)
{
    connect(&m_dataset, &db::Dataset::afterOpen, this, &DatasetTableModel::reload);
    connect(&m_dataset, &db::Dataset::afterClose, this, &DatasetTableModel::reload);
    connect(&m_dataset, &db::Dataset::afterPost, this, &DatasetTableModel::reload);
    connect(&m_dataset, &db::Dataset::afterDelete, this, &DatasetTableModel::reload);
    connect(&m_dataset, &db::Dataset::afterCancel, this, &DatasetTableModel::reload);
    connect(&m_dataset, &db::Dataset::afterScroll, this, [this] {
        if (rowCount() != m_dataset.recordCount())
            reload();
    });
}

void DatasetTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset.isActive())
        return 0;
    return m_dataset.recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset.isActive())
        return QVariant();
    const Column &c = m_columns.at(index.column());
    if (role == Qt::DisplayRole)
        return m_dataset.displayTextAt(index.row(), c.field);
    if (role == Qt::TextAlignmentRole) {
        const db::FieldInfo &f = m_dataset.fieldInfo(c.field);
        return f.isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns[section].title : QVariant();
    return QVariant();
}

} // namespace vorn::ui
