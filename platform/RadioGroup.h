#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace vexlo {

// A framed, captioned group of radio items laid out in columns, as a Windows radio group:
// no item chosen at start (item index -1), a click event when the user picks an item,
// and a background colour of its own once one is set.
class RadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setItems(const QStringList& items, int columns);
    QStringList items() const { return items_; }
    int columns() const { return columns_; }
    int count() const { return int(buttons_.size()); }
    QRadioButton* item(int index) const { return buttons_.at(index); }

    int itemIndex() const;
    // Chooses an item without a click event; -1 chooses none.
    void setItemIndex(int index);

    // The colour the group shows: its own once set, the parent's until then.
    QColor color() const;
    bool hasOwnColor() const { return ownColor_; }
    void setColor(const QColor& color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrangeItems();

    QString caption_;
    QStringList items_;
    int columns_ = 1;
    QList<QRadioButton*> buttons_;
    QButtonGroup* group_;
    bool ownColor_ = false;
};

} // namespace vexlo
