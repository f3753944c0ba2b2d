#pragma once
// A word-wrapped label that remembers its height for each width a layout asks about. Nested
// box, stacked and tab layouts ask a wrapped label's height for the same few widths again and
// again, and a rich text label lays its whole document out for every answer.
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPair>

namespace vorn::ui {

class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The heights hold for one text, font, margin, indent, alignment, wrapping and text format;
    // a change of any of them, of the style or of the contents margins asks the label again.
    struct Basis {
        QString text;
        QFont font;
        int margin = 0;
        int indent = 0;
        int alignment = 0;
        int format = 0;
        bool wrap = true;
        QMargins contents;
        bool operator==(const Basis &) const = default;
    };
    Basis basis() const;

    mutable Basis m_basis;
    mutable QList<QPair<int, int>> m_heights; // width, height
};

} // namespace vorn::ui
